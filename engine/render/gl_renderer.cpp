#include "engine/render/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/platform/window.h"
#include "engine/render/bounds_util.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"

namespace engine {
namespace {

// Samples per pixel of the 3D view, for smooth edges.
constexpr int kViewSamples = 4;

// ---- shaders: one body for GL 3.3 core and GLES 3.0 ----------------------------------------------

constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vColor = aColor * aTint;
    gl_Position = uViewProj * world;
}
)";

constexpr const char* kFogFunction = R"(
uniform vec3 uEye;
uniform vec4 uFogColor;
uniform vec4 uFog;  // mode (0 none, 1 linear, 2 exp, 3 exp2), start, end, density
vec3 ApplyFog(vec3 color, vec3 world) {
    float d = length(world - uEye);
    float f = 1.0;
    if (uFog.x > 0.5 && uFog.x < 1.5) f = clamp((uFog.z - d) / max(uFog.z - uFog.y, 0.0001), 0.0, 1.0);
    else if (uFog.x > 1.5 && uFog.x < 2.5) f = exp(-uFog.w * d);
    else if (uFog.x > 2.5) f = exp(-(uFog.w * d) * (uFog.w * d));
    return mix(uFogColor.rgb, color, f);
}
)";

constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor;
    vec3 n = normalize(vNormal);
    float lit = max(dot(n, -uSunDirection), 0.0);
    // Saturate before fog: fog veils what the surface shows, not light beyond white.
    vec3 color = min(base.rgb * (uAmbient + uSunColor * lit) + uEmission, vec3(1.0));
    fragColor = vec4(ApplyFog(color, vWorld), base.a);
}
)";

constexpr const char* kUnlitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUV;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec4 vColor;
out vec2 vUV;
void main() {
    vWorld = aPosition;
    vColor = aColor;
    vUV = aUV;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

constexpr const char* kUnlitFragment = R"(
in vec3 vWorld;
in vec4 vColor;
in vec2 vUV;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUV);
    fragColor = vec4(ApplyFog(c.rgb, vWorld), c.a);
}
)";

constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Glyphs are baked far larger than most text is drawn, so one bilinear tap per pixel skips thin
// strokes (a "t"'s bar, a minus) by phase: the UI shader averages an n x n grid of taps over the
// pixel's footprint, n from the texels one pixel spans (one tap up to two texels). Software GL pays
// dearly per pixel for a loop of dependent taps, and more for one whose length varies, so the
// shader comes in variants: UI_TAPS 1 (flat shapes and glyphs at or above their bake size) and 2 to
// 6 give the grid a fixed size, used where the renderer knows n from the triangle's corners
// (UiTapsFor); UI_TAPS 0 finds n per pixel as before, for triangles too near an edge between two
// sizes to tell. Every variant gives the colour the per-pixel one would.
constexpr const char* kUiFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#if UI_TAPS == 1
    fragColor = vColor * texture(uTexture, vUV);
#else
    vec2 dx = dFdx(vUV);
    vec2 dy = dFdy(vUV);
#if UI_TAPS == 0
    vec2 texels = vec2(textureSize(uTexture, 0));
    float reach = max(length(dx * texels), length(dy * texels));
    int n = clamp(int(ceil(reach * 0.5)), 1, 6);
#else
    const int n = UI_TAPS;
#endif
    vec4 sum = vec4(0.0);
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            vec2 o = (vec2(float(i), float(j)) + 0.5) / float(n) - 0.5;
            sum += texture(uTexture, vUV + dx * o.x + dy * o.y);
        }
    }
    fragColor = vColor * (sum / float(n * n));
#endif
}
)";

constexpr int kUiMaxTaps = 6;

// The grid size of a UI triangle's pixels, from the texels one pixel spans; 0 when it lies too near
// the edge between two sizes for the GPU's estimate of the same (from neighbouring pixels) to be
// sure to agree.
int UiTapsFor(float texelsPerPixel) {
    const float half = texelsPerPixel * 0.5f;
    if (half <= 0.95f) return 1;
    if (half > static_cast<float>(kUiMaxTaps) - 0.95f) return kUiMaxTaps;
    const float whole = std::ceil(half);
    return whole - half >= 0.05f && whole - half <= 0.95f ? static_cast<int>(whole) : 0;
}

struct InstanceData {
    float model[16];
    float tint[4];
};
static_assert(sizeof(InstanceData) == 80);

struct UnlitVertex {
    float x, y, z;
    std::uint32_t rgba;
    float u, v;
};
static_assert(sizeof(UnlitVertex) == 24);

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

struct Target {
    GLuint fbo = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;

