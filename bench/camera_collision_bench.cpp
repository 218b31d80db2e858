// Camera collision over the game's own city: one ProcessCollision per strategy (simple ray, sphere
// sweep, ray cone) with the on-foot camera's look point at a street crossing, the view turning round
// through eight headings so the rays meet the buildings along the streets.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "allocation_counter.h"
#include "camera/collision/camera_collision.h"
#include "camera/config/collision_config.h"
#include "content/city/city_builder.h"
#include "content/physics_layers.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prelude.h"
#include "engine/render/camera.h"

namespace {

using namespace vc;

// A street crossing that the quests use; the road surface lies at about y = 2.3.
constexpr Vector3 kCrossing{-25.0f, 2.3f, -143.77f};
constexpr float kWanted = 6.0f;

struct CollisionWorld {
    std::unique_ptr<Runtime> runtime;
    CameraCollision* collision = nullptr;
    CollisionConfig* config = nullptr;
    Vector3 dirs[8];

    explicit CollisionWorld(const char* algorithm) {
        Log::SetConsoleEnabled(false);
        runtime = std::make_unique<Runtime>();
        RegisterPhysicsLayers();
        BuildCity();
        GameObject* camObj = GameObject::Create("Main Camera");
        camObj->set_tag(Camera::MainCameraTag);
        camObj->AddComponent<Camera>();
        GameObject* host = GameObject::Create("CameraCollision");
        config = host->AddComponent<CollisionConfig>();
        collision = host->AddComponent<CameraCollision>();
        config->SetSelection("Default", "CollisionAlgorithm", algorithm);
        runtime->StepFrames(2);
        for (int i = 0; i < 8; ++i) {
            // 20 degrees below the horizontal, as the on-foot camera looks at the character.
            const float yaw = static_cast<float>(i) * 45.0f;
            dirs[i] = Quaternion::Euler(20.0f, yaw, 0.0f) * Vector3::forward();
        }
    }

    float Process(int i) {
        const Vector3 look = kCrossing + Vector3{static_cast<float>(i % 5) - 2.0f, 0.1f, 0.0f};
        const Vector3 head = look + Vector3::up() * 1.6f;
        float target = 0.0f;
        float distance = 0.0f;
        collision->ProcessCollision(look, head, dirs[i % 8], kWanted, target, distance);
        return distance + target;
    }
};

void RunStrategy(benchmark::State& state, const char* algorithm) {
    CollisionWorld world(algorithm);
    int i = 0;
    {
        bench::AllocationsPerIteration allocations(state);
        for (auto _ : state) benchmark::DoNotOptimize(world.Process(i++));
    }
    state.SetItemsProcessed(state.iterations());
    // How many of the views a building cuts short: the rays must meet the city to measure anything.
    int blocked = 0;
    for (int k = 0; k < 40; ++k) blocked += world.Process(k) < kWanted + 1.0f - 1e-3f ? 1 : 0;
    state.counters["blocked"] = static_cast<double>(blocked) / 40.0;
}

void BM_CameraCollisionSimple(benchmark::State& state) { RunStrategy(state, "Simple"); }
void BM_CameraCollisionSpherical(benchmark::State& state) { RunStrategy(state, "Spherical"); }
void BM_CameraCollisionVolumetric(benchmark::State& state) { RunStrategy(state, "Volumetric"); }
BENCHMARK(BM_CameraCollisionSimple)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CameraCollisionSpherical)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CameraCollisionVolumetric)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
