#pragma once
// Math: the camera's shared helpers: spherical/flat-plane conversions and roll removal, on top of the
// engine's scalar helpers, whose critically damped smoothing step (scalar, vector and angle forms) every
// camera mode and the camera blend use.
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace vc {

class Math : public engine::Mathf {
public:
    // Yaw rotX = atan2(x, z), elevation rotY positive upward, both in radians.
    static void ToSpherical(engine::Vector3 dir, float& rotX, float& rotY);
    static void ToCartesian(float rotX, float rotY, engine::Vector3& dir);
    // Flattened and normalised; the zero vector for (near) vertical input.
    static engine::Vector3 VectorXZ(engine::Vector3 v);
    // Same viewing direction, no roll.
    static void CorrectRotationUp(engine::Quaternion& rot);

    using engine::Mathf::SmoothDamp;
    static engine::Vector3 SmoothDamp(engine::Vector3 current, engine::Vector3 target,
                                      engine::Vector3& currentVelocity, float smoothTime, float maxSpeed,
                                      float deltaTime) {
        return engine::Vector3::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
    }
};

}  // namespace vc
