// One whole frame of the menu scene at 1280 x 720 through the GL renderer, off-screen (llvmpipe
// here): the frame loop with the UI system, then the drawing, as in the game's window. The menu is a
// flat 2D screen, so its frame should cost far less than a 3D one: goal, at most a quarter of
// BM_RenderCity/45. Skipped where no GL context can be made.
#include <benchmark/benchmark.h>

#include "bench_world.h"
#include "content/scene_registry.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"

namespace {

using namespace engine;

void BM_RenderMenu(benchmark::State& state) {
    const bench::BenchDataFolder folder("vc-menu-render-bench");
    bench::RunRenderBench(state,
                          [](Runtime& runtime) {
                              vc::RegisterScenes();
                              SceneManager::LoadScene("Menu");
                              runtime.StepSeconds(1.0f);  // loaded, and the main panel has finished opening
                          },
                          bench::RenderedFrame::WholeFrame,
                          {.headless = true, .frameTime = 1.0f / 60.0f, .dataDir = folder.path()});
}
BENCHMARK(BM_RenderMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
