/*
 * Orbits a camera around a smoothed follow point, in two stages. The physics step filters the
 * target's position, works out how far the camera may stand from it, then moves targetPos by
 * spring or dead zone. PostUpdate turns input and movement into the angles rotX and rotY, and from
 * them, targetPos and the collision results it sets the camera's rotation and position. The
 * helpers share this state through members and rely on PostUpdate or FixedStepUpdate having
 * checked the config, camera and input for them.
 */
#include "camera/third_person_camera_mode_big.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <variant>

#include "camera/camera_collision.h"
#include "camera/config.h"
#include "camera/input_manager.h"
#include "camera/interpolation.h"
#include "camera/math.h"
#include "camera/ring_primitive.h"
#include "camera/third_person_config_big.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "weapons/target_manager.h"

namespace vc {

namespace {

// The collision table's own defaults, used while the rig has no collision service.
constexpr float kClipSpeed = 0.05f;
constexpr float kReturnSpeed = 0.4f;
constexpr float kTargetClipSpeed = 0.1f;
constexpr float kReturnTargetSpeed = 0.1f;

constexpr float kRingThickness = 0.1f;
constexpr int kRingSegments = 50;
constexpr float kRingHeight = 2.0f;

// Shortest signed difference b - a of two angles in radians.
float AngleDifference(float a, float b) {
    // fmod leaves a value between -2 pi and 2 pi, so one correction by a full turn is enough: a =
    // 3, b = -3 gives -6, then about 0.28.
    float d = std::fmod(b - a, 2.0f * Mathf::PI);
    if (d > Mathf::PI) d -= 2.0f * Mathf::PI;
    if (d < -Mathf::PI) d += 2.0f * Mathf::PI;
    return d;
}

// Null both for an invalid record and for one holding another type, so callers handle a single
// case. The pointer refers to the manager's own record, not to a copy.
const Vector2* ValidVector(const ::vc::InputManager& input, InputType type) {
    const Input& record = input.inputs[static_cast<std::size_t>(type)];
    if (!record.Valid) return nullptr;
    return std::get_if<Vector2>(&record.Value);
}

bool ValidTrue(const ::vc::InputManager& input, InputType type) {
    const Input& record = input.inputs[static_cast<std::size_t>(type)];
    if (!record.Valid) return false;
    const bool* value = std::get_if<bool>(&record.Value);
    return value != nullptr && *value;
}

}  // namespace

Vector3 ThirdPersonCameraModeBIG::TargetPosition() const {
    const Transform* target = Target.get();
    // With the target gone the follow point stands in for it, so the camera stays where it is.
    return target != nullptr ? target->position() : targetPos;
}

Vector3 ThirdPersonCameraModeBIG::TargetForward() const {
    const Transform* target = Target.get();
    return target != nullptr ? target->forward() : Vector3::forward();
}

bool ThirdPersonCameraModeBIG::DeadZoneIsZero(Vector2 zone) const {
    return zone.SqrMagnitude() <= Mathf::Epsilon;
}

void ThirdPersonCameraModeBIG::Init() {
    CameraMode::Init();
    const Vector3 targetPosition = TargetPosition();
    if (LerpFromLastPos) targetPos = targetPosition;
    if (Camera* cam = OrlenCamera.get()) cam->transform().LookAt(cameraTarget);
    config = GetComponent<ThirdPersonConfigBIG>();
    lastTargetPos = targetPosition;
    targetVelocity = 0.0f;
    // The ring is made once; a later Init finds it through debugRing and only switches it on or
    // off.
    if (dbgRing && debugRing.get() == nullptr) {
        GameObject* ring = GameObject::Create("DebugRing");
        auto mesh = std::make_shared<Mesh>();
        RingPrimitive::Generate(*mesh, 3.0f, 3.0f, kRingThickness, kRingSegments);
        ring->AddComponent<MeshRenderer>(mesh, Material::Create(Color::red()));
        ring->transform().SetRotation(Quaternion::Euler(180.0f, 0.0f, 0.0f));
        debugRing = ring;
    }
    if (GameObject* ring = debugRing.get()) ring->SetActive(dbgRing);
    // A weight coefficient of 1 makes the filter a plain mean, here of the newest nine of its ten
    // samples. Reset fills them all with the target's position, so the first readings are not
    // dragged toward the origin.
    targetFilter = PositionFilter(10, 1.0f);
    targetFilter.Reset(targetPosition);
    resetTimeout = 0.0f;
}

void ThirdPersonCameraModeBIG::OnActivate() {
    if (Config* cfg = config.get()) cfg->SetCameraMode(DefaultConfiguration);
    targetVelocity = 0.0f;
    // For about a second UpdateDir holds the view behind the target at the default pitch,
    // overriding input.
    activateTimeout = 1.0f;
}

void ThirdPersonCameraModeBIG::Reset() { activateTimeout = 1.0f; }

void ThirdPersonCameraModeBIG::GameUpdate() {
    CameraMode::GameUpdate();
    const Config* cfg = config.get();
    if (cfg == nullptr) return;
    // With neither spring nor dead zone there is nothing to smooth, so the follow point takes the
    // filtered position each frame instead of only in the physics step.
    if (cfg->GetFloat("Spring") <= 0.0f && DeadZoneIsZero(cfg->GetVector2("DeadZone"))) {
        targetPos = targetFilter.GetValue();
    }
}

void ThirdPersonCameraModeBIG::FixedStepUpdate() {
    // Sampled before the config check, so the filter keeps up with the target even while there is
    // no config.
    targetFilter.AddSample(TargetPosition());
    const Config* cfg = config.get();
    if (cfg == nullptr) return;
    // Runs before targetPos moves, so the collision is tested from the follow point of the
    // previous step.
    UpdateCollision();
    const Vector2 zone = cfg->GetVector2("DeadZone");
    if (!DeadZoneIsZero(zone)) {
        UpdateDeadZone(zone);
    } else {
        targetPos = Math::SmoothDamp(targetPos, targetFilter.GetValue(), springVelocity, cfg->GetFloat("Spring"),
                                     Mathf::Infinity, Time::deltaTime());
    }
}

void ThirdPersonCameraModeBIG::UpdateDeadZone(Vector2 zone) {
    if (dbgRing) UpdateDebugRing(zone);
    const Vector3 d = targetFilter.GetValue() - targetPos;
    const float length = d.Magnitude();
    // A point on the follow point has no direction to trail in (and a zone given negative would
    // otherwise divide by zero here).
    if (length <= 1e-5f) return;
    // The limit r below lies between the two radii, so a length under both is inside in every
    // direction and needs no trigonometry.
    if (length <= zone.x && length <= zone.y) return;
    const Vector3 n = d / length;
    const Camera* cam = OrlenCamera.get();
    // The direction is taken in the camera's frame, so the zone turns with the view: x is its
    // sideways radius, y its forward one.
    const Vector3 local = cam != nullptr ? cam->transform().InverseTransformDirection(n) : n;
    const float theta = std::atan2(local.x, local.z);
    const float sx = zone.x * std::sin(theta);
    const float cy = zone.y * std::cos(theta);
    // Mixes the radii by direction: a zone of (2, 1) allows 1 straight ahead, 2 to the side and
    // about 1.58 at 45 degrees.
    const float r = std::sqrt(sx * sx + cy * cy);
    if (length <= r) return;
    // The goal leaves the target exactly on the limit: at length 3 and r = 2 the follow point
    // heads 1 along n, not all the way.
    targetPos = Math::SmoothDamp(targetPos, targetPos + n * (length - r), springVelocity, config->GetFloat("Spring"),
                                 Mathf::Infinity, Time::deltaTime());
}

void ThirdPersonCameraModeBIG::UpdateDebugRing(Vector2 zone) {
    GameObject* ring = debugRing.get();
    if (ring == nullptr) return;
    if (MeshRenderer* renderer = ring->GetComponent<MeshRenderer>(); renderer != nullptr && renderer->mesh) {
        RingPrimitive::Generate(*renderer->mesh, zone.x, zone.y, kRingThickness, kRingSegments);
    }
    const Camera* cam = OrlenCamera.get();
    Vector3 forward = cam != nullptr ? Math::VectorXZ(cam->transform().forward()) : Vector3::zero();
    // Without a camera the forward is zero and gives LookRotation no direction, so world forward
    // replaces it.
    if (forward.SqrMagnitude() <= Mathf::Epsilon) forward = Vector3::forward();
    ring->transform().SetPosition(targetPos + Vector3::up() * kRingHeight);
    ring->transform().SetRotation(Quaternion::LookRotation(forward) * Quaternion::Euler(180.0f, 0.0f, 0.0f));
}

Vector3 ThirdPersonCameraModeBIG::GetOffsetPos() const {
    const Config* cfg = config.get();
    const Camera* cam = OrlenCamera.get();
    if (cfg == nullptr || cam == nullptr || !cfg->IsVector3("TargetOffset")) return Vector3::zero();
    const Vector3 o = cfg->GetVector3("TargetOffset");
    const Vector3 f = Math::VectorXZ(cam->transform().forward());
    const Vector3 rt = Math::VectorXZ(cam->transform().right());
    // Height goes along world up, so the camera's pitch does not change it.
    return f * o.z + rt * o.x + Vector3::up() * o.y;
}

// Reads the config without a check; FixedStepUpdate calls it only once the config is found.
void ThirdPersonCameraModeBIG::UpdateCollision() {
    const Config* cfg = config.get();
    const float distance = cfg->GetFloat("Distance");
    CameraCollision* coll = collision.get();
    const Camera* cam = OrlenCamera.get();
    if (coll != nullptr && cam != nullptr) {
        coll->ProcessCollision(targetPos + GetOffsetPos(), GetTargetHeadPos(), cam->transform().forward(), distance,
                               collisionTargetDist, collisionDistance);
    } else {
        collisionTargetDist = 1.0f;
        collisionDistance = distance;
    }
    // A zero wanted distance leaves no ratio to limit the fraction by.
    if (distance > 1e-5f && collisionTargetDist > collisionDistance / distance) {
        // With a wanted distance of 4 and only 2 free, the fraction is held to 0.5, so the look
        // point moves at least halfway to the head once the smoothing below settles.
        collisionTargetDist = collisionDistance / distance;
    }
    // A share of the remaining gap per physics step, not a speed in metres: 0.4 closes 40 percent
    // each step. Moving in and letting out have separate values.
    float k;
    if (collisionDistance < targetDistance) {
        k = coll != nullptr ? coll->GetClipSpeed() : kClipSpeed;
    } else {
        k = coll != nullptr ? coll->GetReturnSpeed() : kReturnSpeed;
    }
    targetDistance = Interpolation::Lerp(targetDistance, collisionDistance, k);
    // When something blocks the view, easing in would leave the camera inside or behind it for a
    // second: the camera never stands beyond the free distance then; letting it out again is eased.
    if (collisionDistance < distance) targetDistance = std::min(targetDistance, collisionDistance);
    float smoothTime;
    if (currCollisionTargetDist > collisionTargetDist) {
        smoothTime = coll != nullptr ? coll->GetTargetClipSpeed() : kTargetClipSpeed;
    } else {
        smoothTime = coll != nullptr ? coll->GetReturnTargetSpeed() : kReturnTargetSpeed;
    }
    currCollisionTargetDist = Math::SmoothDamp(currCollisionTargetDist, collisionTargetDist, collisionTargetVelocity,
                                               smoothTime, Mathf::Infinity, Time::deltaTime());
}

void ThirdPersonCameraModeBIG::PostUpdate() {
    const ::vc::InputManager* input = InputManager.get();
    // Disabled input freezes the whole camera, since the placing below is skipped too.
    if (disableInput || input == nullptr) return;
    const Config* cfg = config.get();
    Camera* cam = OrlenCamera.get();
    if (cfg == nullptr || cam == nullptr) return;

    // Holds the home view for about a tenth of a second, which is enough to snap behind the
    // target.
    if (input->GetInput<bool>(InputType::Reset, false)) activateTimeout = 0.1f;
    cam->fieldOfView = cfg->GetFloat("FOV");
    if (const Vector2* rotate = ValidVector(*input, InputType::Rotate)) RotateCamera(rotate->x, rotate->y);
    // The order matters: UpdateFollow sets the targetVelocity that UpdateYRotation reads, and must
    // come before UpdateDir overwrites lastTargetPos. UpdateAutoAim comes last because it turns
    // the camera that UpdateDir has just placed.
    UpdateFollow();
    // A fraction of 1 looks at the follow point; 0.3 moves the look point 70 percent of the way to
    // the head.
    const float pull = Mathf::Clamp(1.0f - currCollisionTargetDist, 0.0f, 1.0f);
    cameraTarget = Vector3::Lerp(targetPos + GetOffsetPos(), GetTargetHeadPos(), pull);
    UpdateYRotation();
    UpdateDir();
    UpdateAutoAim();
}

void ThirdPersonCameraModeBIG::RotateCamera(float x, float y) {
    const Config* cfg = config.get();
    rotationInput = x * x + y * y > Mathf::Epsilon;
    // A valid but zero rotate input must still reach this line: the time since the last rotation
    // grows only here.
    rotationInputTimeout += Time::deltaTime();
    if (rotationInput) {
        rotationInputTimeout = 0.0f;
        hasRotated = true;
    }
    // The angles are read back from the actual view, so turns made by UpdateAutoReset and
    // UpdateAutoAim, which leave rotX and rotY alone, carry on from there instead of being undone.
    Math::ToSpherical(OrlenCamera->transform().forward(), rotX, rotY);
    rotY += y * cfg->GetFloat("RotationSpeedY");
    rotX += x * cfg->GetFloat("RotationSpeedX");
    // The config's pitch is in degrees with the opposite sign to rotY. With limits -30 to 60, rotY
    // = -1.2 gives p = 68.8, so rotY becomes -1.047.
    const float p = -rotY * Mathf::Rad2Deg;
    const float yMin = cfg->GetFloat("RotationYMin");
    const float yMax = cfg->GetFloat("RotationYMax");
    if (p > yMax || p < yMin) rotY = -(p < yMin ? yMin : yMax) * Mathf::Deg2Rad;
}

void ThirdPersonCameraModeBIG::UpdateFollow() {
    const float dt = Time::deltaTime();
    const float dx = targetPos.x - lastTargetPos.x;
    const float dz = targetPos.z - lastTargetPos.z;
    // A teleport counts as at most 5 m in one frame.
    const float step = std::fmin(std::sqrt(dx * dx + dz * dz), 5.0f);
    targetVelocity = dt > Mathf::Epsilon ? step / dt : 0.0f;
    if (const Vector2* move = ValidVector(*InputManager, InputType::Move)) {
        const float len = move->Magnitude();
        const Vector2 m = len > 1e-5f ? *move / len : Vector2::zero();
        // The sine makes sideways movement turn the yaw most and straight movement not at all. At
        // 5 m/s with FollowCoef 1, full sideways input turns 1 radian per second, once a second
        // has passed without rotation.
        rotX += Mathf::Clamp(rotationInputTimeout, 0.0f, 1.0f) * targetVelocity * config->GetFloat("FollowCoef") *
                std::sin(std::atan2(m.x, m.y)) * dt * 0.2f;
    }
}

void ThirdPersonCameraModeBIG::UpdateYRotation() {
    if (rotationInput || targetVelocity <= 0.1f) return;
    const float p = -rotY * Mathf::Rad2Deg;
    // The share of the pitch gap closed this frame: 5 m/s, a setting of 0.2 and a 0.02 s frame
    // give 0.02, so a gap of 20 degrees shrinks by 0.4.
    const float speed = Mathf::Clamp(targetVelocity * config->GetFloat("AutoYRotation") * Time::deltaTime(), 0.0f, 1.0f);
    const float t = Mathf::Clamp(Mathf::Clamp(rotationInputTimeout, 0.0f, 1.0f) * speed, 0.0f, 1.0f);
    rotY = -(p + (config->GetFloat("DefaultYRotation") - p) * t) * Mathf::Deg2Rad;
}

void ThirdPersonCameraModeBIG::UpdateDir() {
    const float dt = Time::deltaTime();
    activateTimeout -= dt;
    if (activateTimeout > 0.0f) {
        const Vector3 f = TargetForward();
        rotY = -config->GetFloat("DefaultYRotation") * Mathf::Deg2Rad;
        rotX = std::atan2(f.x, f.z);
    }
    Vector3 dir;
    Math::ToCartesian(rotX, rotY, dir);
    if (AutoReset) UpdateAutoReset(dir);
    Transform& cam = OrlenCamera->transform();
    cam.SetRotation(Quaternion::LookRotation(dir));
    // Uses the forward just set, so the rotation has to be assigned first.
    cam.SetPosition(cameraTarget - cam.forward() * targetDistance);
    lastTargetPos = targetPos;
}

void ThirdPersonCameraModeBIG::UpdateAutoReset(Vector3& dir) {
    const float dt = Time::deltaTime();
    resetTimeout -= dt;
    if (rotationInputTimeout < 0.1f) resetTimeout = AutoResetTimeout;
    // With AutoResetTimeout at 1 the swing starts about 1.1 s after the last rotation, and only if
    // the player has turned the view since it was last home.
    if (resetTimeout >= 0.0f || !hasRotated) return;
    const Vector3 f = TargetForward();
    const float h = std::atan2(f.x, f.z);
    const float v = -config->GetFloat("DefaultYRotation") * Mathf::Deg2Rad;
    // Yaw compared the short way round: behind a target facing -z the raw difference is near 2 pi.
    if (std::fabs(AngleDifference(rotX, h)) < 0.1f && std::fabs(v - rotY) < 0.1f) hasRotated = false;
    Vector3 home;
    Math::ToCartesian(h, v, home);
    // Takes a share of the remaining turn, so the swing slows as it nears home: at speed 1 a 0.02
    // s frame covers a fifth of it.
    const Quaternion turn = Quaternion::Slerp(Quaternion::identity(), Quaternion::FromToRotation(dir, home),
                                              Mathf::Clamp(dt * AutoResetSpeed * 10.0f, 0.0f, 1.0f));
    dir = turn * dir;
}

void ThirdPersonCameraModeBIG::UpdateAutoAim() {
    // The aiming service may be missing (a scene without weapons): no auto-aim then.
    const TargetManager* targeting = TargetManager::instance.get();
    if (targeting == nullptr || !targeting->UseAutoAim) return;
    const Transform* target = targeting->AutoAimTarget.get();
    if (target != nullptr && !target->gameObject()->activeInHierarchy()) return;
    const bool aiming = ValidTrue(*InputManager, InputType::Aim) && target != nullptr;
    // After a full steer, auto-aim rests until the aim input is released or the target is lost, so
    // holding aim does not keep pulling the view.
    if (currentAutoAimPerformed) {
        if (aiming) return;
        currentAutoAimPerformed = false;
        currentAutoAimDuration = 0.0f;
        return;
    }
    if (!aiming) return;
    const float dt = Time::deltaTime();
    Transform& cam = OrlenCamera->transform();
    const Vector3 f = cam.forward();
    const Vector3 toTarget = target->position() + targeting->TargetLocalOffset() - cam.position();
    const float k = Mathf::Clamp(AutoAimSensitivity * dt, 0.0f, 1.0f);
    // toTarget keeps its length, so distant targets pull harder: at k = 0.02 one 10 m away weighs
    // 0.2 against 0.98 for the current forward.
    const Vector3 steered = f + (toTarget - f) * k;
    // The two can cancel out, which would leave no direction to look in.
    if (steered.SqrMagnitude() > Mathf::Epsilon) cam.SetRotation(Quaternion::LookRotation(steered));
    currentAutoAimDuration += dt;
    if (currentAutoAimDuration >= AutoAimDuration) currentAutoAimPerformed = true;
}

}  // namespace vc
