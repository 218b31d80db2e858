/*
 * Converts directions to yaw and elevation and back, flattens vectors and removes roll; a round
 * trip keeps the direction but returns unit length.
 */
#include "camera/math.h"

#include <cmath>

namespace vc {

using engine::Quaternion;
using engine::Vector3;

void Math::ToSpherical(Vector3 dir, float& rotX, float& rotY) {
    // Yaw 0 faces +z and grows toward +x, so (1, 0, 0) gives pi/2.
    rotX = std::atan2(dir.x, dir.z);
    rotY = std::atan2(dir.y, std::sqrt(dir.x * dir.x + dir.z * dir.z));
}

void Math::ToCartesian(float rotX, float rotY, Vector3& dir) {
    const float c = std::cos(rotY);
    dir = Vector3(std::sin(rotX) * c, std::sin(rotY), std::cos(rotX) * c);
}

Vector3 Math::VectorXZ(Vector3 v) {
    const Vector3 flat(v.x, 0.0f, v.z);
    const float len = std::sqrt(flat.x * flat.x + flat.z * flat.z);
    // The threshold avoids dividing by a length near zero.
    return len > 0.00001f ? flat / len : Vector3::zero();
}

void Math::CorrectRotationUp(Quaternion& rot) {
    rot = Quaternion::LookRotation(rot * Vector3::forward(), Vector3::up());
}

}  // namespace vc
