// The GL back end's shaders: one body for GL 3.3 core and GLES 3.0, compiled and linked at start.
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/render/gl_backend.h"

namespace engine {
namespace {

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

// The lit shader comes in one variant per number of point lights, 0 to kMaxPointLights: software
// GL pays per pixel for a loop of varying length, and most frames have no point light at all.
constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
#if POINT_LIGHTS > 0
uniform vec4 uPointLights[POINT_LIGHTS];  // position, range
uniform vec3 uPointColors[POINT_LIGHTS];
#endif
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor;
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDirection), 0.0);
#if POINT_LIGHTS > 0
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 toLight = uPointLights[i].xyz - vWorld;
        float d = length(toLight);
        // Smooth to nothing at the range, so a flash has no visible edge.
        float x = clamp(d / uPointLights[i].w, 0.0, 1.0);
        float falloff = (1.0 - x * x) * (1.0 - x * x);
        light += uPointColors[i] * falloff * max(dot(n, toLight / max(d, 0.0001)), 0.0);
    }
#endif
    // Saturate before fog: fog veils what the surface shows, not light beyond white.
    vec3 color = min(base.rgb * light + uEmission, vec3(1.0));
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

}  // namespace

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

bool GlPrograms::Make(bool gles) {
    const std::string prefix = gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    auto at = [](GLuint program, const char* name) { return glGetUniformLocation(program, name); };
    for (int points = 0; points <= kMaxPointLights; ++points) {
        const std::string fragment = "#define POINT_LIGHTS " + std::to_string(points) + "\n" + kLitFragment;
        LitProgram& p = lit[points];
        p.id = Link(prefix, kLitVertex, fragment.c_str(), true, "lit");
        if (p.id == 0) return false;
        p.viewProj = at(p.id, "uViewProj");
        p.color = at(p.id, "uColor");
        p.emission = at(p.id, "uEmission");
        p.sunDirection = at(p.id, "uSunDirection");
        p.sunColor = at(p.id, "uSunColor");
        p.ambient = at(p.id, "uAmbient");
        p.pointLights = at(p.id, "uPointLights");
        p.pointColors = at(p.id, "uPointColors");
        p.eye = at(p.id, "uEye");
        p.fogColor = at(p.id, "uFogColor");
        p.fog = at(p.id, "uFog");
    }
    unlit.id = Link(prefix, kUnlitVertex, kUnlitFragment, true, "unlit");
    if (unlit.id == 0) return false;
    for (int taps = 0; taps <= kUiMaxTaps; ++taps) {
        const std::string fragment = "#define UI_TAPS " + std::to_string(taps) + "\n" + kUiFragment;
        UiProgram& p = ui[taps];
        p.id = Link(prefix, kUiVertex, fragment.c_str(), false, "UI");
        if (p.id == 0) return false;
        p.screen = glGetUniformLocation(p.id, "uScreen");
        p.texture = glGetUniformLocation(p.id, "uTexture");
    }
    unlit.viewProj = at(unlit.id, "uViewProj");
    unlit.texture = at(unlit.id, "uTexture");
    unlit.eye = at(unlit.id, "uEye");
    unlit.fogColor = at(unlit.id, "uFogColor");
    unlit.fog = at(unlit.id, "uFog");
    return true;
}

void GlPrograms::Release() {
    for (const LitProgram& p : lit) glDeleteProgram(p.id);
    glDeleteProgram(unlit.id);
    for (const UiProgram& p : ui) glDeleteProgram(p.id);
}

}  // namespace engine
