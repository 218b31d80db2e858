#pragma once
// AnimationCurve: a response curve of keyed (time, value) points, read by linear interpolation
// between the keys and held flat before the first and after the last. The sticks shape their output
// with one (linear 0..1 by default).
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 for a curve without keys; NaN input reads as the first key.
    float Evaluate(float time) const;

    // Keys are kept sorted by time.
    void AddKey(float time, float value);
    const std::vector<Keyframe>& keys() const { return keys_; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
