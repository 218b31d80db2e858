#pragma once
// DrawList: one frame as the renderer's front end leaves it for a back end to play; plain data, no
// GL. In drawing order: the opaque batches (one per mesh and material pair, nearest first inside a
// batch), the lines, the blended batches far to near, the particles, then the UI list over
// everything; with the view, the colour the frame starts from, one sun, the point lights nearest
// the eye, ambient light and fog. What playing it costs is counted with it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "engine/render/mesh.h"
#include "engine/render/ui_draw_list.h"

namespace engine {

// What a frame costs (for the benchmarks and the debug overlay).
struct RenderStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;
    // Objects drawn, and those skipped by the frustum test.
    int objectsDrawn = 0;
    int objectsCulled = 0;
};

// Where the frame is seen from.
struct DrawView {
    bool hasCamera = false;
    Matrix4x4 viewProj{};
    Matrix4x4 view{};
    Vector3 eye{};
    Vector3 right{1, 0, 0};
    Vector3 up{0, 1, 0};
};

// One instance as the GPU reads it: the world matrix (column by column) and the tint.
struct DrawInstance {
    float model[16];
    float tint[4];
};
static_assert(sizeof(DrawInstance) == 80);

// One draw: instances [firstInstance, firstInstance + instanceCount) of a mesh in one material's
// colours. The mesh is held, so the frame can be drawn again after the scene has changed (a grab
// at a larger size).
struct DrawBatch {
    std::shared_ptr<const Mesh> mesh;
    Color color;
    Color emission;
    int firstInstance = 0;
    int instanceCount = 0;
};

// A corner of a line's ribbon or a particle's square, in the world; colour packed as PackRgba.
struct DrawVertex {
    float x, y, z;
    std::uint32_t rgba;
    float u, v;
};
static_assert(sizeof(DrawVertex) == 24);

struct DrawFog {
    // 0: none; else the FogMode.
    int mode = 0;
    float start = 0.0f;
    float end = 0.0f;
    float density = 0.0f;
    Color color{};
};

// A point light as the lit shader reads it: its colour already times its intensity.
struct DrawPointLight {
    Vector3 position{};
    float range = 0.0f;
    Color color{};
};

// The lit shader adds this many point lights at most (the nearest the eye).
constexpr int kMaxPointLights = 4;

struct DrawList {
    DrawView view;
    // The 3D part is drawn only through a camera and with no UI backdrop over it.
    bool drawsScene = false;
    // What the frame starts from: the scene's background, or the UI's backdrop.
    Color background{};
    Vector3 sunDirection{};
    Color sunColor{};
    Color ambient{};
    // Nearest first; only the first pointLightCount are set.
    std::array<DrawPointLight, kMaxPointLights> pointLights{};
    int pointLightCount = 0;
    DrawFog fog;

    // The opaque batches' instances, then the blended ones'.
    std::vector<DrawInstance> instances;
    std::vector<DrawBatch> opaque;
    // Far to near; a batch is a run of neighbours sharing mesh and material.
    std::vector<DrawBatch> blended;
    // Triangles: the lines' vertices, then the particles'.
    std::vector<DrawVertex> vertices;
    std::size_t lineVertices = 0;
    std::size_t particleVertices = 0;

    const UiDrawList* ui = nullptr;
    RenderStats stats;

    // Keeps the capacity, so a list refilled every frame stops allocating once warm.
    void Clear() {
        view = DrawView{};
        drawsScene = false;
        pointLightCount = 0;
        instances.clear();
        opaque.clear();
        blended.clear();
        vertices.clear();
        lineVertices = particleVertices = 0;
        ui = nullptr;
        stats = RenderStats{};
    }
};

}  // namespace engine
