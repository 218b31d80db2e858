#pragma once
// UiMeshBuilder: writes UI shapes and glyph quads into a UiDrawList, in screen pixels. Shapes are
// convex outlines (rectangles, rounded rectangles, ellipses) filled with a one-pixel soft edge, so
// they look clean without any image assets. Everything samples one texture (the font atlas, which
// holds a white patch for flat colour), so a whole canvas usually becomes a single draw command.
#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/rect_transform.h"

namespace engine {

enum class UiShape { Rectangle = 0, RoundedRectangle = 1, Circle = 2 };

class UiMeshBuilder {
public:
    explicit UiMeshBuilder(UiDrawList& list) : list_(&list) {}
    // Writes into another list from now on, with no texture, clip or screen set; the scratch
    // buffers stay, so a builder kept between lists stops allocating once warm.
    void Restart(UiDrawList& list) {
        list_ = &list;
        textureId_ = 0;
        whiteUv_ = {};
        clip_ = {};
        screenSize_ = {};
    }

    // The texture of following triangles, and where in it flat colour is sampled.
    void SetTexture(int textureId, Vector2 whiteUv) {
        textureId_ = textureId;
        whiteUv_ = whiteUv;
    }
    // A clip with no area means the whole screen.
    void SetClip(const Rect& clip) { clip_ = clip; }
    const Rect& clip() const { return clip_; }
    // The screen in pixels: an opaque rectangle over all of it hides everything drawn before it, so
    // the list starts again with it as its backdrop. Unset (zero), no shape becomes one.
    void SetScreen(Vector2 size) { screenSize_ = size; }

    // The outline of a shape (counter-clockwise, local units) into 'out'. Radius in local units.
    static void Outline(UiShape shape, const Rect& r, float radius, float pixelsPerUnit,
                        std::vector<Vector2>& out);
    // Keeps the part of a convex outline on the inner side of the line through 'point' with the
    // given inward normal.
    static void ClipByHalfPlane(std::vector<Vector2>& poly, Vector2 point, Vector2 inwardNormal,
                                std::vector<Vector2>& scratch);

    // Fills a convex outline given in the frame's local units.
    void FillConvex(const UiFrame& frame, const std::vector<Vector2>& localOutline, Color color);
    // Fills the part of a convex outline swept from 'startRadians' through 'sweepRadians' (positive
    // counter-clockwise) around 'center'.
    void FillPie(const UiFrame& frame, const std::vector<Vector2>& localOutline, Vector2 center,
                 float startRadians, float sweepRadians, Color color);
    // A textured quad from local corners (x0, y0)-(x1, y1) with the texture corners given; origin is
    // the glyph's pen point on the baseline. On an unrotated frame the quad is moved so the origin
    // lands on a whole pixel and its edges are rounded to whole pixels, at least one pixel apart:
    // glyphs are drawn the same wherever they sit, and thin ones ("-", "_", ".") always cover a
    // pixel centre instead of slipping between two rows.
    void AddGlyphQuad(const UiFrame& frame, Vector2 origin, float x0, float y0, float x1, float y1, float u0,
                      float v0, float u1, float v1, std::uint32_t rgba);

    std::vector<Vector2>& scratchOutline() { return outline_; }

private:
    // Starts or extends the current command and returns the first new vertex's index.
    std::uint32_t Reserve(int indexCount);
    // Whether the outline in screen_ is an upright rectangle over the whole screen, unclipped.
    bool CoversScreen() const;

    UiDrawList* list_;
    int textureId_ = 0;
    Vector2 whiteUv_{};
    Rect clip_{};
    Vector2 screenSize_{};
    std::vector<Vector2> outline_;
    std::vector<Vector2> screen_;
    std::vector<Vector2> scratch_;
    std::vector<Vector2> wedge_;
};

}  // namespace engine
