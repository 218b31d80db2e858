// The start of the game scene, headless: the frame that builds it, its first drawn frame, and the
// worst of the 119 frames after that (the one to keep at 20 ms or less), once with the scene loaded
// directly and once through the menu's Play button and loading screen. One iteration is one start
// in a fresh runtime (take the median of --benchmark_repetitions); the time column is the worst
// later frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "content/scene_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/prelude.h"
#include "framework/flow/load_scene_controller.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFramesWatched = 120;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double TimedStep(engine::Runtime& runtime) {
    const auto start = Clock::now();
    runtime.Step();
    return Seconds(Clock::now() - start);
}

void GameStart(benchmark::State& state, bool throughMenu) {
    engine::Log::SetConsoleEnabled(false);
    // The scenes save progress: keep the store in a folder of its own.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vc-game-start-bench";
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        engine::Runtime runtime({.headless = true, .frameTime = 1.0f / 60.0f, .dataDir = folder.string()});
        vc::RegisterScenes();
        bool built = false;
        const int listener = engine::SceneManager::sceneLoaded.Add(
            [&](engine::Scene scene, engine::LoadSceneMode) { built = built || scene.name() == "Game"; });
        if (throughMenu) {
            engine::SceneManager::LoadScene("Menu");
            runtime.StepFrames(30);
            for (auto* controller : engine::Object::FindObjectsOfType<vc::LoadSceneController>())
                if (controller->SceneToLoad == vc::Constants::Scenes::Game) controller->Load();
        } else {
            engine::SceneManager::LoadScene("Game");
        }
        double build = 0;
        for (int i = 0; i < 600 && !built; ++i) build = TimedStep(runtime);
        engine::SceneManager::sceneLoaded.Remove(listener);
        if (!built) {
            state.SkipWithError("the game scene never loaded");
            break;
        }
        const double first = TimedStep(runtime);
        double worst = 0;
        for (int frame = 2; frame <= kFramesWatched; ++frame) worst = std::max(worst, TimedStep(runtime));
        state.SetIterationTime(worst);
        state.counters["build_frame_ms"] = 1000.0 * build;
        state.counters["first_frame_ms"] = 1000.0 * first;
        state.counters["worst_later_ms"] = 1000.0 * worst;
    }
    std::filesystem::remove_all(folder);
}

void BM_GameStartDirect(benchmark::State& state) {
    GameStart(state, false);
}
void BM_GameStartThroughMenu(benchmark::State& state) {
    GameStart(state, true);
}

}  // namespace

BENCHMARK(BM_GameStartDirect)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_GameStartThroughMenu)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
