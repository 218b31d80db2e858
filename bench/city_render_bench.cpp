// Frames per second of the game scene's city at 1280 x 720 through the GL renderer, off-screen
// (llvmpipe here), seen from the game scene's fixed high camera, with the draw calls, triangles and
// objects per frame. Goal: at most 200 draw calls for the whole city view. Skipped where no GL
// context can be made.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "content/city/city_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "support/offscreen_display.h"

namespace {

using namespace engine;

OffscreenDisplay& Shared() { return SharedOffscreenDisplay(1280, 720); }

void BM_GameSceneCity(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    OffscreenDisplay& d = Shared();
    if (!d.renderer) {
        state.SkipWithError("no GL context can be made here");
        return;
    }
    Runtime runtime;
    Renderer::SetCurrent(d.renderer.get());
    // Drawing needs no colliders.
    vc::BuildCity({.colliders = false});
    // The game scene's view until the camera rig takes over.
    GameObject* eye = GameObject::Create("Main Camera");
    eye->set_tag(Camera::MainCameraTag);
    eye->transform().SetPosition({-40.0f, 180.0f, 120.0f});
    eye->transform().SetRotation(Quaternion::Euler(45.0f, 0.0f, 0.0f));
    eye->AddComponent<Camera>()->farClipPlane = 1500.0f;
    runtime.Step();
    // The first frame uploads the meshes.
    d.renderer->RenderFrame(Camera::main(), 0.0f);
    d.renderer->Finish();
    for (auto _ : state) {
        d.renderer->RenderFrame(Camera::main(), 0.0f);
        d.renderer->Finish();
    }
    const RenderStats stats = d.renderer->stats();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["objectsDrawn"] = stats.objectsDrawn;
    state.counters["objectsCulled"] = stats.objectsCulled;
    Renderer::SetCurrent(nullptr);
}
BENCHMARK(BM_GameSceneCity)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
