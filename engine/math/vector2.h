/*
 * Provides a small value type whose arithmetic and static helpers return new vectors, while
 * Normalize, the compound assignments and the writable index change one in place. Lengths are
 * derived from SqrMagnitude, and the clamped Lerp limits t before handing over to LerpUnclamped.
 * Normalized and Angle answer zero for vectors too short to have a direction, whereas plain
 * division does no such check.
 */
#pragma once
// 2D vectors: screen and UI positions, stick input, flat-plane work.
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Zero for vectors too short to give a direction.
    Vector2 Normalized() const {
        const float m = Magnitude();
        // The cutoff keeps a near-zero length from being divided by, so callers can test the
        // result for zero to detect a missing direction.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    void Normalize() { *this = Normalized(); }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}.Magnitude(); }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // t is not limited here: 0 gives a, 1 gives b, and 1.5 lands half the gap beyond b.
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        const Vector2 d{target.x - current.x, target.y - current.y};
        const float m = d.Magnitude();
        // Returning the target itself lets repeated steps arrive exactly instead of hovering
        // around it. The zero test matters for a negative maxDelta, where 0 / 0 would follow. From
        // (0, 0) to (3, 4) with maxDelta 2, m is 5 and the step ends at (1.2, 1.6).
        if (m <= maxDelta || m == 0.0f) return target;
        return {current.x + d.x / m * maxDelta, current.y + d.y / m * maxDelta};
    }
    // Critically damped step; see Mathf::SmoothDampVector.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime) {
        // currentVelocity is passed on by reference, so the caller has to keep the same variable
        // from one step to the next.
        return Mathf::SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
    }
    // Unsigned angle in degrees.
    static float Angle(Vector2 from, Vector2 to) {
        const float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine slightly beyond ±1, where acos returns NaN; the clamp
        // prevents that.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Positive when 'to' lies counter-clockwise of 'from'.
    static float SignedAngle(Vector2 from, Vector2 to) {
        const float a = Angle(from, to);
        // The sign comes from the 2D cross product. Right to up gives 1 and so +90, right to down
        // gives -1 and so -90. Opposite vectors give 0 and stay at +180.
        return from.x * to.y - from.y * to.x < 0.0f ? -a : a;
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        const float sq = v.SqrMagnitude();
        // Comparing squares saves the square root for vectors that are already short enough.
        // maxLength is meant to be non-negative, since squaring loses its sign.
        if (sq > maxLength * maxLength) {
            const float m = std::sqrt(sq);
            return {v.x / m * maxLength, v.y / m * maxLength};
        }
        return v;
    }
    static Vector2 Reflect(Vector2 direction, Vector2 normal) {
        // Expects a unit normal. Direction (1, -1) against normal (0, 1) has dot -1, so f is 2 and
        // the result is (1, 1).
        const float f = -2.0f * Dot(normal, direction);
        return {normal.x * f + direction.x, normal.y * f + direction.y};
    }
    // Rotated 90 degrees counter-clockwise.
    static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // fmin and fmax return the other operand when one is NaN, so a NaN component in one vector
    // does not spread.
    static Vector2 Min(Vector2 a, Vector2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
    // Index 0 is x and any other value selects y; there is no range check.
    float operator[](int i) const { return i == 0 ? x : y; }
    float& operator[](int i) { return i == 0 ? x : y; }
    // Exact comparison: use Approximately-style checks where tolerance matters.
    constexpr bool operator==(const Vector2&) const = default;
};

// Allows the scalar on the left as well, giving the same result as the member operator.
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

}  // namespace engine
