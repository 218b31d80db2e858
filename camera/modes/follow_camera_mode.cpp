/*
 * Computes the late camera update for fast movers. Each update reads the stick, sets the look
 * point, then settles the direction and places the camera; placement comes last because it needs
 * both the angles and the look point. The derived modes supply targetVelocity, the filter samples
 * and the pitches. Their fixed step picks up the pull-back distance computed here when it asks for
 * collision.
 */
#include "camera/modes/follow_camera_mode.h"

#include <cmath>

#include "camera/config/config.h"
#include "camera/input/input_manager.h"
#include "camera/math.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "framework/controls/controls.h"

namespace vc {

namespace {

// The true angle of a rotation in degrees. Small turns must not read as zero: a turn of a few degrees
// per second moves less than a tenth of a degree per frame, and reading that as "no turn" would keep
// knocking the turn speed back to its minimum.
float TurnAngle(Quaternion q) {
    const float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    // Taking the absolute w gives the shorter turn, since q and -q are the same rotation; atan2
    // stays accurate where an arccosine of a w near 1 would round to zero.
    return 2.0f * std::atan2(s, std::fabs(q.w)) * Mathf::Rad2Deg;
}

}  // namespace

void FollowCameraMode::OnActivate() {
    FollowPointCameraMode::OnActivate();
    targetVelocity = Vector3::zero();
}

void FollowCameraMode::InitFollow() {
    targetVelocity = Vector3::zero();
    InitFollowPoint();
    velocityFilter = PositionFilter(10, 1.0f);
    velocityFilter.Reset(Vector3::zero());
}

float FollowCameraMode::VelocityPitch() const {
    // Math::ToSpherical gives a level view for the zero vector (atan2(0, 0) = 0).
    float yaw = 0.0f, pitch = 0.0f;
    Math::ToSpherical(velocityFilter.GetValue(), yaw, pitch);
    return pitch;
}

bool FollowCameraMode::DeadZoneIsZero() const {
    return FollowPointCameraMode::DeadZoneIsZero(config->GetVector2("DeadZone"));
}

float FollowCameraMode::WantedDistance() const { return config->GetFloat("Distance") + rollbackDistance; }

void FollowCameraMode::RotateCamera() {
    FollowPointCameraMode::RotateCamera(Controls::GetAxis("Horizontal_R"), Controls::GetAxis("Vertical_R"));
    if (rotationInput) autoRotSpeed = config->GetFloat("AutoTurnMinSpeed");
}

void FollowCameraMode::UpdateAutoReset() {
    const float dt = Time::deltaTime();
    resetTimeout -= dt;
    if (rotationInputTimeout < 0.1f) resetTimeout = config->GetFloat("AutoResetTimeout");
    if (resetTimeout > 0.0f) {
        autoCameraVelocityTurn = false;
        return;
    }
    resetTimeout = 0.0f;
    const float minSpeed = config->GetFloat("AutoTurnMinSpeed");
    const float speed = targetVelocity.Magnitude() * 3.6f;
    const float whenRotate = config->GetFloat("WhenRotateSpeed");
    // Without enough speed the yaw goal is the present yaw, so only the pitch is turned back.
    float goalX = rotX;
    // Two thresholds stop flicker: with WhenRotateSpeed 20, the turn starts above 20 km/h and
    // holds until the speed falls to 2.
    if (speed > whenRotate || (autoCameraVelocityTurn && speed > 0.1f * whenRotate)) {
        goalX = std::atan2(targetVelocity.x, targetVelocity.z);
        autoCameraVelocityTurn = true;
    } else {
        autoRotSpeed = minSpeed;
    }
    if (autoCameraVelocityTurn && speed < 0.1f * whenRotate) autoCameraVelocityTurn = false;

    Vector3 from, to;
    Math::ToCartesian(rotX, rotY, from);
    Math::ToCartesian(goalX, GoalPitch(), to);
    const Quaternion q = Quaternion::FromToRotation(from, to);
    const float angle = Quaternion::Angle(Quaternion::identity(), q);
    const float topSpeed = Mathf::Min(autoRotSpeed * config->GetFloat("AutoTurnAcceleration"),
                                      config->GetFloat("AutoTurnMaxSpeed"));
    // The speed grows at most by the acceleration factor per call: from 10, with factor 1.1 and a
    // high maximum, 40 degrees left gives 11, while 5 degrees left keeps it at 10.
    autoRotSpeed = Mathf::Clamp(angle, autoRotSpeed, topSpeed);
    const Quaternion turn = Quaternion::RotateTowards(Quaternion::identity(), q, autoRotSpeed * dt);
    if (TurnAngle(turn) < Mathf::Epsilon) autoRotSpeed = minSpeed;
    Math::ToSpherical(turn * from, rotX, rotY);
}

void FollowCameraMode::UpdateDir() {
    UpdateHeldView(HeldPitch());
    if (config->GetBool("AutoReset")) UpdateAutoReset();
    Vector3 forward;
    Math::ToCartesian(rotX, rotY, forward);
    // The pull-back is capped at one extra Distance: with Distance 5, SpeedRollback 0.01 and a
    // filtered speed of 20 it is 1, so collision is asked for 6.
    rollbackDistance = config->GetFloat("Distance") *
                       Mathf::Clamp01(config->GetFloat("SpeedRollback") * velocityFilter.GetValue().Magnitude());
    PlaceCamera(forward);
}

void FollowCameraMode::PostUpdate() {
    Camera* cam = OrlenCamera.get();
    if (cam == nullptr || !config) return;
    if (::vc::InputManager* input = InputManager.get(); input != nullptr && input->GetInput<bool>(InputType::Reset, false)) {
        activateTimeout = 0.1f;
    }
    cam->fieldOfView = config->GetFloat("FOV");
    RotateCamera();
    UpdateLookPoint();
    UpdateDir();
    AfterPlacement();
}

}  // namespace vc
