#include "engine/ui/slider.h"

#include <cmath>
#include <utility>

namespace engine {

Slider::Slider(float minValue, float maxValue, float value) {
    SetRange(minValue, maxValue);
    value_ = Clamp(std::isnan(value) ? min_ : value);
}

void Slider::SetValue(float value) {
    if (std::isnan(value)) return;
    const float clamped = Clamp(value);
    if (clamped == value_) return;
    value_ = clamped;
    onValueChanged.Invoke(value_);
}

void Slider::SetRange(float minValue, float maxValue) {
    if (std::isnan(minValue) || std::isnan(maxValue)) return;
    if (minValue > maxValue) std::swap(minValue, maxValue);
    min_ = minValue;
    max_ = maxValue;
    SetValue(value_);
}

float Slider::normalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

}  // namespace engine
