#pragma once
// Math: the camera's shared helpers: spherical/flat-plane conversions, roll removal and the
// critically damped smoothing step (scalar, vector and angle forms).
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace vc {

class Math {
public:
    // Yaw rotX = atan2(x, z), elevation rotY positive upward, both in radians.
    static void ToSpherical(engine::Vector3 dir, float& rotX, float& rotY);
    static void ToCartesian(float rotX, float rotY, engine::Vector3& dir);
    // Flattened and normalised; the zero vector for (near) vertical input.
    static engine::Vector3 VectorXZ(engine::Vector3 v);
    // Same viewing direction, no roll.
    static void CorrectRotationUp(engine::Quaternion& rot);

    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static engine::Vector3 SmoothDamp(engine::Vector3 current, engine::Vector3 target,
                                      engine::Vector3& currentVelocity, float smoothTime, float maxSpeed,
                                      float deltaTime);
    // Angles in degrees; chases along the shortest way round.
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime);
    // Shortest signed difference target - current in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
};

}  // namespace vc
