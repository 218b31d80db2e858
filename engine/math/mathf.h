#pragma once
// Scalar helpers with the game's conventions: clamped lerps, angle wrapping in degrees, critically
// damped smoothing and a cheap 2D gradient noise.
#include <algorithm>
#include <cmath>
#include <concepts>
#include <type_traits>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1.401298e-45f;
    static constexpr float Infinity = INFINITY;
    static constexpr float NegativeInfinity = -INFINITY;

    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    // Mixed int and float arguments (Clamp(speed, 0, 1)) work in float instead of being ambiguous.
    template <class A, class B, class C>
    requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B> && std::is_arithmetic_v<C> &&
        (!(std::same_as<A, B> && std::same_as<B, C> &&
           (std::same_as<A, float> || std::same_as<A, int>))) static float Clamp(A v, B lo, C hi) {
        return Clamp(static_cast<float>(v), static_cast<float>(lo), static_cast<float>(hi));
    }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    // Zero counts as positive.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float Abs(float v) { return std::fabs(v); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    template <class A, class B>
    requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B> &&
        (!(std::same_as<A, B> && (std::same_as<A, float> || std::same_as<A, int>))) static float Min(A a,
                                                                                                     B b) {
        return Min(static_cast<float>(a), static_cast<float>(b));
    }
    template <class A, class B>
    requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B> &&
        (!(std::same_as<A, B> && (std::same_as<A, float> || std::same_as<A, int>))) static float Max(A a,
                                                                                                     B b) {
        return Max(static_cast<float>(a), static_cast<float>(b));
    }
    static float Sqrt(float v) { return std::sqrt(v); }
    // Results beyond the int range saturate and NaN gives 0 (a plain cast would be undefined).
    static int FloorToInt(float v) { return SaturatedInt(std::floor(v)); }
    static int CeilToInt(float v) { return SaturatedInt(std::ceil(v)); }
    // Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static int RoundToInt(float v) { return SaturatedInt(std::nearbyint(v)); }
    static int SaturatedInt(double v) {
        if (!(v == v)) return 0;
        if (v >= 2147483647.0) return 2147483647;
        if (v <= -2147483648.0) return -2147483647 - 1;
        return static_cast<int>(v);
    }
    // Equal within a relative tolerance of 1e-6 (and an absolute one near zero).
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    // t wrapped into [0, length). A length of 0 gives 0 rather than NaN.
    static float Repeat(float t, float length) {
        if (!(length > 0.0f)) return 0.0f;
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // Goes 0 -> length -> 0 as t grows.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Hermite ease between from and to, t clamped.
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Shortest signed difference from current to target in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float d = Repeat(target - current, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        return d;
    }
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float d = DeltaAngle(current, target);
        if (-maxDelta < d && d < maxDelta) return target;
        return MoveTowards(current, current + d, maxDelta);
    }

    // The coefficients of one critically damped step, shared by the scalar and vector forms. A smoothing
    // time below 0.0001 s (or NaN, from a broken tuning value) acts as 0.0001 s.
    struct DampStep {
        float smoothTime;
        float omega;
        float e;
        static DampStep For(float smoothTime, float deltaTime) {
            smoothTime = smoothTime > 0.0001f ? smoothTime : 0.0001f;
            const float omega = 2.0f / smoothTime;
            const float x = omega * deltaTime;
            return {smoothTime, omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
        }
    };

    // One critically damped step toward target; currentVelocity is the caller's state. A smoothing time
    // of 0 acts as 0.0001 s. The result never passes the target.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    // The same with the frame's Time::deltaTime().
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed = Infinity);
    // The vector form (Vector2, Vector3): the speed limit applies to the length of the change and the
    // overshoot test to the whole vector. Landing on the target stops there with no velocity, so a zero
    // frame time never divides by zero.
    template <class V>
    static V SmoothDampVector(V current, V target, V& currentVelocity, float smoothTime, float maxSpeed,
                              float deltaTime) {
        const DampStep k = DampStep::For(smoothTime, deltaTime);
        const V change = V::ClampMagnitude(current - target, maxSpeed * k.smoothTime);
        const V temp = (currentVelocity + change * k.omega) * deltaTime;
        currentVelocity = (currentVelocity - temp * k.omega) * k.e;
        V output = (current - change) + (change + temp) * k.e;
        if (V::Dot(target - current, output - target) > 0.0f) {
            output = target;
            currentVelocity = V{};
        }
        return output;
    }
    // SmoothDamp on angles in degrees, along the shorter way round.
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed = Infinity);

    // Smooth 2D gradient noise in [0, 1], the same for the same input on every run.
    static float PerlinNoise(float x, float y);
};

}  // namespace engine
