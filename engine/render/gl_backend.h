#pragma once
// Internal to engine/render, its GL back end (gl_*.cpp): the GL objects a GlRenderer holds and the
// steps of its frame. It includes the GL header, so nothing outside those files includes it.
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/ui_draw_list.h"

namespace engine {

class Mesh;
class Window;

// Samples per pixel of the 3D view, for smooth edges.
constexpr int kViewSamples = 4;
// The largest grid of texture taps per pixel the UI shader comes with.
constexpr int kUiMaxTaps = 6;

// ---- shaders and programs (gl_shaders.cpp) ------------------------------------------------------

struct LitProgram {
    GLuint id = 0;
    GLint viewProj = -1, color = -1, emission = -1, sunDirection = -1, sunColor = -1, ambient = -1;
    GLint eye = -1, fogColor = -1, fog = -1;
    // -1 in the variant without point lights.
    GLint pointLights = -1, pointColors = -1;
};

struct UnlitProgram {
    GLuint id = 0;
    GLint viewProj = -1, texture = -1, eye = -1, fogColor = -1, fog = -1;
};

// One variant of the UI shader: a fixed grid of taps per pixel (0: the grid found per pixel).
struct UiProgram {
    GLuint id = 0;
    GLint screen = -1, texture = -1;
};

struct GlPrograms {
    // By the number of point lights it adds.
    LitProgram lit[kMaxPointLights + 1];
    UnlitProgram unlit;
    UiProgram ui[kUiMaxTaps + 1];

    // False, with the reason logged, when one fails to compile or link.
    bool Make(bool gles);
    void Release();
};

// The UI shader variant for a triangle whose pixels span this many texels; 0 when it lies too near
// the edge between two grid sizes to tell.
int UiTapsFor(float texelsPerPixel);

// ---- frame buffers (gl_targets.cpp) -------------------------------------------------------------

struct Target {
    GLuint fbo = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;

    void Release();
    // 'samples' above 0 makes a multisampled buffer, which is drawn into and then resolved.
    bool Make(int w, int h, int samples = 0);
};

// ---- the back end's state -----------------------------------------------------------------------

struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    GLsizei indexCount = 0;
    std::uint64_t version = ~0ull;
    int lastUsedFrame = 0;
};

struct Texture {
    GLuint id = 0;
    int width = 0;
    int height = 0;
};

// A stretch of one UI command drawn with one variant of the shader.
struct UiRun {
    int command;
    int firstIndex;
    int indexCount;
    int taps;  // the shader variant
};

struct GlRenderer::Impl {
    Window* window = nullptr;
    GlPrograms programs;
    // The lit variant this frame draws with.
    const LitProgram* lit = &programs.lit[0];

    GLuint instanceBuffer = 0;
    std::size_t instanceBytes = 0;
    GLuint dynVao = 0, dynVbo = 0;
    std::size_t dynBytes = 0;
    GLuint uiVao = 0, uiVbo = 0, uiEbo = 0;

    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::unordered_map<int, Texture> textures;
    int lastTextureId = 0;
    GLuint white = 0;
    GLuint softDot = 0;
    GLint maxRenderbuffer = 0;

    Target frame;
    // The 3D view is drawn multisampled here and resolved into 'frame' before the UI goes over it;
    // empty when the driver refused it (then the view is drawn straight into 'frame').
    Target smoothView;
    bool smoothViewRefused = false;
    bool haveFrame = false;
    int frameNumber = 0;
    // What the UI pass drew in the last frame (the list counts the rest).
    RenderStats uiStats;

    std::vector<UiRun> uiRuns;
    // A texture the list samples changed size: the runs are split again before the next draw.
    bool uiRunsStale = false;
    bool uiGridPerPixel = false;

    ~Impl();

    // gl_renderer.cpp
    bool Init();
    void MakeBuffers();
    void MakeTextures();
    GLuint MakeTexture(int w, int h, const std::uint8_t* rgba);

    // gl_targets.cpp
    void MakeSmoothView(int w, int h);
    static void Resolve(GLuint from, GLuint to, int w, int h);

    // gl_scene_pass.cpp. Into 'target': the list's 3D view (through 'multisampled' when given and
    // of the same size), then its UI.
    void DrawScene(const DrawList& list, int w, int h, float uiScale, GLuint target,
                   const Target* multisampled = nullptr);
    void DrawView(const DrawList& list);
    GpuMesh& Upload(const Mesh& mesh);
    void EvictUnusedMeshes();
    void UploadInstances(const DrawList& list);
    void UploadVertices(const DrawList& list);
    void UseLit(const DrawList& list);
    void UseUnlit(const DrawList& list);
    void DrawBatches(const std::vector<DrawBatch>& batches);
    void DrawVertices(std::size_t first, std::size_t count, GLuint texture);

    // gl_ui_pass.cpp
    void SplitUiRuns(const UiDrawList& ui);
    void UploadUi(const UiDrawList& ui);
    void DrawUi(const UiDrawList& ui, int w, int h, float scale);
};

}  // namespace engine
