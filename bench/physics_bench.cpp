// Physics on a static city stand-in: a ground mesh and 400 box buildings, with 30 boxes and 10
// capsules at rest and 10 boxes on the move. Goals (Release): one step <= 0.5 ms median, one ray
// cast <= 5 us. Beside it, a humanoid ragdoll (11 bodies, 10 joints) kept awake on flat ground.
#include <benchmark/benchmark.h>

#include <vector>

#include "allocation_counter.h"
#include "bench_world.h"
#include "content/humanoid/humanoid_rig.h"
#include "content/ragdoll/humanoid_ragdoll.h"
#include "engine/physics/physics.h"
#include "engine/prelude.h"

namespace {

using namespace engine;

// The ground and buildings, then the bodies in the streets between them.
struct City : bench::PhysicsBenchWorld {
    City() {
        // Ground: a 40 x 40 grid of quads over 400 m.
        std::vector<Vector3> vertices;
        std::vector<int> indices;
        constexpr int kCells = 40;
        constexpr float kCell = 10.0f;
        for (int z = 0; z <= kCells; ++z) {
            for (int x = 0; x <= kCells; ++x) vertices.push_back({x * kCell - 200.0f, 0.0f, z * kCell - 200.0f});
        }
        for (int z = 0; z < kCells; ++z) {
            for (int x = 0; x < kCells; ++x) {
                const int a = z * (kCells + 1) + x, b = a + 1, c = a + kCells + 1, d = c + 1;
                indices.insert(indices.end(), {a, c, b, b, c, d});
            }
        }
        GameObject::Create("ground")->AddComponent<MeshCollider>()->SetMesh(vertices, indices);
        // 20 x 20 buildings, 12 m apart.
        for (int i = 0; i < 400; ++i) {
            GameObject* g = GameObject::Create("building");
            const float height = 10.0f + static_cast<float>(i % 7) * 5.0f;
            g->transform().SetPosition({(i % 20) * 20.0f - 190.0f, height * 0.5f, (i / 20) * 20.0f - 190.0f});
            g->AddComponent<BoxCollider>()->SetSize({12.0f, height, 12.0f});
        }
        AddBodies([](int i) { return Vector3{(i % 10) * 20.0f - 180.0f, 1.0f, (i / 10) * 20.0f - 180.0f}; });
    }

    // The movers slide along their street.
    void Step() { PhysicsBenchWorld::Step(4.0f); }
};

void BM_PhysicsStep(benchmark::State& state) {
    City city;
    {
        bench::AllocationsPerIteration allocations(state);
        for (auto _ : state) city.Step();
    }
    state.SetItemsProcessed(state.iterations());
    int awake = 0;
    for (Rigidbody* rb : Object::FindObjectsOfType<Rigidbody>()) awake += rb->IsSleeping() ? 0 : 1;
    state.counters["awake"] = awake;
}
BENCHMARK(BM_PhysicsStep)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PhysicsRaycast(benchmark::State& state) {
    City city;
    RaycastHit hit;
    int i = 0;
    for (auto _ : state) {
        // A shot from a street across a few blocks, slightly different each time.
        const Vector3 origin{-185.0f + static_cast<float>(i++ % 50), 1.5f, -180.0f};
        benchmark::DoNotOptimize(Physics::Raycast(origin, Vector3{1.0f, -0.01f, 0.3f}, hit, 200.0f));
    }
}
BENCHMARK(BM_PhysicsRaycast)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PhysicsSphereCast(benchmark::State& state) {
    City city;
    RaycastHit hit;
    int i = 0;
    for (auto _ : state) {
        const Vector3 origin{-185.0f + static_cast<float>(i++ % 50), 1.5f, -180.0f};
        benchmark::DoNotOptimize(Physics::SphereCast(origin, 0.5f, Vector3{1.0f, 0.0f, 0.3f}, hit, 200.0f));
    }
}
BENCHMARK(BM_PhysicsSphereCast)->Repetitions(5)->ReportAggregatesOnly(true);

// One step of a knocked-down body: its joints and its contacts with the ground, never asleep.
void BM_RagdollStep(benchmark::State& state) {
    bench::PhysicsBenchWorld world;
    GameObject* ground = GameObject::Create("ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({50, 1, 50});
    GameObject* model = vc::humanoid::BuildHumanoid(*GameObject::Create("human"));
    GameObject* ragdoll = vc::BuildHumanoidRagdoll(*model);
    vc::PoseRagdollLike(*ragdoll, *model, {3, 0, 0});
    const std::vector<Rigidbody*> bodies = ragdoll->GetComponentsInChildren<Rigidbody>();
    for (int i = 0; i < 100; ++i) PhysicsSystem::Current()->Step();
    {
        bench::AllocationsPerIteration allocations(state);
        for (auto _ : state) {
            for (Rigidbody* rb : bodies) rb->WakeUp();
            PhysicsSystem::Current()->Step();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RagdollStep)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