    void Release() {
        if (fbo != 0) glDeleteFramebuffers(1, &fbo);
        if (color != 0) glDeleteRenderbuffers(1, &color);
        if (depth != 0) glDeleteRenderbuffers(1, &depth);
        fbo = color = depth = 0;
        width = height = 0;
    }
    // 'samples' above 0 makes a multisampled buffer, which is drawn into and then resolved.
    bool Make(int w, int h, int samples = 0) {
        Release();
        while (glGetError() != GL_NO_ERROR) {
        }
        auto storage = [w, h, samples](GLenum format) {
            if (samples > 0) {
                glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
            } else {
                glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
            }
        };
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        storage(GL_RGBA8);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        storage(GL_DEPTH_COMPONENT24);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE &&
                        glGetError() == GL_NO_ERROR;
        if (!ok) {
            Release();
            return false;
        }
        width = w;
        height = h;
        return true;
    }
};

// What a frame was drawn with, so a grab can draw it again.
struct View {
    bool hasCamera = false;
    Matrix4x4 viewProj{};
    Matrix4x4 view{};
    Vector3 eye{};
    Vector3 right{1, 0, 0};
    Vector3 up{0, 1, 0};
};

struct DrawItem {
    std::uint64_t meshId;
    const Material* material;
    const Mesh* mesh;
    float depth;
    int instance;
};

GLuint Compile(GLenum kind, const std::string& source, std::string& error) {
    const GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const std::string& prefix, const char* vertex, const char* fragment, bool fog, const char* name) {
    std::string error;
    const std::string fogText = fog ? kFogFunction : "";
    const GLuint vs = Compile(GL_VERTEX_SHADER, prefix + vertex, error);
    const GLuint fs = vs != 0 ? Compile(GL_FRAGMENT_SHADER, prefix + fogText + fragment, error) : 0;
    GLuint program = 0;
    if (vs != 0 && fs != 0) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok == 0) {
            char log[1024] = {};
            glGetProgramInfoLog(program, sizeof log, nullptr, log);
            error = log;
            glDeleteProgram(program);
            program = 0;
        }
    }
    if (vs != 0) glDeleteShader(vs);
    if (fs != 0) glDeleteShader(fs);
    if (program == 0) Log::Error(std::string("GlRenderer: the ") + name + " shader failed: " + error);
    return program;
}

void Store(const Matrix4x4& m, float* out) {
    std::memcpy(out, m.m, sizeof m.m);
}

}  // namespace

// One variant of the UI shader (see kUiFragment).
struct UiProgram {
    GLuint id = 0;
    GLint screen = -1, texture = -1;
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
    GLuint lit = 0, unlit = 0;
    UiProgram uiPrograms[kUiMaxTaps + 1];
    struct {
        GLint viewProj, color, emission, sunDirection, sunColor, ambient, eye, fogColor, fog;
    } litU{};
    struct {
        GLint viewProj, texture, eye, fogColor, fog;
    } unlitU{};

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
    View lastView;
    int frameNumber = 0;
    RenderStats stats;

    UiDrawList uiList;
    std::vector<UiRun> uiRuns;
    // A texture the list samples changed size: the runs are split again before the next draw.
    bool uiRunsStale = false;
    bool uiGridPerPixel = false;
    std::vector<InstanceData> instances;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> blended;
    std::vector<UnlitVertex> dyn;

    ~Impl() {
        window->MakeCurrent();
        for (auto& [id, m] : meshes) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ebo);
        }
        for (auto& [id, t] : textures) glDeleteTextures(1, &t.id);
        glDeleteTextures(1, &white);
        glDeleteTextures(1, &softDot);
        glDeleteBuffers(1, &instanceBuffer);
        glDeleteVertexArrays(1, &dynVao);
        glDeleteBuffers(1, &dynVbo);
        glDeleteVertexArrays(1, &uiVao);
        glDeleteBuffers(1, &uiVbo);
        glDeleteBuffers(1, &uiEbo);
        glDeleteProgram(lit);
        glDeleteProgram(unlit);
        for (const UiProgram& p : uiPrograms) glDeleteProgram(p.id);
        frame.Release();
        smoothView.Release();
    }

    bool Init();
    void MakeSmoothView(int w, int h);
    GLuint MakeTexture(int w, int h, const std::uint8_t* rgba);
    GpuMesh& Upload(const Mesh& mesh);
    void EvictUnusedMeshes();
    void Collect(const View& view, int mask);
    // Into 'target': the 3D view (through 'multisampled' when given and of the same size), then the UI.
    void DrawScene(const View& view, int w, int h, float uiScale, int mask, GLuint target,
                   const Target* multisampled = nullptr);
    void DrawGroup(const std::vector<DrawItem>& items, std::size_t first, std::size_t count, int instanceBase);
    void BuildLines(const View& view);
    void BuildParticles(const View& view, std::size_t& first, std::size_t& count);
    void DrawDynamic(std::size_t first, std::size_t count, GLuint texture);
    void SplitUiRuns();
    void DrawUi(int w, int h, float scale);
    void SetFogUniforms(GLint eye, GLint fogColor, GLint fog, const View& view);
};

