/*
 * Scrolls by shifting the content's anchored position. Bounds brings viewport and content into
 * viewport units, Clamp works out from them how far the content must move back, and both OnDrag
 * and SetNormalizedPosition go through Clamp before listeners hear the new position. OnDrag moves
 * nothing until OnBeginDrag has stored where pointer and content started.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

const GameObject* ScrollRect::ViewportObject() const {
    if (const RectTransform* v = viewport.get()) return v->gameObject();
    return gameObject();
}

bool ScrollRect::Bounds(Rect& view, Rect& contentRect) const {
    const RectTransform* c = content.get();
    if (c == nullptr) return false;
    const UiFrame viewFrame = ui_detail::FrameOf(*ViewportObject());
    UiMatrix toView;
    // A viewport scaled flat has no inverse map, so there is nothing to measure and the outputs
    // stay untouched.
    if (!viewFrame.toScreen.Inverse(toView)) return false;
    const UiFrame cf = c->frame();
    UiFrame inView;
    // Content units go to the screen and back into viewport units, so ScreenBounds below gives a
    // box in viewport units, not pixels.
    inView.toScreen = toView * cf.toScreen;
    inView.rect = cf.rect;
    view = viewFrame.rect;
    contentRect = inView.ScreenBounds();
    return true;
}

void ScrollRect::Clamp() {
    RectTransform* c = content.get();
    Rect view, cr;
    if (c == nullptr || !Bounds(view, cr)) return;
    Vector2 shift{};
    // With a view from 0 to 100 and content 300 wide, a left edge at 20 shifts by -20 and a right
    // edge at 80 by +20.
    if (cr.width <= view.width)
        shift.x = view.xMin() - cr.xMin();
    else if (cr.xMin() > view.xMin())
        shift.x = view.xMin() - cr.xMin();
    else if (cr.xMax() < view.xMax())
        shift.x = view.xMax() - cr.xMax();
    if (cr.height <= view.height)
        shift.y = view.yMax() - cr.yMax();
    else if (cr.yMax() < view.yMax())
        shift.y = view.yMax() - cr.yMax();
    else if (cr.yMin() > view.yMin())
        shift.y = view.yMin() - cr.yMin();
    if (shift == Vector2::zero()) return;
    // The shift is in viewport units; the content's anchored position is in its parent's, which is
    // the viewport in a normal set-up.
    c->SetAnchoredPosition(c->anchoredPosition() + shift);
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect view, cr;
    if (!Bounds(view, cr)) return {};
    const float spareX = cr.width - view.width;
    const float spareY = cr.height - view.height;
    // A view from 0 to 100 over content 300 wide with its left edge at -50 gives 50 / 200 = 0.25.
    // An axis with nothing to scroll reports where Clamp rests it: left is 0, top is 1.
    return {spareX > 0.0f ? Mathf::Clamp01((view.xMin() - cr.xMin()) / spareX) : 0.0f,
            spareY > 0.0f ? Mathf::Clamp01((view.yMin() - cr.yMin()) / spareY) : 1.0f};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    RectTransform* c = content.get();
    Rect view, cr;
    if (c == nullptr || std::isnan(p.x) || std::isnan(p.y) || !Bounds(view, cr)) return;
    p = {Mathf::Clamp01(p.x), Mathf::Clamp01(p.y)};
    Vector2 shift{};
    if (cr.width > view.width) shift.x = (view.xMin() - p.x * (cr.width - view.width)) - cr.xMin();
    if (cr.height > view.height) shift.y = (view.yMin() - p.y * (cr.height - view.height)) - cr.yMin();
    c->SetAnchoredPosition(c->anchoredPosition() + shift);
    Clamp();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = content.get();
    if (c == nullptr) return;
    if (!ui_detail::FrameOf(*ViewportObject()).ScreenToLocal(e.position, dragStartLocal_)) return;
    contentStart_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.get();
    if (!dragging_ || c == nullptr) return;
    Vector2 local;
    if (!ui_detail::FrameOf(*ViewportObject()).ScreenToLocal(e.position, local)) return;
    // Measured from the start of the drag, not the last event, so overshoot cut off by Clamp must
    // be dragged back before the content moves again.
    const Vector2 moved = local - dragStartLocal_;
    Vector2 next = contentStart_;
    if (horizontal) next.x += moved.x;
    if (vertical) next.y += moved.y;
    const Vector2 before = normalizedPosition();
    c->SetAnchoredPosition(next);
    Clamp();
    const Vector2 after = normalizedPosition();
    if (!(after == before)) onValueChanged.Invoke(after);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

}  // namespace engine
