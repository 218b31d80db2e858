// Cost of one headless frame of the game scene as it stands: the city's physics, the sectors, the
// camera rig following the stand-in, the HUD and every manager, with allocations per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "allocation_counter.h"
#include "content/scene_registry.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/prelude.h"

namespace {

void BM_GameSceneFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    // The scene saves progress: keep the store in a folder of its own.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vc-game-frame-bench";
    std::filesystem::remove_all(folder);
    {
        engine::Runtime runtime({.headless = true, .frameTime = 1.0f / 60.0f, .dataDir = folder.string()});
        vc::RegisterScenes();
        engine::SceneManager::LoadScene("Game");
        runtime.StepFrames(180);  // loaded, started, and past the camera's first hold
        {
            bench::AllocationsPerIteration allocations(state);
            for (auto _ : state) runtime.Step();
        }
        state.SetItemsProcessed(state.iterations());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
