/*
 * Keeps a value inside a range and shows it through the anchors of the fill and handle. Pointer
 * input is turned into a 0 to 1 position on the track by MoveToPointer, then passes through
 * SetNormalizedValue and SetValue to Set, which clamps, stores, moves the visuals and notifies, in
 * that order, so a listener already sees the new state.
 */
#include "engine/ui/slider.h"

#include <cmath>
#include <utility>

#include "engine/core/game_object.h"

namespace engine {

Slider::Slider(float minValue, float maxValue, float value) {
    // The range has to be in place first, because Clamp and the NaN fallback below read min_ and
    // max_.
    SetRange(minValue, maxValue);
    value_ = Clamp(std::isnan(value) ? min_ : value);
}

float Slider::Clamp(float v) const {
    // Rounding comes before the limits, so a value rounded past an end is still brought back into
    // the range.
    if (wholeNumbers) v = std::round(v);
    return v < min_ ? min_ : (v > max_ ? max_ : v);
}

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) return;
    const float clamped = Clamp(value);
    if (clamped == value_) return;
    value_ = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetRange(float minValue, float maxValue) {
    if (std::isnan(minValue) || std::isnan(maxValue)) return;
    if (minValue > maxValue) std::swap(minValue, maxValue);
    min_ = minValue;
    max_ = maxValue;
    // Clamps the present value again and tells listeners if it moved: 8 in a range cut to 0 to 5
    // becomes 5.
    SetValue(value_);
}

float Slider::normalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) return;
    SetValue(min_ + (max_ - min_) * Mathf::Clamp01(t));
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    // Only the anchors along the slider's axis change. At t = 0.3 the fill spans 0 to 0.3 with the
    // handle at 0.3; reversed, it spans 0.7 to 1 with the handle at 0.7.
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo = fill->anchorMin();
        Vector2 hi = fill->anchorMax();
        lo[axis] = reversed ? 1.0f - t : 0.0f;
        hi[axis] = reversed ? 1.0f : t;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo = handle->anchorMin();
        Vector2 hi = handle->anchorMax();
        lo[axis] = hi[axis] = reversed ? 1.0f - t : t;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::MoveToPointer(const PointerEventData& e) {
    // The track is the area the handle (or the fill) moves in.
    const RectTransform* ref = handleRect.get() != nullptr ? handleRect.get() : fillRect.get();
    const GameObject* track = gameObject();
    if (ref != nullptr && ref->transform().parent() != nullptr)
        track = ref->transform().parent()->gameObject();
    const UiFrame f = ui_detail::FrameOf(*track);
    Vector2 local;
    if (!f.ScreenToLocal(e.position, local)) return;
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float lo = vertical ? f.rect.yMin() : f.rect.xMin();
    const float size = vertical ? f.rect.height : f.rect.width;
    if (!(size > 0.0f)) return;
    // On a track from -50 to 150 a pointer at 0 gives 50 / 200 = 0.25, or 0.75 when reversed.
    // Pointers beyond the ends stick to them.
    float t = Mathf::Clamp01(((vertical ? local.y : local.x) - lo) / size);
    if (reversed) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The press is counted even when the control is locked, so that the release that follows has a
    // press to cancel.
    Selectable::OnPointerDown(e);
    if (IsInteractable()) MoveToPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) MoveToPointer(e);
}

}  // namespace engine
