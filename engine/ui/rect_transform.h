#pragma once
// RectTransform: the 2D layout of a UI element: anchors, pivot, anchored position and size delta,
// and the element's rectangle worked out from its parent's. The game object's Transform stays the 3D
// one; its local scale (x, y) and its rotation about z apply to the element around its pivot.
// Screen positions are pixels with the origin at the bottom-left, y up.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/ui_kind.h"
#include "engine/ui/ui_value.h"

namespace engine {

class GameObject;

// A 2D affine map: p -> (a*x + c*y + tx, b*x + d*y + ty).
struct UiMatrix {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static UiMatrix TRS(Vector2 translation, float radians, Vector2 scale);
    Vector2 MultiplyPoint(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 MultiplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // This map applied after o.
    UiMatrix operator*(const UiMatrix& o) const;
    // False (out untouched) for a map that squashes everything flat (a zero scale).
    bool Inverse(UiMatrix& out) const;
    bool IsAxisAligned() const { return b == 0.0f && c == 0.0f; }
};

// Where an element sits: its rectangle in its own units (origin at the pivot) and the map from
// those units to screen pixels.
struct UiFrame {
    UiMatrix toScreen;
    Rect rect;

    Vector2 LocalToScreen(Vector2 local) const { return toScreen.MultiplyPoint(local); }
    // The screen-space box around the rectangle (exact for unrotated elements).
    Rect ScreenBounds() const;
    // False when the element has no area on screen.
    bool ScreenToLocal(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;
};

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() { AddKindBits(ui_kind::kRectTransform); }
    RectTransform(const RectTransform&) = default;

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max) {
        SetAnchorMin(min);
        SetAnchorMax(max);
    }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    // The pivot's offset from the anchors' reference point, in canvas units.
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v);
    // The size beyond the distance between the anchors, in canvas units.
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const {
        return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
    }
    void SetOffsetMax(Vector2 v);
    // Keeps the anchors and makes the element 'size' wide (or high).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Computed now through the parent chain, after the layout groups have placed what changed.
    UiFrame frame() const;
    // The rectangle in the element's own units, origin at the pivot.
    Rect rect() const { return frame().rect; }
    // The screen-space box around the element, in pixels.
    Rect screenRect() const { return frame().ScreenBounds(); }
    // The pivot on screen.
    Vector2 position() const;
    // Moves the element so its pivot lands on the screen point (changes anchoredPosition).
    void SetPosition(Vector2 screen);
    // The pivot relative to the parent's pivot, in the parent's units.
    Vector2 localPosition() const;
    void SetLocalPosition(Vector2 local);
    bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const {
        return frame().ScreenToLocal(screen, local);
    }

    // The element's frame inside a parent frame (used by the canvas walks).
    UiFrame ComputeFrame(const UiFrame& parent) const;

private:
    Vector2 PivotInParent(const Rect& parentRect) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

namespace ui_detail {
// The object's RectTransform, or null.
inline RectTransform* RectTransformOf(const GameObject& object) {
    return ui_kind::First<RectTransform>(object, ui_kind::kRectTransform);
}

// Runs the layout groups when anything they depend on changed since they last ran (canvas.cpp).
void EnsureLayout();

// The frame of any object: a root canvas gives the screen in canvas units, an object without a
// RectTransform takes its parent's frame, an object outside every canvas sits on the raw screen.
UiFrame FrameOf(const GameObject& object);
// The child's frame inside the parent's (the parent's when the child has no RectTransform).
UiFrame ChildFrame(const GameObject& child, const UiFrame& parent);
// The z rotation (radians) and xy scale the 3D Transform gives a UI element.
void PlanarPose(const GameObject& object, float& radians, Vector2& scale);
}  // namespace ui_detail

}  // namespace engine
