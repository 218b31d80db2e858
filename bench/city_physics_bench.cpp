// Physics over the game's own city: its coarse static colliders, with 30 boxes and 10 capsules at
// rest and 10 boxes on the move in the streets around one crossing; and a ray cast and a sphere
// cast along a street. Goals (Release): one step <= 0.5 ms median, one ray cast <= 5 us.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "bench_world.h"
#include "content/city/city_builder.h"
#include "content/physics_layers.h"
#include "engine/physics/physics.h"
#include "engine/prelude.h"

namespace {

using namespace vc;

// A street crossing that the quests use; the road surface lies at about y = 2.3.
constexpr Vector3 kCrossing{-25.0f, 2.3f, -143.77f};

// The city's static colliders, then the bodies on a grid around the crossing.
struct CityWorld : bench::PhysicsBenchWorld {
    CityWorld() {
        RegisterPhysicsLayers();
        BuildCity();
        AddBodies([](int i) {
            return kCrossing + Vector3{static_cast<float>(i % 10) * 2.5f - 12.0f, 1.0f, static_cast<float>(i / 10) * 2.5f - 5.0f};
        });
    }

    void Step() { PhysicsBenchWorld::Step(3.0f); }
};

void BM_CityPhysicsStep(benchmark::State& state) {
    CityWorld world;
    {
        bench::AllocationsPerIteration allocations(state);
        for (auto _ : state) world.Step();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CityPhysicsStep)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CityRaycast(benchmark::State& state) {
    CityWorld world;
    RaycastHit hit;
    int i = 0;
    for (auto _ : state) {
        const Vector3 origin = kCrossing + Vector3{static_cast<float>(i++ % 20) - 10.0f, 1.5f, 0.0f};
        benchmark::DoNotOptimize(Physics::Raycast(origin, Vector3{1.0f, -0.02f, 0.4f}, hit, 200.0f));
    }
}
BENCHMARK(BM_CityRaycast)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CitySphereCast(benchmark::State& state) {
    CityWorld world;
    RaycastHit hit;
    int i = 0;
    for (auto _ : state) {
        const Vector3 origin = kCrossing + Vector3{static_cast<float>(i++ % 20) - 10.0f, 1.5f, 0.0f};
        benchmark::DoNotOptimize(Physics::SphereCast(origin, 0.5f, Vector3{1.0f, 0.0f, 0.4f}, hit, 200.0f));
    }
}
BENCHMARK(BM_CitySphereCast)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
