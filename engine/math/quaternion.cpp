/*
 * Builds rotations from angles, axes and directions, blends them, and reads Euler angles back.
 * Input vectors are normalised first, and input that gives no direction ends in the identity.
 * LookRotation works out three perpendicular axes and hands them to FromBasis, while Euler chains
 * three AngleAxis turns in the order that EulerAngles later undoes. The blending functions flip
 * one input when the dot product is negative, because q and -q are the same rotation and the flip
 * picks the shorter way round.
 */
#include "engine/math/quaternion.h"

#include <cmath>

namespace engine {
namespace {

// fmod keeps the sign of its input, so -30 stays -30 and becomes 330. A tiny negative such as
// -1e-9 rounds to exactly 360 when 360 is added, and the last test turns that into 0 so the result
// stays below 360.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

// Quaternion from an orthonormal basis given as the columns of a rotation matrix.
Quaternion FromBasis(Vector3 c0, Vector3 c1, Vector3 c2) {
    const float m00 = c0.x, m10 = c0.y, m20 = c0.z;
    const float m01 = c1.x, m11 = c1.y, m21 = c1.z;
    const float m02 = c2.x, m12 = c2.y, m22 = c2.z;
    Quaternion q;
    const float trace = m00 + m11 + m22;
    // Each branch divides by four times a component known to be large, so the divisor stays away
    // from zero. For the identity the trace is 3, s is 4 and w is 1. For a half turn about Y the
    // trace is -1 and m11 is largest, so s is 4 and y is 1.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    // Normalized gives zero for a very short axis; without this exit the result would be (0, 0, 0,
    // cos(half)), which is not a unit quaternion.
    if (n.SqrMagnitude() == 0.0f) return identity();
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    const Quaternion qx = AngleAxis(ex, Vector3::right());
    const Quaternion qy = AngleAxis(ey, Vector3::up());
    const Quaternion qz = AngleAxis(ez, Vector3::forward());
    // The rightmost factor acts first. EulerAngles assumes this same order, so the two must change
    // together.
    return qy * qx * qz;
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.SqrMagnitude() < 1e-12f) {
        // Forward parallel to up: keep world right as right when possible, so looking straight up or
        // down reads as a pure pitch instead of a half turn.
        r = Vector3::ProjectOnPlane(Vector3::right(), f);
        // When forward itself runs along world X, nothing of right is left on the plane, so world
        // forward supplies the direction.
        if (r.SqrMagnitude() < 1e-6f) r = Vector3::ProjectOnPlane(Vector3::forward(), f);
    }
    r = r.Normalized();
    // f and r are perpendicular unit vectors, so u needs no normalising. The operand order
    // matters: +Z crossed with +X gives +Y.
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity();
    // For opposite directions the cross product and 1 + d both vanish, so a half turn about some
    // axis perpendicular to a is used. World up steps in when a lies along X.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // This vector is the wanted quaternion scaled by twice the cosine of the half angle, so
    // normalising is enough. At 90 degrees c has length 1 and w is 1, and both become 0.7071.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
    // The dot product is the cosine of half the angle, hence the doubling. Angles below roughly
    // 0.16 degrees read as exactly 0, which RotateTowards tests for.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Close to 1 the sine below nears zero, so nearly equal rotations are blended linearly and
    // renormalised.
    if (d > 0.9995f) {
        return Normalize(
            {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    // The weights are 1 and 0 at t = 0, and 0 and 1 at t = 1; a t outside that range carries on
    // past the ends.
    const float wa = std::sin((1.0f - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize(
        {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Also keeps the division below from dividing by zero.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; the cap at 1 prevents overshooting.
    return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const float m = std::sqrt(Dot(q, q));
    if (m < 1e-12f) return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

Vector3 Quaternion::EulerAngles() const {
    // Rotation matrix entries needed for R = Ry * Rx * Rz.
    const float xx = x * x, yy = y * y, zz = z * z;
    const float xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y, wz = w * z;
    const float r02 = 2.0f * (xz + wy);
    const float r10 = 2.0f * (xy + wz);
    const float r11 = 1.0f - 2.0f * (xx + zz);
    const float r12 = 2.0f * (yz - wx);
    const float r22 = 1.0f - 2.0f * (xx + yy);
    const float r00 = 1.0f - 2.0f * (yy + zz);
    const float r20 = 2.0f * (xz - wy);
    float ex, ey, ez;
    // r12 is minus the sine of the pitch. Near ±1 the cosine of the pitch vanishes, and both
    // arguments of each atan2 would shrink to rounding noise.
    if (std::fabs(r12) < 0.999999f) {
        ex = std::asin(-r12);
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        // Looking straight up or down: roll folds into yaw, roll reads as 0.
        ex = r12 < 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        // With roll taken as 0, r00 is the cosine of the yaw and r20 is minus its sine.
        ey = std::atan2(-r20, r00);
        ez = 0.0f;
    }
    return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    const Vector3 q{x, y, z};
    // The formula holds for unit quaternions; other lengths would distort the vector as well as
    // turn it.
    const Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

}  // namespace engine
