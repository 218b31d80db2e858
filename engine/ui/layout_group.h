#pragma once
// Layout groups: place the active children of a UI element in a row (HorizontalLayoutGroup), a
// column (VerticalLayoutGroup) or a grid (GridLayoutGroup), inside the padding, with spacing and a
// child alignment. They run when something they depend on changed, just before a rectangle is
// read (RectTransform::frame and what uses it), a pointer is hit-tested or the UI is drawn; the
// stored values (anchoredPosition, sizeDelta) of their children show the last run. They set the
// children's anchors to the parent's top-left corner, their position and their size.
// A child's preferred size is its text's (ILayoutElement) or else its current size. Changing a
// setting below lays the group out again.
#include <vector>

#include "engine/core/game_behaviour.h"
#include "engine/math/rect.h"
#include "engine/ui/text_anchor.h"
#include "engine/ui/ui_kind.h"
#include "engine/ui/ui_value.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    bool operator==(const RectOffset&) const = default;
};

// What a component can tell a layout group about the size its element wants.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float preferredWidth() const = 0;
    virtual float preferredHeight() const = 0;
};

class LayoutGroup : public GameBehaviour {
public:
    LayoutGroup() { AddKindBits(ui_kind::kLayoutGroup); }
    LayoutGroup(const LayoutGroup&) = default;

    UiValue<RectOffset> padding;
    UiValue<TextAnchor> childAlignment = TextAnchor::UpperLeft;

    // Places the children inside the element's own rectangle (its units, origin at its pivot).
    virtual void ArrangeChildren(const Rect& rect) = 0;

    // The enabled groups, in enabling order.
    static const std::vector<LayoutGroup*>& EnabledGroups();
    void OnEnable() override;
    void OnDisable() override;

protected:
    // The active children that have a RectTransform, in order (kept between calls: no allocation
    // once warm).
    const std::vector<RectTransform*>& CollectChildren();
    // Puts a child at x to the right of and y below the rectangle's top-left corner.
    static void PlaceChild(RectTransform& child, float x, float y, float width, float height);
    // A child's size as its anchors and size delta make it inside 'rect'.
    static Vector2 CurrentSize(const RectTransform& child, const Rect& rect);
    static Vector2 PreferredSize(const RectTransform& child, const Rect& rect);

    std::vector<RectTransform*> children_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    UiValue<float> spacing = 0.0f;
    // Set the children's size along that axis (to the preferred size, or to the full space with
    // force expand); otherwise they keep their own.
    UiValue<bool> childControlWidth = false;
    UiValue<bool> childControlHeight = false;
    // Share the spare room along the row (or column) between the children, or fill the cross axis.
    UiValue<bool> childForceExpandWidth = false;
    UiValue<bool> childForceExpandHeight = false;

protected:
    void Arrange(const Rect& rect, bool vertical);
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void ArrangeChildren(const Rect& rect) override { Arrange(rect, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void ArrangeChildren(const Rect& rect) override { Arrange(rect, true); }
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    UiValue<Vector2> cellSize = Vector2{100.0f, 100.0f};
    UiValue<Vector2> spacing;
    UiValue<Corner> startCorner = Corner::UpperLeft;
    // Fill rows first (Horizontal) or columns first (Vertical).
    UiValue<Axis> startAxis = Axis::Horizontal;
    UiValue<Constraint> constraint = Constraint::Flexible;
    // Columns or rows for the fixed constraints; values below 1 count as 1.
    UiValue<int> constraintCount = 2;

    void ArrangeChildren(const Rect& rect) override;
};

}  // namespace engine
