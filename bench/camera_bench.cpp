// One frame of the game camera over the game's own city, the camera standing in a street behind the
// player: the input record's refresh, the on-foot mode's frame work, one physics step with the collision rays, the late work
// (placing the camera), a blend step, the playing sprint shake, and the occluder fading with one
// see-through sign in the view. Goal (Release): at most 50 us median.
#include <benchmark/benchmark.h>

#include <memory>

#include "allocation_counter.h"
#include "camera/camera_manager.h"
#include "camera/effects/effect_manager.h"
#include "camera/effects/sprint_shake.h"
#include "camera/collision/transparency_manager.h"
#include "camera/collision/transparent_collision.h"
#include "content/camera_rig.h"
#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "characters/player_manager.h"
#include "content/city/city_builder.h"
#include "content/physics_layers.h"
#include "content/player_builder.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/prelude.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace {

using namespace vc;

// A street crossing that the quests use; the road surface lies at about y = 2.3.
constexpr Vector3 kCrossing{-25.0f, 2.3f, -143.77f};

struct CameraCity {
    std::unique_ptr<Runtime> runtime;
    CameraManager* manager = nullptr;
    GameBehaviour* managerFrame = nullptr;  // the manager: frame, physics-step and late work
    GameBehaviour* fading = nullptr;
    Camera* camera = nullptr;
    CameraManager::CameraTransform blendFrom;

    CameraCity() {
        Log::SetConsoleEnabled(false);
        runtime = std::make_unique<Runtime>();
        RegisterPhysicsLayers();
        BuildCity();
        GameObject::Create("PlayerInteractionsManager")->AddComponent<PlayerInteractionsManager>();
        GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        Player* player = BuildPlayer({.position = kCrossing, .yaw = 90.0f});
        BuildCameraRig({.target = &player->transform()});

        // A see-through sign between the player and the camera: the view's ray touches it every frame.
        GameObject* sign = GameObject::Create("Sign");
        sign->transform().SetPosition(kCrossing + Vector3{-2.0f, 1.8f, 0.0f});
        sign->AddComponent<BoxCollider>()->SetSize({0.2f, 1.5f, 1.5f});
        sign->AddComponent<TransparentCollision>();
        sign->AddComponent<MeshRenderer>(Mesh::Box({0.2f, 1.5f, 1.5f}), Material::Create(Color::white()));

        runtime->StepFrames(120);  // past the hold behind the target after activation

        manager = CameraManager::Instance();
        managerFrame = manager;
        fading = TransparencyManager::Instance();
        camera = manager->OrlenCamera.get();
        auto* shake = EffectManager::Instance()->Create<SprintShake>();
        shake->Loop = true;
        shake->Play();
        // The blend starts from a pose a few metres off the mode's.
        blendFrom = CameraManager::CameraTransform(*camera);
        blendFrom.pos += Vector3{2.0f, 1.0f, 0.0f};
    }

    void Frame() {
        managerFrame->Update();       // input record, then the mode's frame work
        managerFrame->FixedUpdate();  // the mode's physics step: the collision rays
        managerFrame->LateUpdate();   // the mode's late work, then the effects
        CameraManager::CameraTransform blend = blendFrom;
        benchmark::DoNotOptimize(blend.Interpolate(*camera, manager->TransitionSpeed(), manager->TransitionTimeMax()));
        fading->Update();
    }
};

void BM_CameraFrame(benchmark::State& state) {
    CameraCity city;
    {
        bench::AllocationsPerIteration allocations(state);
        for (auto _ : state) city.Frame();
    }
    state.SetItemsProcessed(state.iterations());
    // Shows the view really met the sign (1 faded object) and where the camera stands from its target.
    state.counters["faded"] = static_cast<double>(TransparencyManager::Existing()->TrackedCount());
    state.counters["distance"] = city.manager->GetCurrentCameraMode()->targetDistance;
}
BENCHMARK(BM_CameraFrame)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
