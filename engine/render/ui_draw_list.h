#pragma once
// UiDrawList: the 2D geometry the UI toolkit hands the renderer each frame (panels, images, glyph
// quads), drawn after the 3D scene with alpha blending and no depth test.
//
// Coordinates are drawable pixels with the origin at the bottom-left corner, x to the right and
// y up (the same frame as pointer positions). Each command draws indexCount indices starting at
// firstIndex as triangles, sampling textureId (0 = plain white, so the vertex colour alone shows;
// other ids come from Renderer::CreateTexture) and cut to clip (a clip with no area means the
// whole screen). Texture coordinates (0, 0) are the top-left corner of the texture's picture and
// (1, 1) its bottom-right, as the Bitmap's rows run. Commands draw in order, so later ones cover earlier
// ones. A backdrop (an opaque colour over the whole screen, such as a menu's background) is not geometry: the
// screen is filled with it before the commands, and nothing beneath it (the 3D view) is drawn.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace engine {

struct UiVertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    // Red in the lowest byte, alpha in the highest (bytes R, G, B, A in memory on every target).
    std::uint32_t rgba = 0xffffffffu;
};

struct UiDrawCommand {
    int textureId = 0;
    int firstIndex = 0;
    int indexCount = 0;
    Rect clip{};
};

constexpr std::uint32_t PackRgba(Color32 c) {
    return static_cast<std::uint32_t>(c.r) | (static_cast<std::uint32_t>(c.g) << 8) |
           (static_cast<std::uint32_t>(c.b) << 16) | (static_cast<std::uint32_t>(c.a) << 24);
}
inline std::uint32_t PackRgba(Color c) {
    return PackRgba(Color32::FromColor(c));
}
constexpr Color32 UnpackRgba(std::uint32_t rgba) {
    return {static_cast<std::uint8_t>(rgba & 0xffu), static_cast<std::uint8_t>((rgba >> 8) & 0xffu),
            static_cast<std::uint8_t>((rgba >> 16) & 0xffu), static_cast<std::uint8_t>(rgba >> 24)};
}

class UiDrawList {
public:
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    // Packed like vertex colours; only an opaque one (alpha 255) is a backdrop, 0 is none.
    std::uint32_t backdrop = 0;

    // Keeps the capacity, so a list refilled every frame stops allocating once warm.
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        backdrop = 0;
    }
    bool hasBackdrop() const { return (backdrop >> 24) == 0xffu; }
    bool empty() const { return commands.empty() && !hasBackdrop(); }

    // Appends a quad (two triangles) from (x0, y0) to (x1, y1) with texture corners (u0, v0) at the
    // first corner and (u1, v1) at the second, merging into the last command when it shares the
    // texture and clip.
    void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                 std::uint32_t rgba, int textureId = 0, Rect clip = {}) {
        if (commands.empty() || commands.back().textureId != textureId || !(commands.back().clip == clip) ||
            commands.back().firstIndex + commands.back().indexCount != static_cast<int>(indices.size())) {
            commands.push_back({textureId, static_cast<int>(indices.size()), 0, clip});
        }
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back({x0, y0, u0, v0, rgba});
        vertices.push_back({x1, y0, u1, v0, rgba});
        vertices.push_back({x1, y1, u1, v1, rgba});
        vertices.push_back({x0, y1, u0, v1, rgba});
        const std::uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        indices.insert(indices.end(), quad, quad + 6);
        commands.back().indexCount += 6;
    }
    // A flat-coloured rectangle.
    void AddRect(const Rect& r, std::uint32_t rgba, Rect clip = {}) {
        AddQuad(r.xMin(), r.yMin(), r.xMax(), r.yMax(), 0.0f, 0.0f, 1.0f, 1.0f, rgba, 0, clip);
    }
};

// How many texels of a texture this many texels wide and high one screen pixel of the triangle
// spans, along x or along y on screen, whichever is more (0 for a triangle without area). Exact for
// the triangle's affine mapping; a GPU estimates the same from neighbouring pixels.
inline float UiTexelsPerPixel(const UiVertex& a, const UiVertex& b, const UiVertex& c, float texelsWide,
                              float texelsHigh) {
    const float ex1 = b.x - a.x, ey1 = b.y - a.y, ex2 = c.x - a.x, ey2 = c.y - a.y;
    const float det = ex1 * ey2 - ey1 * ex2;
    if (!(det > 1e-12f || det < -1e-12f)) return 0.0f;
    const float du1 = (b.u - a.u) * texelsWide, dv1 = (b.v - a.v) * texelsHigh;
    const float du2 = (c.u - a.u) * texelsWide, dv2 = (c.v - a.v) * texelsHigh;
    const float dudx = (du1 * ey2 - du2 * ey1) / det, dvdx = (dv1 * ey2 - dv2 * ey1) / det;
    const float dudy = (du2 * ex1 - du1 * ex2) / det, dvdy = (dv2 * ex1 - dv1 * ex2) / det;
    const float alongX = dudx * dudx + dvdx * dvdx, alongY = dudy * dudy + dvdy * dvdy;
    return std::sqrt(alongX > alongY ? alongX : alongY);
}

}  // namespace engine
