/*
 * Turns anchors, pivot, position and size delta into frames, each a rectangle around the element's
 * own pivot plus a matrix from there to the screen. A frame is built by walking up to a root
 * canvas, or to the top of the hierarchy, and composing each level on the way back down. The basic
 * setters drop values that are not finite or not new and otherwise mark the UI as changed; the
 * offset, size and position setters work out new basic values and go through them. Reads through
 * FrameOf bring the layout up to date first, while ComputeFrame works only from the parent frame
 * it is given.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

// Scales first, then rotates, then moves. The pair (a, b) is where the x axis ends up and (c, d)
// where the y axis does.
UiMatrix UiMatrix::TRS(Vector2 t, float radians, Vector2 s) {
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    UiMatrix m;
    m.a = cs * s.x;
    m.b = sn * s.x;
    m.c = -sn * s.y;
    m.d = cs * s.y;
    m.tx = t.x;
    m.ty = t.y;
    if (radians == 0.0f) m.b = m.c = 0.0f;
    return m;
}

// The right-hand matrix acts on a point first, so a chain reads parent * child.
UiMatrix UiMatrix::operator*(const UiMatrix& o) const {
    UiMatrix m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    return m;
}

bool UiMatrix::Inverse(UiMatrix& out) const {
    const float det = a * d - b * c;
    // The negated comparison also refuses NaN. A uniform scale of about one millionth or less
    // counts as flat, so an element shrunk to nothing has no inverse and cannot be hit. On failure
    // the output is left untouched.
    if (!(std::fabs(det) > 1e-12f) || !std::isfinite(det)) return false;
    const float inv = 1.0f / det;
    // The output must be a different matrix from this one, since its fields are written while a to
    // d are still being read.
    out.a = d * inv;
    out.b = -b * inv;
    out.c = -c * inv;
    out.d = a * inv;
    // Uses the inverse axes just written: the translation is undone by passing its negative
    // through them.
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
}

// All four corners are needed because the element may be rotated: a square of 100 turned by 45
// degrees spans about 141 pixels each way at scale 1.
Rect UiFrame::ScreenBounds() const {
    const Vector2 p0 = LocalToScreen({rect.xMin(), rect.yMin()});
    const Vector2 p1 = LocalToScreen({rect.xMax(), rect.yMin()});
    const Vector2 p2 = LocalToScreen({rect.xMax(), rect.yMax()});
    const Vector2 p3 = LocalToScreen({rect.xMin(), rect.yMax()});
    const float x0 = std::fmin(std::fmin(p0.x, p1.x), std::fmin(p2.x, p3.x));
    const float x1 = std::fmax(std::fmax(p0.x, p1.x), std::fmax(p2.x, p3.x));
    const float y0 = std::fmin(std::fmin(p0.y, p1.y), std::fmin(p2.y, p3.y));
    const float y1 = std::fmax(std::fmax(p0.y, p1.y), std::fmax(p2.y, p3.y));
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

bool UiFrame::ScreenToLocal(Vector2 screen, Vector2& local) const {
    UiMatrix inv;
    if (!toScreen.Inverse(inv)) return false;
    local = inv.MultiplyPoint(screen);
    return true;
}

bool UiFrame::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    if (!ScreenToLocal(screen, local)) return false;
    // Edges inclusive on both sides, so a press on the border of a button still counts.
    return local.x >= rect.xMin() && local.x <= rect.xMax() && local.y >= rect.yMin() &&
           local.y <= rect.yMax();
}

// ---- RectTransform ------------------------------------------------------------------------------

namespace {
// NaN is unequal to everything, itself included, so the setters' equality test alone would let it
// through and it would spread into the frames of all descendants.
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

void RectTransform::SetAnchorMin(Vector2 v) {
    if (!Finite(v) || v == anchorMin_) return;
    anchorMin_ = v;
    ui_detail::MarkUiChanged();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (!Finite(v) || v == anchorMax_) return;
    anchorMax_ = v;
    ui_detail::MarkUiChanged();
}
void RectTransform::SetPivot(Vector2 v) {
    if (!Finite(v) || v == pivot_) return;
    pivot_ = v;
    ui_detail::MarkUiChanged();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (!Finite(v) || v == anchoredPosition_) return;
    anchoredPosition_ = v;
    ui_detail::MarkUiChanged();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (!Finite(v) || v == sizeDelta_) return;
    sizeDelta_ = v;
    ui_detail::MarkUiChanged();
}

// Moves the lower-left corner and leaves the upper-right one in place. With width 100 and pivot
// 0.5, raising the left offset by 10 makes the width 90 and shifts the pivot by 5, so the right
// edge stays put.
void RectTransform::SetOffsetMin(Vector2 v) {
    if (!Finite(v)) return;
    const Vector2 offset = v - offsetMin();
    SetSizeDelta(sizeDelta_ - offset);
    SetAnchoredPosition(anchoredPosition_ + Vector2::Scale(offset, Vector2::one() - pivot_));
}

// The counterpart for the upper-right corner: the pivot takes its own share of the shift, so the
// lower-left corner stays.
void RectTransform::SetOffsetMax(Vector2 v) {
    if (!Finite(v)) return;
    const Vector2 offset = v - offsetMax();
    SetSizeDelta(sizeDelta_ + offset);
    SetAnchoredPosition(anchoredPosition_ + Vector2::Scale(offset, pivot_));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const UiFrame parent = gameObject() != nullptr && gameObject()->transform().parent() != nullptr
                               ? ui_detail::FrameOf(*gameObject()->transform().parent()->gameObject())
                               : UiFrame{};
    const float parentSize = i == 0 ? parent.rect.width : parent.rect.height;
    Vector2 sd = sizeDelta_;
    // The anchors already supply part of the size. In a parent 400 wide with anchors at 0.25 and
    // 0.75 they give 200, so a width of 250 needs a delta of 50.
    sd[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(sd);
}

// The pivot lies at its own fraction between the anchors, plus the anchored position: in a parent
// from 0 to 200 with anchors 0 and 1, pivot 0.5 and position 10, it is at 110.
Vector2 RectTransform::PivotInParent(const Rect& p) const {
    const Vector2 lo{p.x + p.width * anchorMin_.x, p.y + p.height * anchorMin_.y};
    const Vector2 hi{p.x + p.width * anchorMax_.x, p.y + p.height * anchorMax_.y};
    return lo + Vector2::Scale(hi - lo, pivot_) + anchoredPosition_;
}

UiFrame RectTransform::ComputeFrame(const UiFrame& parent) const {
    const Rect& p = parent.rect;
    const Vector2 size{p.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                       p.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    float radians = 0.0f;
    Vector2 scale = Vector2::one();
    if (gameObject() != nullptr) ui_detail::PlanarPose(*gameObject(), radians, scale);
    UiFrame f;
    f.toScreen = parent.toScreen * UiMatrix::TRS(PivotInParent(p), radians, scale);
    // Local zero is the pivot, so rotation and scale turn and grow the element around it. A 100 by
    // 40 element with pivot (0.5, 0) spans x -50 to 50 and y 0 to 40.
    f.rect = Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
    return f;
}

UiFrame RectTransform::frame() const {
    return gameObject() != nullptr ? ui_detail::FrameOf(*gameObject()) : UiFrame{};
}

Vector2 RectTransform::position() const {
    return frame().toScreen.MultiplyPoint(Vector2::zero());
}

void RectTransform::SetPosition(Vector2 screen) {
    if (!Finite(screen) || gameObject() == nullptr) return;
    const Transform* parent = gameObject()->transform().parent();
    const UiFrame pf = parent != nullptr ? ui_detail::FrameOf(*parent->gameObject()) : UiFrame{};
    Vector2 local;
    if (!pf.ScreenToLocal(screen, local)) return;
    // Where the pivot would be with a zero anchored position; the distance from there to the
    // target is the new value.
    const Vector2 current = PivotInParent(pf.rect) - anchoredPosition_;
    SetAnchoredPosition(local - current);
}

Vector2 RectTransform::localPosition() const {
    if (gameObject() == nullptr) return anchoredPosition_;
    const Transform* parent = gameObject()->transform().parent();
    const UiFrame pf = parent != nullptr ? ui_detail::FrameOf(*parent->gameObject()) : UiFrame{};
    return PivotInParent(pf.rect);
}

void RectTransform::SetLocalPosition(Vector2 local) {
    if (!Finite(local)) return;
    SetAnchoredPosition(anchoredPosition_ + (local - localPosition()));
}

// ---- frames of any object ----------------------------------------------------------------------

namespace ui_detail {

void PlanarPose(const GameObject& object, float& radians, Vector2& scale) {
    const Transform& t = object.transform();
    const Vector3 s = t.localScale();
    scale = {s.x, s.y};
    const Quaternion q = t.localRotation();
    // Returns an exact zero for the unrotated case, which TRS tests for to write plain zeros off
    // the diagonal.
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) {
        radians = 0.0f;
        return;
    }
    // Takes the direction of the turned x axis as seen in the plane, so a tilt out of the plane
    // has no angle of its own.
    const Vector3 right = q * Vector3::right();
    radians = std::atan2(right.y, right.x);
}

// An object without a RectTransform passes its parent's frame on unchanged; its own position,
// rotation and scale do not affect the elements below it.
UiFrame ChildFrame(const GameObject& child, const UiFrame& parent) {
    if (const RectTransform* rt = RectTransformOf(child)) return rt->ComputeFrame(parent);
    return parent;
}

namespace {
// Stops at the nearest root canvas, the object's own included; a canvas that is not a root is
// treated like an ordinary element. Nothing is cached, so the cost grows with the depth of the
// hierarchy.
UiFrame FrameThroughParents(const GameObject& object) {
    if (const auto* canvas = ui_kind::First<Canvas>(object, ui_kind::kCanvas);
        canvas != nullptr && canvas->isRootCanvas()) {
        return canvas->rootFrame();
    }
    const Transform* parent = object.transform().parent();
    UiFrame pf;
    if (parent != nullptr) {
        pf = FrameThroughParents(*parent->gameObject());
    } else {
        const Vector2 screen = Canvas::ScreenSize();
        pf.rect = Rect(0.0f, 0.0f, screen.x, screen.y);
    }
    return ChildFrame(object, pf);
}
}  // namespace

UiFrame FrameOf(const GameObject& object) {
    // Pending layout may still move or resize elements along the path, so it runs before any of
    // them is read, and once per query because the recursion goes through the other function.
    EnsureLayout();
    return FrameThroughParents(object);
}

}  // namespace ui_detail

}  // namespace engine
