#pragma once
// Tween: a value moving from one number to another over a time, shaped by an easing curve. The
// owner steps it with the time it wants (the panels use unscaled time, so they animate while the
// game is paused).
namespace engine {

enum class Ease {
    Linear = 0,
    InQuad = 1,
    OutQuad = 2,
    InOutQuad = 3,
    OutCubic = 4,
    InOutCubic = 5,
    OutBack = 6
};

// The curve at t in [0, 1] (clamped); 0 at the start and 1 at the end.
float EaseValue(Ease ease, float t);

class Tween {
public:
    Tween() = default;
    Tween(float from, float to, float duration, Ease ease = Ease::OutCubic) {
        Start(from, to, duration, ease);
    }

    // A duration of 0 or less (or NaN) finishes at once.
    void Start(float from, float to, float duration, Ease ease = Ease::OutCubic);
    // Advances by 'seconds' (negative and NaN count as 0) and returns the value.
    float Step(float seconds);
    float value() const;
    bool finished() const { return elapsed_ >= duration_; }
    float to() const { return to_; }

private:
    float from_ = 0.0f;
    float to_ = 0.0f;
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
    Ease ease_ = Ease::Linear;
};

}  // namespace engine
