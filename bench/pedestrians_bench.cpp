// Cost of one headless game-scene frame with 50, 100 and 200 pedestrians walking the sidewalks near
// the camera, spawned before timing from the sectors' mixes and counted by the traffic manager; it
// reports microseconds per frame and per pedestrian, and allocations per frame. Goals (Release): at most 1.5
// ms median with 100, no allocation, and the 200 figure at most 2.3 times the 100 one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "content/scene_registry.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/prelude.h"
#include "framework/pool/pool_manager.h"
#include "framework/streaming/sector_manager.h"
#include "world/npc/base_npc.h"
#include "world/npc/pedestrian_humanoid_controller.h"
#include "world/traffic/prefab_distribution.h"
#include "world/traffic/traffic_manager.h"

namespace {

using namespace vc;

constexpr float kSpawnRadius = 45.0f;

// Pedestrians from the sectors' mixes on the sidewalk links that start within 45 m of the camera,
// spread along their lanes (the scene's own spawn puts each at a lane's start), counted as the
// traffic manager's. Returns them.
std::vector<BaseNPC*> SpawnNear(TrafficManager& traffic, int count) {
    const Vector3 centre = SectorManager::Instance()->DynamicWorldCenter();
    std::vector<RoadPoint*> near;
    for (RoadPoint* point : traffic.listPointsSidewalk)
        if (!point->RoadLinks.empty() && Vector3::Distance(point->Point, centre) < kSpawnRadius)
            near.push_back(point);
    PoolManager* pool = PoolManager::Instance();
    SectorManager* sectors = SectorManager::Instance();
    std::vector<BaseNPC*> spawned;
    for (int i = 0; i < count && !near.empty(); ++i) {
        RoadPoint* from = near[static_cast<std::size_t>(i) % near.size()];
        RoadPoint* to = TrafficManager::BestDestinationPoint(from);
        const auto mix = traffic.sectorToPedestrianDestribution.find(sectors->GetSector(from->Point));
        if (to == nullptr || mix == traffic.sectorToPedestrianDestribution.end()) continue;
        const int lane = 1 + (i / static_cast<int>(near.size())) % std::max(1, from->LineCount);
        Vector3 start, end;
        traffic.CalcTargetSidewalkPoint(from, to, lane, start, end);
        // The golden ratio's steps spread the walkers evenly along the lane.
        const float along = std::fmod(0.618034f * static_cast<float>(i), 1.0f);
        GameObject* prefab = mix->second->GetRandomPrefab();
        if (prefab == nullptr) continue;
        auto* npc = pool->GetFromPool(prefab, Vector3::Lerp(start, end, along))->GetComponent<BaseNPC>();
        traffic.TakePedestrianSlot(npc);
        npc->transform().SetParent(&traffic.transform(), true);
        npc->QuietControllerType = NPCControllerType::Pedestrian;
        npc->ChangeController(NPCControllerType::Pedestrian);
        if (auto* pedestrian = dynamic_cast<PedestrianHumanoidController*>(npc->CurrentController()))
            pedestrian->InitPedestrianPath(from, to, lane);
        spawned.push_back(npc);
    }
    return spawned;
}

void BM_PedestriansFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vc-pedestrians-bench";
    std::filesystem::remove_all(folder);
    {
        engine::Runtime runtime({.headless = true, .frameTime = 1.0f / 60.0f, .dataDir = folder.string()});
        vc::RegisterScenes();
        engine::SceneManager::LoadScene("Game");
        runtime.Step();
        runtime.StepFrames(180);  // loaded, the road maps taken, the camera settled
        TrafficManager* traffic = TrafficManager::Instance();
        const int wanted = static_cast<int>(state.range(0));
        // The pools grow to the count first: the pedestrians are taken and given back, and the
        // pools make the copies those takes asked for (one each 0.6 s of game time, hurried here)
        // until a whole second goes by without an allocation.
        traffic->MaxCountPedestrians = 0;
        // Twice the count: the mixes draw their templates at random.
        for (BaseNPC* npc : SpawnNear(*traffic, 2 * wanted)) {
            PoolManager::Instance()->ReturnToPool(npc->gameObject());
            traffic->FreePedestrianSlot();
        }
        engine::Time::SetTimeScale(8.0f);
        for (int second = 0; second < 2000; ++second) {
            const std::uint64_t before = bench::AllocationCount();
            runtime.StepFrames(60);
            if (bench::AllocationCount() == before) break;
        }
        engine::Time::SetTimeScale(1.0f);
        SpawnNear(*traffic, wanted - traffic->PedestriansInUse());
        // The scene's own spawning stops at the bench's count.
        traffic->MaxCountPedestrians = traffic->currentPedestrianCount;
        runtime.StepFrames(60);  // every pedestrian has its controller and first lane
        const int walking = traffic->PedestriansInUse();
        const auto start = std::chrono::steady_clock::now();
        {
            bench::AllocationsPerIteration allocations(state);
            for (auto _ : state) runtime.Step();
        }
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        state.SetItemsProcessed(state.iterations());
        state.counters["pedestrians"] = static_cast<double>(walking);
        state.counters["us_per_pedestrian"] =
            us / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())) /
            std::max(1, walking);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PedestriansFrame)
    ->ArgName("pedestrians")
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
