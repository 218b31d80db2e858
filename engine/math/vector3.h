/*
 * Provides the 3D value type that rotations, rays and navigation code pass around by value. Static
 * helpers return new vectors, and Normalize, the compound assignments and the writable index
 * modify in place. Projection onto a plane is built on projection onto its normal, and the signed
 * angle on the unsigned one plus a cross product. Vectors without a usable direction give zero
 * from Normalized, Project and Angle instead of NaN.
 */
#pragma once
// 3D vectors in the game's frame: metres, Y up, +Z forward, +X right (left-handed).
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Copies x and y straight across, so a 2D point lands in the upright XY plane and not on the
    // XZ ground. Being explicit, the conversion has to be spelled out by the caller.
    constexpr explicit Vector3(Vector2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}
    // Drops z, so converting there and back keeps a point's depth only if it is passed again.
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Zero for vectors too short to give a direction.
    Vector3 Normalized() const {
        const float m = Magnitude();
        // LookRotation and AngleAxis in the quaternion code test this zero result to fall back to
        // the identity, so it must stay exactly zero.
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    void Normalize() { *this = Normalized(); }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order decides the sign: up crossed with forward gives right, and swapping the two gives
    // left. LookRotation depends on this to build its axes.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) {
        return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.Magnitude();
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        const Vector3 d{target.x - current.x, target.y - current.y, target.z - current.z};
        const float m = d.Magnitude();
        // Within reach the exact target is returned, so a caller may compare with == to see that
        // it has arrived. The zero test also stops 0 / 0 when maxDelta is negative.
        if (m <= maxDelta || m == 0.0f) return target;
        return {current.x + d.x / m * maxDelta, current.y + d.y / m * maxDelta,
                current.z + d.z / m * maxDelta};
    }
    // Critically damped step; see Mathf::SmoothDampVector.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime) {
        return Mathf::SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
    }
    static Vector3 Reflect(Vector3 direction, Vector3 normal) {
        // The normal must have unit length, or the part along it is scaled wrongly. A fall of (1,
        // -1, 0) onto normal (0, 1, 0) comes back as (1, 1, 0).
        const float f = -2.0f * Dot(normal, direction);
        return {normal.x * f + direction.x, normal.y * f + direction.y, normal.z * f + direction.z};
    }
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        const float sq = Dot(onNormal, onNormal);
        // A normal that is too short projects to zero, which makes ProjectOnPlane return its input
        // unchanged.
        if (sq < Mathf::Epsilon) return {};
        // Dividing by the squared length means onNormal need not be a unit vector. For v = (3, 4,
        // 0) and onNormal = (0, 2, 0), d is 8 / 4 = 2 and the projection is (0, 4, 0).
        const float d = Dot(v, onNormal) / sq;
        return {onNormal.x * d, onNormal.y * d, onNormal.z * d};
    }
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        // Subtracting the part along the normal leaves what lies in the plane; (3, 4, 0) against
        // (0, 2, 0) leaves (3, 0, 0).
        const Vector3 p = Project(v, planeNormal);
        return {v.x - p.x, v.y - p.y, v.z - p.z};
    }
    // Unsigned angle in degrees between two directions.
    static float Angle(Vector3 from, Vector3 to) {
        const float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        // With a zero vector there is no angle to measure, so 0 is returned before the division.
        if (denom < 1e-15f) return 0.0f;
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Angle in degrees from 'from' to 'to', signed by the turn around 'axis'.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        const float a = Angle(from, to);
        // Just the side the axis points to matters, not its length. Forward to right around up
        // gives +90, matching positive yaw. If the axis is perpendicular to the cross product, the
        // dot is 0 and the angle stays positive.
        return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        const float sq = v.SqrMagnitude();
        // The square root is taken just for vectors that need shortening; a zero vector never gets
        // here, so m is not zero.
        if (sq > maxLength * maxLength) {
            const float m = std::sqrt(sq);
            return {v.x / m * maxLength, v.y / m * maxLength, v.z / m * maxLength};
        }
        return v;
    }
    static Vector3 Min(Vector3 a, Vector3 b) {
        // Works per component, so the result can mix both inputs: (1, 5, 0) and (2, 3, 0) give (1,
        // 3, 0).
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // Any index other than 0 or 1 selects z, without a range check.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    // Exact comparison.
    constexpr bool operator==(const Vector3&) const = default;
};

constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

}  // namespace engine
