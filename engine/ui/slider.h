#pragma once
// Slider: a UI bar with a value inside [minValue, maxValue]; onValueChanged reports each change.
// A press or drag on it moves the value to the pointer along its direction. The fill rectangle
// stretches from the start to the value and the handle sits at the value; both are measured
// against their parent's rectangle (the slider's own when neither is set).
#include "engine/core/event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Slider() = default;
    Slider(float minValue, float maxValue, float value = 0.0f);

    Event<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    // Values are rounded to whole numbers.
    bool wholeNumbers = false;

    float value() const { return value_; }
    // Clamped into the range; NaN is ignored. Listeners hear only real changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // A reversed range is put in order; the value is clamped into the new range.
    void SetRange(float minValue, float maxValue);
    // Where the value lies in the range, 0 to 1 (0 for an empty range).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEnable() override {
        Selectable::OnEnable();
        UpdateVisuals();
    }
    // Also when the fill or handle was set after the slider came alive.
    void Start() override { UpdateVisuals(); }
    // Moves the fill and handle to the value.
    void UpdateVisuals();

private:
    float Clamp(float v) const;
    void Set(float value, bool notify);
    void MoveToPointer(const PointerEventData& eventData);

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace engine
