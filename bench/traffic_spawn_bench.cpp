// The pedestrian spawn search when no spot is free: every lane start of 200 sidewalk points near the
// camera is occupied, so one search tests them all. It runs on the 0.5 s tick and must allocate nothing.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "framework/streaming/sector_manager.h"
#include "world/roads/road_map.h"
#include "world/traffic/traffic_manager.h"

namespace {

void BM_PedestrianSpawnSearchAllOccupied(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime;
    engine::GameObject::Create("Sectors")->AddComponent<vc::SectorManager>();
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->set_tag(engine::Camera::MainCameraTag);
    camera->AddComponent<engine::Camera>();
    auto* manager = engine::GameObject::Create("TrafficManager")->AddComponent<vc::TrafficManager>();
    manager->AllowTraffic = manager->AllowCivilians = false;
    constexpr int kBlockLayer = 12;
    manager->CollisionDetectionLayes = 1 << kBlockLayer;
    engine::GameObject* block = engine::GameObject::Create("Crowd");
    block->set_layer(kBlockLayer);
    block->AddComponent<engine::BoxCollider>()->SetSize({100.0f, 4.0f, 100.0f});
    runtime.StepFrames(6);

    vc::RoadMap sidewalk;
    std::vector<vc::RoadPoint*> points;
    for (int x = 0; x < 20; ++x) {
        for (int z = 0; z < 10; ++z) {
            points.push_back(sidewalk.Add({x * 3.0f - 30.0f, 0.0f, z * 3.0f - 15.0f}, 2));
            if (z > 0) vc::RoadMap::LinkBoth(points[points.size() - 2], points.back());
        }
    }
    manager->AddPoints(points, manager->sectorToSidewalkPoints, manager->listPointsSidewalk);
    const vc::TrafficManager::SpawnAtPoint spawn = [manager](vc::RoadPoint* p) {
        return manager->SpawnPedestrtianAtPoint(p);
    };
    // Warm: the scratch lists have their room.
    manager->SpawnTraffic(1, manager->sectorToSidewalkPoints, spawn);

    bench::AllocationsPerIteration allocations(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager->SpawnTraffic(1, manager->sectorToSidewalkPoints, spawn));
    }
}
BENCHMARK(BM_PedestrianSpawnSearchAllOccupied)->Unit(benchmark::kMicrosecond);

}  // namespace
