#pragma once
// Slider: a UI bar with a value inside [minValue, maxValue]; onValueChanged reports each change.
#include "engine/core/event.h"
#include "engine/core/mono_behaviour.h"

namespace engine {

class Slider : public MonoBehaviour {
public:
    Slider() = default;
    Slider(float minValue, float maxValue, float value = 0.0f);

    Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamped into the range; NaN is ignored. Listeners hear only real changes.
    void SetValue(float value);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // A reversed range is put in order; the value is clamped into the new range.
    void SetRange(float minValue, float maxValue);
    // Where the value lies in the range, 0 to 1 (0 for an empty range).
    float normalizedValue() const;

private:
    float Clamp(float v) const { return v < min_ ? min_ : (v > max_ ? max_ : v); }

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace engine
