// Frames per second of the game scene's city at 1280 x 720 through the GL renderer, off-screen
// (llvmpipe here), seen from the game scene's fixed high camera, with the draw calls, triangles and
// objects per frame. Goal: at most 200 draw calls for the whole city view. Skipped where no GL
// context can be made.
#include <benchmark/benchmark.h>

#include "bench_world.h"
#include "content/city/city_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace {

using namespace engine;

void BM_GameSceneCity(benchmark::State& state) {
    const RenderStats stats = bench::RunRenderBench(state, [](Runtime& runtime) {
        // Drawing needs no colliders.
        vc::BuildCity({.colliders = false});
        // The game scene's view until the camera rig takes over.
        GameObject* eye = GameObject::Create("Main Camera");
        eye->set_tag(Camera::MainCameraTag);
        eye->transform().SetPosition({-40.0f, 180.0f, 120.0f});
        eye->transform().SetRotation(Quaternion::Euler(45.0f, 0.0f, 0.0f));
        eye->AddComponent<Camera>()->farClipPlane = 1500.0f;
        runtime.Step();
    });
    if (!state.error_occurred()) state.counters["objectsCulled"] = stats.objectsCulled;
}
BENCHMARK(BM_GameSceneCity)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
