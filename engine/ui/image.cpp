/*
 * Clamps the fill amount, hit-tests the shape and turns it into triangles. Drawing builds the
 * outline in the mesh builder's scratch vector, then fills it whole, cuts it at a straight edge or
 * sweeps a pie through it. Hit-testing looks at the shape but not at the fill, so the empty part
 * of a bar still takes pointers.
 */
#include "engine/ui/image.h"

#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) amount = 0.0f;
    const float clamped = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
    // Compared after clamping, so pushing a full bar from 1 to 1.3 redraws nothing.
    if (clamped == fillAmount_) return;
    fillAmount_ = clamped;
    ui_detail::MarkUiChanged();
}

bool Image::Raycast(const UiFrame& frame, Vector2 screen) const {
    if (shape != UiShape::Circle) return frame.ContainsScreenPoint(screen);
    Vector2 local;
    if (!frame.ScreenToLocal(screen, local)) return false;
    const Rect& r = frame.rect;
    const float rx = std::fabs(r.width) * 0.5f;
    const float ry = std::fabs(r.height) * 0.5f;
    if (!(rx > 0.0f && ry > 0.0f)) return false;
    const Vector2 c = r.center();
    // Scaled to a unit circle, so an oblong rectangle is hit as an ellipse: in a 200 by 100 one,
    // 50 right and 25 up of the centre gives 0.5 and 0.5, inside.
    const float dx = (local.x - c.x) / rx;
    const float dy = (local.y - c.y) / ry;
    return dx * dx + dy * dy <= 1.0f;
}

void Image::Populate(UiMeshBuilder& mesh, const UiFrame& frame, Color color) {
    const Rect& r = frame.rect;
    if (r.width == 0.0f || r.height == 0.0f) return;
    const float ppu =
        std::sqrt(std::fabs(frame.toScreen.a * frame.toScreen.d - frame.toScreen.b * frame.toScreen.c));
    std::vector<Vector2>& outline = mesh.scratchOutline();
    UiMeshBuilder::Outline(shape, r, cornerRadius, ppu, outline);
    if (type != Type::Filled || fillAmount_ >= 1.0f) {
        mesh.FillConvex(frame, outline, color);
        return;
    }
    if (fillAmount_ <= 0.0f) return;
    const float t = fillAmount_;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            const bool fromRight = fillOrigin == 1;
            const float edge = fromRight ? r.xMax() - r.width * t : r.xMin() + r.width * t;
            // The normal points to the side that is kept: from x -50, width 200 and amount 0.25
            // the edge is 0, and -50 to 0 remains.
            UiMeshBuilder::ClipByHalfPlane(outline, {edge, 0.0f}, {fromRight ? 1.0f : -1.0f, 0.0f}, scratch_);
            mesh.FillConvex(frame, outline, color);
            break;
        }
        case FillMethod::Vertical: {
            const bool fromTop = fillOrigin == 1;
            const float edge = fromTop ? r.yMax() - r.height * t : r.yMin() + r.height * t;
            UiMeshBuilder::ClipByHalfPlane(outline, {0.0f, edge}, {0.0f, fromTop ? 1.0f : -1.0f}, scratch_);
            mesh.FillConvex(frame, outline, color);
            break;
        }
        case FillMethod::Radial360: {
            constexpr float kHalfPi = 1.57079632679f;
            // Origins bottom, right, top, left as angles from the centre.
            const float starts[4] = {-kHalfPi, 0.0f, kHalfPi, 2.0f * kHalfPi};
            // The remainder keeps the sign in C++, hence the second step: -1 becomes 3.
            const float start = starts[((fillOrigin % 4) + 4) % 4];
            const float sweep = 4.0f * kHalfPi * t * (fillClockwise ? -1.0f : 1.0f);
            mesh.FillPie(frame, outline, r.center(), start, sweep, color);
            break;
        }
    }
}

}  // namespace engine