GLuint GlRenderer::Impl::MakeTexture(int w, int h, const std::uint8_t* rgba) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

bool GlRenderer::Impl::Init() {
    const std::string prefix = window->isGles() ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    lit = Link(prefix, kLitVertex, kLitFragment, true, "lit");
    unlit = Link(prefix, kUnlitVertex, kUnlitFragment, true, "unlit");
    if (lit == 0 || unlit == 0) return false;
    for (int taps = 0; taps <= kUiMaxTaps; ++taps) {
        const std::string fragment = "#define UI_TAPS " + std::to_string(taps) + "\n" + kUiFragment;
        UiProgram& p = uiPrograms[taps];
        p.id = Link(prefix, kUiVertex, fragment.c_str(), false, "UI");
        if (p.id == 0) return false;
        p.screen = glGetUniformLocation(p.id, "uScreen");
        p.texture = glGetUniformLocation(p.id, "uTexture");
    }
    litU = {glGetUniformLocation(lit, "uViewProj"),    glGetUniformLocation(lit, "uColor"),
            glGetUniformLocation(lit, "uEmission"),    glGetUniformLocation(lit, "uSunDirection"),
            glGetUniformLocation(lit, "uSunColor"),    glGetUniformLocation(lit, "uAmbient"),
            glGetUniformLocation(lit, "uEye"),         glGetUniformLocation(lit, "uFogColor"),
            glGetUniformLocation(lit, "uFog")};
    unlitU = {glGetUniformLocation(unlit, "uViewProj"), glGetUniformLocation(unlit, "uTexture"),
              glGetUniformLocation(unlit, "uEye"), glGetUniformLocation(unlit, "uFogColor"),
              glGetUniformLocation(unlit, "uFog")};

    glGenBuffers(1, &instanceBuffer);

    glGenVertexArrays(1, &dynVao);
    glGenBuffers(1, &dynVbo);
    glBindVertexArray(dynVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UnlitVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UnlitVertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(UnlitVertex), reinterpret_cast<void*>(16));

    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glGenBuffers(1, &uiEbo);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
    glBindVertexArray(0);

    const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
    white = MakeTexture(1, 1, whitePixel);
    // A round, soft-edged dot for particles.
    constexpr int kDot = 32;
    std::vector<std::uint8_t> dot(kDot * kDot * 4);
    for (int y = 0; y < kDot; ++y) {
        for (int x = 0; x < kDot; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kDot * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kDot * 2.0f - 1.0f;
            const float a = Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
            std::uint8_t* p = &dot[static_cast<std::size_t>((y * kDot + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(a * 255.0f);
        }
    }
    softDot = MakeTexture(kDot, kDot, dot.data());
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
    return glGetError() == GL_NO_ERROR;
}

GpuMesh& GlRenderer::Impl::Upload(const Mesh& mesh) {
    GpuMesh& g = meshes[mesh.id()];
    g.lastUsedFrame = frameNumber;
    if (g.version == mesh.version()) return g;
    if (g.vao == 0) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, rgba)));
        // The per-instance attributes point into the shared instance buffer at draw time.
        for (GLuint a = 3; a <= 7; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    } else {
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    static_assert(sizeof(MeshVertex) == 28);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(MeshVertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(mesh.indices().size());
    g.version = mesh.version();
    return g;
}

void GlRenderer::Impl::EvictUnusedMeshes() {
    // Meshes unseen for a few seconds are dropped from the GPU; a mesh seen again is uploaded again.
    constexpr int kKeepFrames = 300;
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (frameNumber - it->second.lastUsedFrame > kKeepFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ebo);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
}

void GlRenderer::Impl::Collect(const View& view, int mask) {
    instances.clear();
    opaque.clear();
    blended.clear();
    const auto planes = Camera::CalculateFrustumPlanes(view.viewProj);
    const Vector3 forward{view.view(2, 0), view.view(2, 1), view.view(2, 2)};
    for (MeshRenderer* r : MeshRenderer::enabledRenderers()) {
        const Mesh* mesh = r->mesh.get();
        const Material* material = r->material.get();
        if (mesh == nullptr || mesh->empty() || material == nullptr) continue;
        GameObject* go = r->gameObject();
        if (go == nullptr || !go->activeInHierarchy()) continue;
        const int layer = go->layer();
        if (layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u) == 0) continue;
        const Color tint = r->color;
        const float alpha = material->color.a * tint.a;
        if (alpha <= 0.0f) continue;
        const Matrix4x4 model = r->localToWorldMatrix();
        const Bounds box = TransformBounds(mesh->bounds(), model);
        if (!Camera::TestPlanesAABB(planes, box)) {
            ++stats.objectsCulled;
            continue;
        }
        ++stats.objectsDrawn;
        InstanceData d;
        Store(model, d.model);
        d.tint[0] = tint.r;
        d.tint[1] = tint.g;
        d.tint[2] = tint.b;
        d.tint[3] = tint.a;
        const int index = static_cast<int>(instances.size());
        instances.push_back(d);
        const float depth = Vector3::Dot(box.center - view.eye, forward);
        const DrawItem item{mesh->id(), material, mesh, depth, index};
        if (material->transparent || alpha < 1.0f) blended.push_back(item);
        else opaque.push_back(item);
    }
    // Grouped by material and mesh; near to far inside a group, so hidden pixels fail the depth
    // test before they are shaded.
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material != b.material) return a.material < b.material;
        if (a.meshId != b.meshId) return a.meshId < b.meshId;
        return a.depth < b.depth;
    });
    // Far to near; ties keep a fixed order so nothing flickers.
    std::sort(blended.begin(), blended.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.instance < b.instance;
    });
}

