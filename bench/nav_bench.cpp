// The city's nav mesh: a full build of the game's city soup on four workers (the run's cache
// bypassed; goal at most 1.0 s median, run with --benchmark_repetitions=3), and a path query from one
// end of the street network to the other (goal at most 0.3 ms median, no allocation).
#include <benchmark/benchmark.h>

#include <memory>

#include "allocation_counter.h"
#include "content/city/city_builder.h"
#include "content/city/city_generator.h"
#include "content/city/city_layout.h"
#include "content/physics_layers.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/layer_mask.h"
#include "engine/prelude.h"

namespace {

using namespace vc;

// Builds the city and its triangle soup, then times mesh building over that soup and path queries
// over the finished mesh. Each benchmark call constructs its own fixture, which creates the
// runtime before any game object and, as the runtime is the first member, destroys it last. The
// fixture leaves the mesh unbuilt: the build benchmark does that inside its timed loop, the path
// benchmark once before its own.
struct CityNav {
    std::unique_ptr<engine::Runtime> runtime;
    CityLayout layout;
    engine::NavMeshSurface* surface = nullptr;
    engine::NavMeshSoup soup;

    CityNav() {
        engine::Log::SetConsoleEnabled(false);
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.headless = true});
        RegisterPhysicsLayers();
        layout = CityGenerator::Generate();
        GameObject* city = CityBuilder::Build(layout, {});
        soup =
            engine::NavMeshSurface::CollectSoup(city->transform(), engine::LayerMask::NameToLayer("Terrain"));
        surface = GameObject::Create("Navigation")->AddComponent<engine::NavMeshSurface>();
        surface->buildOnStart = false;
        surface->useBuildCache = false;
        surface->settings.workers = 4;
    }
};

void BM_NavMeshBuildCity(benchmark::State& state) {
    CityNav nav;
    for (auto _ : state) {
        if (!nav.surface->BuildBlocking(nav.soup)) {
            state.SkipWithError("the city's nav mesh did not build");
            break;
        }
    }
    // Read after the loop, so these describe the last build; the soup holds three indices per
    // triangle, hence the division.
    state.counters["tiles"] = nav.surface->tileCount();
    state.counters["polygons"] = nav.surface->polygonCount();
    state.counters["triangles"] = static_cast<double>(nav.soup.triangles.size() / 3);
}
BENCHMARK(BM_NavMeshBuildCity)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_NavMeshPathCityWide(benchmark::State& state) {
    CityNav nav;
    if (!nav.surface->BuildBlocking(nav.soup)) {
        state.SkipWithError("the city's nav mesh did not build");
        return;
    }
    // The street ends farthest apart, corner to corner.
    Vector3 from = nav.layout.streets.front().from, to = from;
    // The corners are the smallest and largest x + z: an end at x -100, z -50 (sum -150) replaces
    // one at -100, 20 (sum -80) as the start. On a tie the earlier end stays.
    for (const CityStreet& street : nav.layout.streets) {
        for (Vector3 p : {street.from, street.to}) {
            if (p.x + p.z < from.x + from.z) from = p;
            if (p.x + p.z > to.x + to.z) to = p;
        }
    }
    engine::NavMeshHit start, end;
    // Street ends need not lie exactly on the mesh, so the query runs between the mesh points
    // found for them.
    if (!engine::NavMesh::SamplePosition(from, start, 10.0f) ||
        !engine::NavMesh::SamplePosition(to, end, 10.0f)) {
        state.SkipWithError("the street ends are off the mesh");
        return;
    }
    // Static, so the path object outlives this call and is reused when the library calls the
    // function again. The untimed query below fills it once before allocations are counted, and
    // proves that the loop times a complete route.
    static engine::NavMeshPath path;
    engine::NavMesh::CalculatePath(start.position, end.position, path);
    if (path.status != engine::NavMeshPathStatus::PathComplete) {
        state.SkipWithError("no complete path across the city");
        return;
    }
    {
        bench::AllocationsPerIteration allocs(state);
        for (auto _ : state) {
            engine::NavMesh::CalculatePath(start.position, end.position, path);
            benchmark::DoNotOptimize(path.corners().data());
        }
    }
    state.counters["corners"] = static_cast<double>(path.corners().size());
    float length = 0.0f;
    // Starts at the second corner, summing the legs between neighbours; compare it with the
    // straight-line distance reported below.
    for (std::size_t i = 1; i < path.corners().size(); ++i)
        length += Vector3::Distance(path.corners()[i - 1], path.corners()[i]);
    state.counters["length"] = length;
    state.counters["distance"] = Vector3::Distance(start.position, end.position);
}
BENCHMARK(BM_NavMeshPathCityWide)->Unit(benchmark::kMicrosecond);

}  // namespace
