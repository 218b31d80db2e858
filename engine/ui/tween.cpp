/*
 * Computes eased values: Start stores the endpoints and resets the clock, Step adds time, and
 * value() maps the elapsed share through EaseValue.
 */
#include "engine/ui/tween.h"

#include <cmath>

namespace engine {

float EaseValue(Ease ease, float t) {
    // NaN fails both range tests, so it is sent to the end of the curve explicitly.
    t = std::isnan(t) ? 1.0f : (t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // The halves meet: t = 0.5 gives 1 - 2 * 0.25 = 0.5.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            const float u = 1.0f - t;
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        }
        case Ease::OutBack: {
            // A small overshoot that settles on 1.
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.0f;
            const float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

void Tween::Start(float from, float to, float duration, Ease ease) {
    from_ = from;
    to_ = to;
    duration_ = duration > 0.0f ? duration : 0.0f;
    elapsed_ = 0.0f;
    ease_ = ease;
}

float Tween::Step(float seconds) {
    if (seconds > 0.0f && !finished()) elapsed_ += seconds;
    return value();
}

float Tween::value() const {
    // Returning to_ itself gives the exact end value and keeps a zero duration out of the division
    // below.
    if (finished()) return to_;
    return from_ + (to_ - from_) * EaseValue(ease_, elapsed_ / duration_);
}

}  // namespace engine