void GlRenderer::Impl::SetFogUniforms(GLint eye, GLint fogColor, GLint fog, const View& view) {
    glUniform3f(eye, view.eye.x, view.eye.y, view.eye.z);
    const Color fc = RenderSettings::fogColor;
    glUniform4f(fogColor, fc.r, fc.g, fc.b, fc.a);
    const float mode = RenderSettings::fog ? static_cast<float>(static_cast<int>(RenderSettings::fogMode)) : 0.0f;
    glUniform4f(fog, mode, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                RenderSettings::fogDensity);
}

// Draws items [first, first + count), which share mesh and material, as one instanced draw. Their
// instance data was laid out contiguously from instanceBase.
void GlRenderer::Impl::DrawGroup(const std::vector<DrawItem>& items, std::size_t first, std::size_t count,
                                 int instanceBase) {
    const DrawItem& item = items[first];
    GpuMesh& g = Upload(*item.mesh);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const std::size_t base = static_cast<std::size_t>(instanceBase) * sizeof(InstanceData);
    for (GLuint k = 0; k < 4; ++k) {
        glVertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(base + k * 16));
    }
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(base + 64));
    const Color c = item.material->color;
    const Color e = item.material->emission;
    glUniform4f(litU.color, c.r, c.g, c.b, c.a);
    glUniform3f(litU.emission, e.r, e.g, e.b);
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    ++stats.drawCalls;
    stats.triangles += static_cast<std::int64_t>(g.indexCount / 3) * static_cast<std::int64_t>(count);
}

void GlRenderer::Impl::BuildLines(const View& view) {
    for (LineRenderer* line : LineRenderer::enabledLines()) {
        GameObject* go = line->gameObject();
        if (go == nullptr || !go->activeInHierarchy()) continue;
        const auto& local = line->positions();
        const int n = static_cast<int>(local.size());
        if (n < 2) continue;
        const Transform& t = line->transform();
        auto point = [&](int i) {
            const Vector3 p = local[static_cast<std::size_t>(((i % n) + n) % n)];
            return line->useWorldSpace ? p : t.TransformPoint(p);
        };
        const int segments = line->loop ? n : n - 1;
        for (int s = 0; s < segments; ++s) {
            const Vector3 a = point(s), b = point(s + 1);
            const Vector3 along = b - a;
            if (along.SqrMagnitude() <= 0.0f) continue;
            // The ribbon turns about its own axis to face the eye.
            Vector3 side = Vector3::Cross(along, ((a + b) * 0.5f) - view.eye);
            if (side.SqrMagnitude() <= 1e-12f) side = Vector3::Cross(along, view.up);
            side = side.Normalized();
            const float t0 = static_cast<float>(s) / static_cast<float>(segments);
            const float t1 = static_cast<float>(s + 1) / static_cast<float>(segments);
            const float w0 = Mathf::Lerp(line->startWidth, line->endWidth, t0) * 0.5f;
            const float w1 = Mathf::Lerp(line->startWidth, line->endWidth, t1) * 0.5f;
            const std::uint32_t c0 = PackRgba(Color::Lerp(line->startColor, line->endColor, t0));
            const std::uint32_t c1 = PackRgba(Color::Lerp(line->startColor, line->endColor, t1));
            const Vector3 p0 = a - side * w0, p1 = a + side * w0, p2 = b + side * w1, p3 = b - side * w1;
            const UnlitVertex q[6] = {{p0.x, p0.y, p0.z, c0, 0, 0}, {p1.x, p1.y, p1.z, c0, 0, 0},
                                      {p2.x, p2.y, p2.z, c1, 0, 0}, {p0.x, p0.y, p0.z, c0, 0, 0},
                                      {p2.x, p2.y, p2.z, c1, 0, 0}, {p3.x, p3.y, p3.z, c1, 0, 0}};
            dyn.insert(dyn.end(), q, q + 6);
        }
    }
}

