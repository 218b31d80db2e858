// The UI's work on a frame where something drawn changed: laying out and building the whole draw
// list of a scene's canvases (the menu, the game's HUD), as the UI system does before handing it to
// the renderer; quiet frames build nothing. Headless: no GL is needed to build a list.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "bench_world.h"
#include "content/scene_registry.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/render/null_renderer.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;

void UiRebuild(benchmark::State& state, const char* scene) {
    Log::SetConsoleEnabled(false);
    const bench::BenchDataFolder folder("vc-ui-bench");
    NullRenderer screen(1280, 720);
    {
        Runtime runtime({.headless = true, .frameTime = 1.0f / 60.0f, .dataDir = folder.path()});
        Renderer::SetCurrent(&screen);
        vc::RegisterScenes();
        SceneManager::LoadScene(scene);
        runtime.StepSeconds(1.0f);
        UiDrawList list;
        // Any id: the list only names the texture.
        constexpr int kAtlas = 1;
        BuildUiDrawList(list, kAtlas);
        {
            bench::AllocationsPerIteration allocations(state);
            for (auto _ : state) {
                Canvas::UpdateLayouts();
                BuildUiDrawList(list, kAtlas);
            }
        }
        state.counters["vertices"] = static_cast<double>(list.vertices.size());
        Renderer::SetCurrent(nullptr);
    }
}

void BM_UiRebuild_Menu(benchmark::State& state) {
    UiRebuild(state, "Menu");
}
void BM_UiRebuild_GameHud(benchmark::State& state) {
    UiRebuild(state, "Game");
}
BENCHMARK(BM_UiRebuild_Menu)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiRebuild_GameHud)->Unit(benchmark::kMicrosecond);

}  // namespace
