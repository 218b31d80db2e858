// Frames per second of a city-like scene (about 2,000 boxes of a few building colours, a ground
// plane and a road grid seen from a high camera) at 1280 x 720 through the GL renderer, off-screen
// (llvmpipe here), and the draw calls and triangles per frame. Goal: at most 200 draw calls for
// the whole view. Skipped where no GL context can be made.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_world.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace {

using namespace engine;

void BuildCity(int blocksPerSide) {
    auto box = Mesh::Box();
    const std::shared_ptr<Material> walls[4] = {Material::Create({0.75f, 0.72f, 0.66f}), Material::Create({0.55f, 0.6f, 0.68f}),
                                                Material::Create({0.7f, 0.55f, 0.45f}), Material::Create({0.85f, 0.85f, 0.8f})};
    auto asphalt = Material::Create({0.2f, 0.2f, 0.22f});
    auto grass = Material::Create({0.3f, 0.5f, 0.25f});
    const float spacing = 20.0f;
    const float half = blocksPerSide * spacing * 0.5f;

    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition({0, -0.05f, 0});
    ground->AddComponent<MeshRenderer>(Mesh::Plane(half * 2.0f, half * 2.0f), grass);

    // Roads between the blocks merged into one mesh, as the city's static geometry is.
    auto roads = std::make_shared<Mesh>();
    for (int i = 0; i <= blocksPerSide; ++i) {
        const float p = -half + i * spacing - spacing * 0.5f;
        roads->Append(*box, Matrix4x4::TRS({p, 0, 0}, Quaternion::identity(), {6, 0.1f, half * 2}));
        roads->Append(*box, Matrix4x4::TRS({0, 0, p}, Quaternion::identity(), {half * 2, 0.1f, 6}));
    }
    GameObject::Create("Roads")->AddComponent<MeshRenderer>(roads, asphalt);

    unsigned seed = 12345u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (int x = 0; x < blocksPerSide; ++x) {
        for (int z = 0; z < blocksPerSide; ++z) {
            const float height = 8.0f + next() * 40.0f;
            GameObject* b = GameObject::Create("Building");
            b->transform().SetPosition({-half + x * spacing, height * 0.5f, -half + z * spacing});
            b->transform().SetLocalScale({12.0f, height, 12.0f});
            MeshRenderer* r = b->AddComponent<MeshRenderer>(box, walls[(x * 7 + z * 3) % 4]);
            // Each building keeps its own shade within the shared material.
            const float shade = 0.85f + next() * 0.15f;
            r->color = {shade, shade, shade, 1.0f};
        }
    }
    GameObject* eye = GameObject::Create("Eye");
    eye->set_tag(Camera::MainCameraTag);
    Camera* camera = eye->AddComponent<Camera>();
    camera->farClipPlane = 1500.0f;
    eye->transform().SetPosition({0, 180, -half - 60});
    eye->transform().LookAt(Vector3{0, 0, -half * 0.2f});
    GameObject::Create("Sun")->AddComponent<Light>()->transform().SetEulerAngles({50, 30, 0});
}

void BM_RenderCity(benchmark::State& state) {
    bench::RunRenderBench(state, [&state](Runtime&) { BuildCity(static_cast<int>(state.range(0))); });
}
// 45 x 45 = 2,025 buildings; 100 x 100 for a whole city held in view.
BENCHMARK(BM_RenderCity)->Arg(45)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