void GlRenderer::Impl::BuildParticles(const View& view, std::size_t& first, std::size_t& count) {
    first = dyn.size();
    for (ParticleSystem* system : ParticleSystem::enabledSystems()) {
        GameObject* go = system->gameObject();
        if (go == nullptr || !go->activeInHierarchy()) continue;
        for (const ParticleSystem::Particle& p : system->particles()) {
            const std::uint32_t c = PackRgba(system->ColorOf(p));
            const Vector3 r = view.right * (p.size * 0.5f);
            const Vector3 u = view.up * (p.size * 0.5f);
            const Vector3 p0 = p.position - r - u, p1 = p.position + r - u, p2 = p.position + r + u,
                          p3 = p.position - r + u;
            const UnlitVertex q[6] = {{p0.x, p0.y, p0.z, c, 0, 1}, {p1.x, p1.y, p1.z, c, 1, 1},
                                      {p2.x, p2.y, p2.z, c, 1, 0}, {p0.x, p0.y, p0.z, c, 0, 1},
                                      {p2.x, p2.y, p2.z, c, 1, 0}, {p3.x, p3.y, p3.z, c, 0, 0}};
            dyn.insert(dyn.end(), q, q + 6);
        }
    }
    count = dyn.size() - first;
}

void GlRenderer::Impl::DrawDynamic(std::size_t first, std::size_t count, GLuint texture) {
    if (count == 0) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
    ++stats.drawCalls;
    stats.triangles += static_cast<std::int64_t>(count / 3);
}

void GlRenderer::Impl::MakeSmoothView(int w, int h) {
    smoothView.Release();
    if (smoothViewRefused) return;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    if (maxSamples >= kViewSamples && smoothView.Make(w, h, kViewSamples)) return;
    smoothViewRefused = true;
    Log::Info("GlRenderer: the driver gives no " + std::to_string(kViewSamples) + "x multisampling (" +
              (maxSamples < kViewSamples ? "at most " + std::to_string(maxSamples) + " samples"
                                         : "no such buffer") +
              "); the 3D view is drawn without it");
}

