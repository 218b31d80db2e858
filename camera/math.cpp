#include "camera/math.h"

#include <cmath>

namespace vc {

using engine::Quaternion;
using engine::Vector3;

void Math::ToSpherical(Vector3 dir, float& rotX, float& rotY) {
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
    return len > 0.00001f ? flat / len : Vector3::zero();
}

void Math::CorrectRotationUp(Quaternion& rot) {
    rot = Quaternion::LookRotation(rot * Vector3::forward(), Vector3::up());
}

namespace {

// Shared coefficients of one critically damped step.
struct DampStep {
    float omega;
    float e;
    DampStep(float& smoothTime, float deltaTime) {
        smoothTime = smoothTime > 0.0001f ? smoothTime : 0.0001f;
        omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    }
};

}  // namespace

float Math::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                       float deltaTime) {
    const DampStep k(smoothTime, deltaTime);
    const float maxChange = maxSpeed * smoothTime;
    float change = current - target;
    if (change > maxChange) change = maxChange;
    if (change < -maxChange) change = -maxChange;
    const float limitedTarget = current - change;
    const float temp = (currentVelocity + k.omega * change) * deltaTime;
    currentVelocity = (currentVelocity - k.omega * temp) * k.e;
    float output = limitedTarget + (change + temp) * k.e;
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        // Landing on the target leaves no motion; dividing by a zero frame time would give NaN.
        currentVelocity = 0.0f;
    }
    return output;
}

Vector3 Math::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                         float maxSpeed, float deltaTime) {
    const DampStep k(smoothTime, deltaTime);
    const float maxChange = maxSpeed * smoothTime;
    Vector3 change = current - target;
    const float sq = Vector3::Dot(change, change);
    if (sq > maxChange * maxChange) change = change * (maxChange / std::sqrt(sq));
    const Vector3 limitedTarget = current - change;
    const Vector3 temp = (currentVelocity + change * k.omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * k.omega) * k.e;
    Vector3 output = limitedTarget + (change + temp) * k.e;
    if (Vector3::Dot(target - current, output - target) > 0.0f) {
        output = target;
        currentVelocity = Vector3::zero();
    }
    return output;
}

float Math::DeltaAngle(float current, float target) {
    float d = std::fmod(target - current, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float Math::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime, maxSpeed,
                      deltaTime);
}

}  // namespace vc
