#pragma once
// Interpolation: unclamped blend curves (linear and three S-shaped weights) for floats and vectors.
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace vc {

class Interpolation {
public:
    static float Lerp(float a, float b, float t) { return Blend(a, b, t); }

    template <typename T>
    static T LerpS(T a, T b, float t) {
        return Blend(a, b, 3.0f * t * t - 2.0f * t * t * t);
    }
    template <typename T>
    static T LerpS2(T a, T b, float t) {
        return Blend(a, b, t + t * t - t * t * t);
    }
    // Runs backwards: b at t = 0, a at t = 1.
    template <typename T>
    static T LerpS3(T a, T b, float t) {
        return Blend(a, b, (1.0f - t) * (1.0f - t) * (1.0f + t));
    }

private:
    template <typename T>
    static T Blend(T a, T b, float s) {
        return a * (1.0f - s) + b * s;
    }
};

}  // namespace vc