void GlRenderer::Impl::DrawScene(const View& view, int w, int h, float uiScale, int mask, GLuint target,
                                 const Target* multisampled) {
    // Only the 3D view has edges to smooth: without a camera it goes straight to the target.
    const bool smooth = view.hasCamera && multisampled != nullptr && multisampled->fbo != 0 &&
                        multisampled->width == w && multisampled->height == h;
    glBindFramebuffer(GL_FRAMEBUFFER, smooth ? multisampled->fbo : target);
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The UI's backdrop hides the 3D view: the frame starts in its colour instead.
    const bool backdrop = uiList.hasBackdrop();
    const Color bg = backdrop ? UnpackRgba(uiList.backdrop).ToColor() : RenderSettings::backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (view.hasCamera && !backdrop) {
        Collect(view, mask);
        // Instance data in draw order: the opaque groups, then the blended items one by one.
        const std::size_t total = opaque.size() + blended.size();
        const std::size_t bytes = total * sizeof(InstanceData);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        if (bytes > instanceBytes) {
            instanceBytes = std::max(bytes, instanceBytes * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBytes), nullptr, GL_STREAM_DRAW);
        } else if (bytes > 0) {
            // Orphaning lets the driver keep drawing the last frame from the old storage.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBytes), nullptr, GL_STREAM_DRAW);
        }
        if (bytes > 0) {
            // Laid out in draw order behind the collected ones (the array keeps its capacity).
            const std::size_t original = instances.size();
            instances.resize(original + total);
            std::size_t k = original;
            for (const DrawItem& item : opaque) instances[k++] = instances[static_cast<std::size_t>(item.instance)];
            for (const DrawItem& item : blended) instances[k++] = instances[static_cast<std::size_t>(item.instance)];
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data() + original);
        }

        const Light* sun = Light::sun();
        const Vector3 sunDir = sun != nullptr ? sun->direction() : Light::DefaultDirection();
        const Color sunColor = sun != nullptr ? sun->color * sun->intensity : Color::white();
        const Color ambient = RenderSettings::ambientLight;

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Meshes are wound so Cross(b - a, c - a) faces out; in our left-handed view that reads
        // clockwise on screen.
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);

        glUseProgram(lit);
        glUniformMatrix4fv(litU.viewProj, 1, GL_FALSE, view.viewProj.m);
        glUniform3f(litU.sunDirection, sunDir.x, sunDir.y, sunDir.z);
        glUniform3f(litU.sunColor, sunColor.r, sunColor.g, sunColor.b);
        glUniform3f(litU.ambient, ambient.r, ambient.g, ambient.b);
        SetFogUniforms(litU.eye, litU.fogColor, litU.fog, view);
        for (std::size_t i = 0; i < opaque.size();) {
            std::size_t j = i + 1;
            while (j < opaque.size() && opaque[j].material == opaque[i].material && opaque[j].meshId == opaque[i].meshId) ++j;
            DrawGroup(opaque, i, j - i, static_cast<int>(i));
            i = j;
        }

        // Lines and particles share one upload.
        dyn.clear();
        BuildLines(view);
        const std::size_t lineCount = dyn.size();
        std::size_t particleFirst = 0, particleCount = 0;
        BuildParticles(view, particleFirst, particleCount);
        if (!dyn.empty()) {
            glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
            const std::size_t need = dyn.size() * sizeof(UnlitVertex);
            if (need > dynBytes) dynBytes = std::max(need, dynBytes * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynBytes), nullptr, GL_STREAM_DRAW);
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(need), dyn.data());
        }

        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        if (lineCount > 0) {
            glUseProgram(unlit);
            glUniformMatrix4fv(unlitU.viewProj, 1, GL_FALSE, view.viewProj.m);
            glUniform1i(unlitU.texture, 0);
            SetFogUniforms(unlitU.eye, unlitU.fogColor, unlitU.fog, view);
            glActiveTexture(GL_TEXTURE0);
            glBindVertexArray(dynVao);
            DrawDynamic(0, lineCount, white);
        }

        glEnable(GL_CULL_FACE);
        glUseProgram(lit);
        for (std::size_t i = 0; i < blended.size();) {
            std::size_t j = i + 1;
            while (j < blended.size() && blended[j].material == blended[i].material && blended[j].meshId == blended[i].meshId) ++j;
            DrawGroup(blended, i, j - i, static_cast<int>(opaque.size() + i));
            i = j;
        }

        if (particleCount > 0) {
            glDisable(GL_CULL_FACE);
            glUseProgram(unlit);
            glUniformMatrix4fv(unlitU.viewProj, 1, GL_FALSE, view.viewProj.m);
            glUniform1i(unlitU.texture, 0);
            SetFogUniforms(unlitU.eye, unlitU.fogColor, unlitU.fog, view);
            glActiveTexture(GL_TEXTURE0);
            glBindVertexArray(dynVao);
            DrawDynamic(particleFirst, particleCount, softDot);
        }
        glDepthMask(GL_TRUE);
    }
    if (smooth) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled->fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
    }
    DrawUi(w, h, uiScale);
    glBindVertexArray(0);
}

void GlRenderer::Impl::SplitUiRuns() {
    uiRuns.clear();
    uiRunsStale = false;
    const auto& v = uiList.vertices;
    const auto& idx = uiList.indices;
    for (std::size_t ci = 0; ci < uiList.commands.size(); ++ci) {
        const UiDrawCommand& cmd = uiList.commands[ci];
        float texelsX = 1.0f, texelsY = 1.0f;
        if (const auto it = textures.find(cmd.textureId);
            cmd.textureId != 0 && it != textures.end() && it->second.id != 0) {
            texelsX = static_cast<float>(it->second.width);
            texelsY = static_cast<float>(it->second.height);
        }
        const int end = cmd.firstIndex + cmd.indexCount - cmd.indexCount % 3;
        for (int i = cmd.firstIndex; i < end; i += 3) {
            const auto at = static_cast<std::size_t>(i);
            const int taps = uiGridPerPixel ? 0
                                            : UiTapsFor(UiTexelsPerPixel(v[idx[at]], v[idx[at + 1]],
                                                                         v[idx[at + 2]], texelsX, texelsY));
            if (!uiRuns.empty() && uiRuns.back().command == static_cast<int>(ci) &&
                uiRuns.back().taps == taps) {
                uiRuns.back().indexCount += 3;
            } else {
                uiRuns.push_back({static_cast<int>(ci), i, 3, taps});
            }
        }
    }
}

