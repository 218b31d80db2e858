#pragma once
// ScrollRect: a scroll view. Dragging inside it moves its content (a child of the viewport) along
// the enabled axes, clamped so the content never leaves a gap inside the viewport; content smaller
// than the viewport stays at the viewport's top-left. Give the viewport a RectMask2D to clip.
#include "engine/core/event.h"
#include "engine/core/game_behaviour.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class ScrollRect : public GameBehaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Ref<RectTransform> content;
    // Null: the scroll view's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    // The scroll position after each change, as normalizedPosition.
    Event<Vector2> onValueChanged;

    // 0 to 1 per axis: (0, 0) shows the content's bottom-left, (0, 1) its top-left.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

private:
    const GameObject* ViewportObject() const;
    // The content's and viewport's rectangles in the viewport's units.
    bool Bounds(Rect& view, Rect& contentRect) const;
    // Moves the content so it covers the viewport as far as it can.
    void Clamp();

    Vector2 dragStartLocal_{};
    Vector2 contentStart_{};
    bool dragging_ = false;
};

}  // namespace engine
