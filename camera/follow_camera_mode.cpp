/*
 * Places a camera that orbits and follows a target. Each PostUpdate reads the stick into the yaw
 * and pitch angles, picks the point to look at, lets activation or the automatic turn override the
 * angles, and then writes rotation and position. The follow point, the smoothed velocity and the
 * collision distances are shared state: the dead zone and collision steps maintain their part
 * through separate calls, and PostUpdate uses the latest values.
 */
#include "camera/follow_camera_mode.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "camera/camera_collision.h"
#include "camera/config.h"
#include "camera/input_manager.h"
#include "camera/interpolation.h"
#include "camera/math.h"
#include "camera/ring_primitive.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "framework/controls.h"

namespace vc {

namespace {

constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

// The true angle of a rotation in degrees. Small turns must not read as zero: a turn of a few degrees
// per second moves less than a tenth of a degree per frame, and reading that as "no turn" would keep
// knocking the turn speed back to its minimum.
float TurnAngle(Quaternion q) {
    const float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    // The vector part has length sin(half angle) and w is its cosine. The absolute value makes q
    // and -q, which are the same rotation, read alike: 0.5 and -0.866 give 60 degrees.
    return 2.0f * std::atan2(s, std::fabs(q.w)) * Mathf::Rad2Deg;
}

}  // namespace

void FollowCameraMode::OnActivate() {
    if (config) config->SetCameraMode(DefaultConfiguration);
    // While this timer runs, UpdateDir keeps the yaw on the target's forward direction and the
    // pitch on HeldPitch.
    activateTimeout = 1.0f;
    targetVelocity = Vector3::zero();
}

void FollowCameraMode::Reset() { activateTimeout = 1.0f; }

Vector3 FollowCameraMode::TargetPosition() const {
    if (Transform* t = Target.get()) return t->position();
    // Without a target the last follow point stands in, so the camera stays where it was looking.
    return targetPos;
}

void FollowCameraMode::InitFollow() {
    const Vector3 pos = TargetPosition();
    lastTargetPos = pos;
    targetVelocity = Vector3::zero();
    // An existing ring is kept, so calling this again does not create a second one.
    if (dbgRing && !debugRing) {
        GameObject* ring = GameObject::Create("DebugRing");
        auto mesh = std::make_shared<Mesh>();
        RingPrimitive::Generate(*mesh, 3.0f, 3.0f, 0.1f, 50);
        ring->AddComponent<MeshRenderer>(std::move(mesh), Material::Create(Color::red()));
        debugRing = ring;
    }
    // Both filters are rebuilt and given a starting value, so samples from before this call do not
    // carry over.
    targetFilter = PositionFilter(10, 1.0f);
    targetFilter.Reset(pos);
    velocityFilter = PositionFilter(10, 1.0f);
    velocityFilter.Reset(Vector3::zero());
    resetTimeout = 0.0f;
}

float FollowCameraMode::VelocityPitch() const {
    // Math::ToSpherical gives a level view for the zero vector (atan2(0, 0) = 0).
    float yaw = 0.0f, pitch = 0.0f;
    Math::ToSpherical(velocityFilter.GetValue(), yaw, pitch);
    return pitch;
}

Vector3 FollowCameraMode::GetOffsetPos() const {
    Config* cfg = config.get();
    Camera* cam = OrlenCamera.get();
    if (cfg == nullptr || cam == nullptr || !cfg->IsVector3("TargetOffset")) return Vector3::zero();
    const Vector3 o = cfg->GetVector3("TargetOffset");
    const Transform& t = cam->transform();
    // Sideways and forward offsets follow the camera's horizontal heading, while height stays
    // along world up, so pitching the camera does not turn the offset's height into forward
    // movement.
    return Math::VectorXZ(t.forward()) * o.z + Math::VectorXZ(t.right()) * o.x + Vector3::up() * o.y;
}

bool FollowCameraMode::DeadZoneIsZero() const {
    // Reads config without a check, so call it only while config is set.
    return config->GetVector2("DeadZone").SqrMagnitude() <= Mathf::Epsilon;
}

// The rollback part was computed by the latest UpdateDir, so speed lengthens the distance
// requested by the next collision pass.
float FollowCameraMode::WantedDistance() const { return config->GetFloat("Distance") + rollbackDistance; }

void FollowCameraMode::UpdateCollision() {
    Camera* cam = OrlenCamera.get();
    const float dt = Time::deltaTime();
    const float distance = WantedDistance();
    CameraCollision* coll = collision.get();
    if (coll != nullptr && cam != nullptr) {
        coll->ProcessCollision(targetPos + GetOffsetPos(), GetTargetHeadPos(), cam->transform().forward(), distance,
                               collisionTargetDist, collisionDistance);
    } else {
        collisionTargetDist = 1.0f;
        collisionDistance = distance;
    }
    // A zero distance would divide by zero; nothing can be capped then.
    if (distance > 0.0f && collisionTargetDist > collisionDistance / distance) {
        // Pulls the look-at point in at least as far as the camera: with a wanted distance of 5
        // and only 2 free, the fraction is at most 0.4.
        collisionTargetDist = collisionDistance / distance;
    }
    if (coll == nullptr) {
        // Nothing can block the view: the camera stands where it is asked at once.
        targetDistance = collisionDistance;
        currCollisionTargetDist = collisionTargetDist;
        collisionTargetVelocity = 0.0f;
        return;
    }
    // Moving in and moving out have separate speeds, chosen by whether the free distance is
    // shorter than the current one.
    const float k = collisionDistance < targetDistance ? coll->GetClipSpeed() : coll->GetReturnSpeed();
    targetDistance = Interpolation::Lerp(targetDistance, collisionDistance, k);
    // When something blocks the view the camera never stands beyond the free distance (easing in
    // would show the inside of the wall); letting it out again is eased.
    if (collisionDistance < distance) targetDistance = std::min(targetDistance, collisionDistance);
    const float smoothTime = currCollisionTargetDist > collisionTargetDist ? coll->GetTargetClipSpeed()
                                                                           : coll->GetReturnTargetSpeed();
    currCollisionTargetDist = Math::SmoothDamp(currCollisionTargetDist, collisionTargetDist, collisionTargetVelocity,
                                               smoothTime, kNoSpeedLimit, dt);
}

void FollowCameraMode::UpdateDebugRing(Vector2 zone) {
    GameObject* ring = debugRing.get();
    if (!dbgRing || ring == nullptr) return;
    if (auto* renderer = ring->GetComponent<MeshRenderer>(); renderer != nullptr && renderer->mesh) {
        RingPrimitive::Generate(*renderer->mesh, zone.x, zone.y, 0.1f, 50);
    }
    Vector3 forward = Vector3::forward();
    if (Camera* cam = OrlenCamera.get()) {
        const Vector3 flat = Math::VectorXZ(cam->transform().forward());
        // A camera looking straight up or down has no horizontal heading; world forward then keeps
        // LookRotation from receiving a zero vector.
        if (flat.SqrMagnitude() > 0.0f) forward = flat;
    }
    // The ring is built facing down: half a turn about its right axis shows it from above.
    ring->transform().SetPositionAndRotation(targetPos + Vector3::up() * 2.0f,
                                              Quaternion::LookRotation(forward) * Quaternion::Euler(180.0f, 0.0f, 0.0f));
}

// Returns false only when the zone is switched off; true means the zone was handled, even if the
// follow point did not move.
bool FollowCameraMode::UpdateDeadZone() {
    const Vector2 zone = config->GetVector2("DeadZone");
    if (zone.SqrMagnitude() <= Mathf::Epsilon) return false;
    UpdateDebugRing(zone);
    const Vector3 d = targetFilter.GetValue() - targetPos;
    const float length = d.Magnitude();
    // A zero offset has no direction to measure the zone along (it would give NaN).
    if ((length <= zone.x && length <= zone.y) || length <= 1e-6f) return true;
    const Vector3 unit = d / length;
    Vector3 local = unit;
    if (Camera* cam = OrlenCamera.get()) local = cam->transform().InverseTransformDirection(unit);
    const float theta = std::atan2(local.x, local.z);
    const float a = zone.x * std::sin(theta);
    const float b = zone.y * std::cos(theta);
    // The limit depends on the direction relative to the camera. For a zone of (3, 1) it is 3
    // sideways, 1 straight ahead and about 2.24 at 45 degrees.
    const float r = std::sqrt(a * a + b * b);
    if (length <= r) return true;
    // Only the excess is followed: a target 4 units away where the limit is 3 sets a goal 1 unit
    // along the offset, eased by the spring time.
    targetPos = Math::SmoothDamp(targetPos, targetPos + unit * (length - r), springVelocity, config->GetFloat("Spring"),
                                 kNoSpeedLimit, Time::deltaTime());
    return true;
}

void FollowCameraMode::RotateCamera() {
    Camera* cam = OrlenCamera.get();
    const float h = Controls::GetAxis("Horizontal_R");
    const float v = Controls::GetAxis("Vertical_R");
    rotationInput = h * h + v * v > Mathf::Epsilon;
    rotationInputTimeout += Time::deltaTime();
    if (rotationInput) {
        rotationInputTimeout = 0.0f;
        // Manual input drops the automatic turn back to its slowest speed, so it builds up afresh
        // afterwards.
        autoRotSpeed = config->GetFloat("AutoTurnMinSpeed");
    }
    // The angles are taken from the camera's present forward direction before input is added, so
    // changes made to rotX or rotY before this call are lost.
    Math::ToSpherical(cam->transform().forward(), rotX, rotY);
    rotY += v * config->GetFloat("RotationSpeedY");
    rotX += h * config->GetFloat("RotationSpeedX");
    const float pitchMin = config->GetFloat("RotationYMin");
    const float pitchMax = config->GetFloat("RotationYMax");
    // The configured limits have the opposite sign to rotY. With a maximum of 80, a rotY of -1.5
    // gives about 86 degrees and is set back to about -1.396.
    const float p = -rotY * Mathf::Rad2Deg;
    if (p > pitchMax || p < pitchMin) rotY = -(p < pitchMin ? pitchMin : pitchMax) * Mathf::Deg2Rad;
}

void FollowCameraMode::UpdateAutoReset() {
    const float dt = Time::deltaTime();
    resetTimeout -= dt;
    // Input within the last tenth of a second reloads the wait, so the automatic turn begins only
    // after AutoResetTimeout has passed without input.
    if (rotationInputTimeout < 0.1f) resetTimeout = config->GetFloat("AutoResetTimeout");
    if (resetTimeout > 0.0f) {
        autoCameraVelocityTurn = false;
        return;
    }
    resetTimeout = 0.0f;
    const float minSpeed = config->GetFloat("AutoTurnMinSpeed");
    const float speed = targetVelocity.Magnitude() * 3.6f;
    const float whenRotate = config->GetFloat("WhenRotateSpeed");
    float goalX = rotX;
    // Two thresholds prevent flicker: with WhenRotateSpeed at 10, turning starts above 10 and
    // continues until speed falls to a tenth of that, 1.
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
    // Speed grows by a factor per call: from 10, with acceleration 1.1, maximum 90 and 40 degrees
    // left, it becomes 11. Being near the goal does not lower it; only the resets to the minimum
    // do.
    autoRotSpeed = Mathf::Clamp(angle, autoRotSpeed, topSpeed);
    // Limits this frame's step in degrees and stops at q, so the turn cannot overshoot its goal.
    const Quaternion turn = Quaternion::RotateTowards(Quaternion::identity(), q, autoRotSpeed * dt);
    if (TurnAngle(turn) < Mathf::Epsilon) autoRotSpeed = minSpeed;
    Math::ToSpherical(turn * from, rotX, rotY);
}

void FollowCameraMode::UpdateDir() {
    Camera* cam = OrlenCamera.get();
    activateTimeout -= Time::deltaTime();
    if (activateTimeout > 0.0f) {
        if (Transform* t = Target.get()) {
            const Vector3 f = t->forward();
            rotX = std::atan2(f.x, f.z);
        }
        rotY = HeldPitch();
    }
    // Runs after the activation hold, so an automatic turn starts from the held angles, and before
    // the angles are turned into a direction.
    if (config->GetBool("AutoReset")) UpdateAutoReset();
    Vector3 forward;
    Math::ToCartesian(rotX, rotY, forward);
    Transform& camTransform = cam->transform();
    camTransform.SetRotation(Quaternion::LookRotation(forward));
    // The clamp limits the extra to one full Distance: with Distance 4, SpeedRollback 0.05 and
    // speed 10, the extra is 2.
    rollbackDistance = config->GetFloat("Distance") *
                       Mathf::Clamp01(config->GetFloat("SpeedRollback") * velocityFilter.GetValue().Magnitude());
    camTransform.SetPosition(cameraTarget - forward * targetDistance);
}

void FollowCameraMode::PostUpdate() {
    Camera* cam = OrlenCamera.get();
    // RotateCamera and UpdateDir use the camera and config without checking them, so this test
    // must stay ahead of both.
    if (cam == nullptr || !config) return;
    if (::vc::InputManager* input = InputManager.get(); input != nullptr && input->GetInput<bool>(InputType::Reset, false)) {
        // A brief hold is enough to swing the view behind the target: with frames of 0.03 seconds
        // it lasts three frames.
        activateTimeout = 0.1f;
    }
    cam->fieldOfView = config->GetFloat("FOV");
    RotateCamera();
    const Vector3 followPoint = targetPos + GetOffsetPos();
    // A fraction of 1 looks at the follow point; 0.4 moves the look-at point 60 percent of the way
    // to the head. UpdateDir positions the camera from this value, so it must be set first.
    cameraTarget = Vector3::LerpUnclamped(followPoint, GetTargetHeadPos(), Mathf::Clamp01(1.0f - currCollisionTargetDist));
    UpdateDir();
    AfterPlacement();
}

}  // namespace vc