void GlRenderer::Impl::DrawUi(int w, int h, float scale) {
    if (uiList.commands.empty()) return;
    if (uiRunsStale) SplitUiRuns();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const UiProgram& p : uiPrograms) {
        glUseProgram(p.id);
        glUniform2f(p.screen, static_cast<float>(w) / scale, static_cast<float>(h) / scale);
        glUniform1i(p.texture, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao);
    int taps = -1;  // no variant chosen yet
    int command = -1;
    for (const UiRun& run : uiRuns) {
        if (run.command != command) {
            command = run.command;
            const UiDrawCommand& cmd = uiList.commands[static_cast<std::size_t>(command)];
            const Rect& clip = cmd.clip;
            if (clip.width != 0.0f && clip.height != 0.0f) {
                glEnable(GL_SCISSOR_TEST);
                const int x0 = static_cast<int>(std::floor(clip.xMin() * scale));
                const int y0 = static_cast<int>(std::floor(clip.yMin() * scale));
                const int x1 = static_cast<int>(std::ceil(clip.xMax() * scale));
                const int y1 = static_cast<int>(std::ceil(clip.yMax() * scale));
                glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            GLuint texture = white;
            if (cmd.textureId != 0) {
                const auto it = textures.find(cmd.textureId);
                if (it != textures.end()) texture = it->second.id;
            }
            glBindTexture(GL_TEXTURE_2D, texture);
        }
        // A bigger grab spans fewer texels per pixel: the grid is found per pixel there.
        const int wanted = scale == 1.0f || run.taps <= 1 ? run.taps : 0;
        if (wanted != taps) {
            taps = wanted;
            glUseProgram(uiPrograms[taps].id);
        }
        glDrawElements(
            GL_TRIANGLES, run.indexCount, GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<std::size_t>(run.firstIndex) * sizeof(std::uint32_t)));
        ++stats.drawCalls;
        stats.triangles += run.indexCount / 3;
    }
    glDisable(GL_SCISSOR_TEST);
}

// ---- GlRenderer -----------------------------------------------------------------------------------

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GlRenderer::~GlRenderer() {
    if (Renderer::Current() == this) Renderer::SetCurrent(nullptr);
}

std::unique_ptr<GlRenderer> GlRenderer::Create(Window& window) {
    auto impl = std::make_unique<Impl>();
    impl->window = &window;
    window.MakeCurrent();
    if (!impl->Init()) {
        Log::Error("GlRenderer: the GL resources could not be made");
        return nullptr;
    }
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

int GlRenderer::width() const { return impl_->window->width(); }
int GlRenderer::height() const { return impl_->window->height(); }

void GlRenderer::RenderFrame(const Camera* camera) { RenderFrame(camera, Time::deltaTime()); }

void GlRenderer::RenderFrame(const Camera* camera, float particleSeconds) {
    Impl& s = *impl_;
    s.window->MakeCurrent();
    ++s.frameNumber;
    s.stats = {};
    for (ParticleSystem* system : ParticleSystem::enabledSystems()) system->Simulate(particleSeconds);

    const int w = std::max(width(), 1), h = std::max(height(), 1);
    if (s.frame.width != w || s.frame.height != h) {
        if (!s.frame.Make(w, h)) {
            Log::Error("GlRenderer: the frame buffer could not be made");
            s.haveFrame = false;
            return;
        }
        s.MakeSmoothView(w, h);
    }
    View view;
    if (camera != nullptr) {
        view.hasCamera = true;
        view.view = camera->worldToCameraMatrix();
        view.viewProj = camera->projectionMatrix() * view.view;
        const Transform& t = camera->transform();
        view.eye = t.position();
        view.right = t.right();
        view.up = t.up();
    }
    s.DrawScene(view, w, h, 1.0f, cullingMask, s.frame.fbo, &s.smoothView);
    s.lastView = view;
    s.haveFrame = true;

    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.frame.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (s.frameNumber % 60 == 0) s.EvictUnusedMeshes();
}

bool GlRenderer::GrabFrame(int superSize, Bitmap& out) {
    Impl& s = *impl_;
    out = Bitmap{};
    if (!s.haveFrame) return false;
    const int factor = std::max(superSize, 1);
    const long long w = static_cast<long long>(s.frame.width) * factor;
    const long long h = static_cast<long long>(s.frame.height) * factor;
    const long long limit = std::min<long long>(kMaxGrabSide, s.maxRenderbuffer > 0 ? s.maxRenderbuffer : kMaxGrabSide);
    if (w > limit || h > limit || w * h * 4 > kMaxGrabBytes) {
        Log::Error("GlRenderer: a " + std::to_string(w) + " x " + std::to_string(h) +
                   " frame grab is beyond what can be rendered");
        return false;
    }
    s.window->MakeCurrent();
    Target big;
    GLuint source = s.frame.fbo;
    if (factor > 1) {
        if (!big.Make(static_cast<int>(w), static_cast<int>(h))) {
            Log::Error("GlRenderer: no frame buffer for a " + std::to_string(w) + " x " + std::to_string(h) + " grab");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
        const RenderStats kept = s.stats;
        // Drawn at the larger size, the picture needs no multisampling.
        s.DrawScene(s.lastView, static_cast<int>(w), static_cast<int>(h), static_cast<float>(factor),
                    cullingMask, big.fbo);
        s.stats = kept;
        source = big.fbo;
    }
    out.Resize(static_cast<int>(w), static_cast<int>(h));
    glBindFramebuffer(GL_FRAMEBUFFER, source);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h), GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    big.Release();
    out.FlipVertically();
    // A screenshot is opaque whatever blending left in the alpha channel.
    std::uint8_t* p = out.data();
    for (std::size_t i = 3; i < out.sizeBytes(); i += 4) p[i] = 255;
    return true;
}

int GlRenderer::CreateTexture(const Bitmap& picture) {
    Impl& s = *impl_;
    const int id = ++s.lastTextureId;
    if (picture.empty()) {
        // An empty picture still gets an id (drawn white) so a later update can fill it.
        s.textures[id] = Texture{};
        return id;
    }
    s.window->MakeCurrent();
    s.textures[id] = Texture{s.MakeTexture(picture.width(), picture.height(), picture.data()), picture.width(),
                             picture.height()};
    return id;
}

bool GlRenderer::UpdateTexture(int id, const Bitmap& picture) {
    Impl& s = *impl_;
    const auto it = s.textures.find(id);
    if (id == 0 || it == s.textures.end() || picture.empty()) return false;
    s.window->MakeCurrent();
    Texture& t = it->second;
    if (t.id != 0 && t.width == picture.width() && t.height == picture.height()) {
        glBindTexture(GL_TEXTURE_2D, t.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
        return true;
    }
    if (t.id != 0) glDeleteTextures(1, &t.id);
    t = Texture{s.MakeTexture(picture.width(), picture.height(), picture.data()), picture.width(), picture.height()};
    s.uiRunsStale = true;
    return true;
}

void GlRenderer::DestroyTexture(int id) {
    Impl& s = *impl_;
    const auto it = s.textures.find(id);
    if (it == s.textures.end()) return;
    s.window->MakeCurrent();
    if (it->second.id != 0) glDeleteTextures(1, &it->second.id);
    s.textures.erase(it);
    s.uiRunsStale = true;
}

void GlRenderer::SubmitUi(const UiDrawList& list) {
    Impl& s = *impl_;
    const std::size_t vertexCount = list.vertices.size();
    for (const std::uint32_t index : list.indices) {
        if (index >= vertexCount) {
            Log::Error("GlRenderer: UI index " + std::to_string(index) + " is past the " +
                       std::to_string(vertexCount) + " vertices; the list is not drawn");
            return;
        }
    }
    for (const UiDrawCommand& cmd : list.commands) {
        if (cmd.firstIndex < 0 || cmd.indexCount < 0 ||
            static_cast<std::size_t>(cmd.firstIndex) + static_cast<std::size_t>(cmd.indexCount) > list.indices.size()) {
            Log::Error("GlRenderer: a UI command reaches past the list's indices; the list is not drawn");
            return;
        }
    }
    s.uiList.vertices.assign(list.vertices.begin(), list.vertices.end());
    s.uiList.indices.assign(list.indices.begin(), list.indices.end());
    s.uiList.commands.assign(list.commands.begin(), list.commands.end());
    s.uiList.backdrop = list.backdrop;
    s.SplitUiRuns();
    s.window->MakeCurrent();
    glBindVertexArray(s.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * sizeof(UiVertex)), list.vertices.data(),
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.uiEbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                 list.indices.data(), GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
}

void GlRenderer::SetUiGridPerPixel(bool on) {
    impl_->uiGridPerPixel = on;
    impl_->uiRunsStale = true;
}

RenderStats GlRenderer::stats() const { return impl_->stats; }

void GlRenderer::Finish() {
    impl_->window->MakeCurrent();
    glFinish();
}

}  // namespace engine
