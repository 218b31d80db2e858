/*
 * Steers an orbiting view around a walking target from stored input records. The fixed step
 * filters the target, solves collision and moves the follow point. The late update then runs a set
 * chain: rotation input, yaw swing, look point, pitch return, placement, auto-aim. The chain
 * shares rotX, rotY and the time since the last rotation. With a valid rotate record it starts
 * from the camera's actual direction, so what the swing back and auto-aim did to the camera
 * carries into the next frame.
 */
#include "camera/modes/third_person_camera_mode_big.h"

#include <cmath>
#include <variant>

#include "camera/config/config.h"
#include "camera/input/input_manager.h"
#include "camera/math.h"
#include "camera/config/third_person_config_big.h"
#include "engine/core/time.h"
#include "weapons/target_manager.h"

namespace vc {

namespace {

// Shortest signed difference b - a of two angles in radians.
float AngleDifference(float a, float b) {
    // fmod leaves a value within one full turn of zero, so one correction is enough: from 3 to -3
    // gives -6, and adding 2 pi gives 0.283.
    float d = std::fmod(b - a, 2.0f * Mathf::PI);
    if (d > Mathf::PI) d -= 2.0f * Mathf::PI;
    if (d < -Mathf::PI) d += 2.0f * Mathf::PI;
    return d;
}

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

void ThirdPersonCameraModeBIG::Init() {
    CameraMode::Init();
    if (LerpFromLastPos) targetPos = TargetPosition();
    if (Camera* cam = OrlenCamera.get()) cam->transform().LookAt(cameraTarget);
    config = GetComponent<ThirdPersonConfigBIG>();
    targetVelocity = 0.0f;
    InitFollowPoint();
}

void ThirdPersonCameraModeBIG::OnActivate() {
    FollowPointCameraMode::OnActivate();
    targetVelocity = 0.0f;
}

void ThirdPersonCameraModeBIG::GameUpdate() {
    CameraMode::GameUpdate();
    const Config* cfg = config.get();
    if (cfg == nullptr) return;
    if (cfg->GetFloat("Spring") <= 0.0f && DeadZoneIsZero(cfg->GetVector2("DeadZone"))) {
        targetPos = targetFilter.GetValue();
    }
}

void ThirdPersonCameraModeBIG::FixedStepUpdate() {
    targetFilter.AddSample(TargetPosition());
    const Config* cfg = config.get();
    if (cfg == nullptr) return;
    UpdateCollision(cfg->GetFloat("Distance"));
    UpdateFollowPoint();
}

void ThirdPersonCameraModeBIG::PostUpdate() {
    const ::vc::InputManager* input = InputManager.get();
    // Leaving here skips the whole placement, not just the input; the later steps also use the
    // input manager unchecked.
    if (disableInput || input == nullptr) return;
    const Config* cfg = config.get();
    Camera* cam = OrlenCamera.get();
    if (cfg == nullptr || cam == nullptr) return;

    if (input->GetInput<bool>(InputType::Reset, false)) activateTimeout = 0.1f;
    cam->fieldOfView = cfg->GetFloat("FOV");
    if (const Vector2* rotate = ValidVector(*input, InputType::Rotate)) {
        RotateCamera(rotate->x, rotate->y);
        if (rotationInput) hasRotated = true;
    }
    // Must run before UpdateDir, which overwrites the last follow point that the speed is measured
    // from.
    UpdateFollow();
    UpdateLookPoint();
    UpdateYRotation();
    UpdateDir();
    UpdateAutoAim();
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
        // The sine is the sideways share of the move input, 1 for full right and 0 for straight
        // ahead. At speed 5, FollowCoef 1, dt 0.02 and a second or more without rotation, full
        // right adds 5 * 0.02 * 0.2 = 0.02 radians.
        rotX += Mathf::Clamp(rotationInputTimeout, 0.0f, 1.0f) * targetVelocity * config->GetFloat("FollowCoef") *
                std::sin(std::atan2(m.x, m.y)) * dt * 0.2f;
    }
}

void ThirdPersonCameraModeBIG::UpdateYRotation() {
    if (rotationInput || targetVelocity <= 0.1f) return;
    const float p = -rotY * Mathf::Rad2Deg;
    const float speed = Mathf::Clamp(targetVelocity * config->GetFloat("AutoYRotation") * Time::deltaTime(), 0.0f, 1.0f);
    const float t = Mathf::Clamp(Mathf::Clamp(rotationInputTimeout, 0.0f, 1.0f) * speed, 0.0f, 1.0f);
    // With p = 30, a default of 10 and t = 0.1, the pitch becomes 28 degrees down.
    rotY = -(p + (config->GetFloat("DefaultYRotation") - p) * t) * Mathf::Deg2Rad;
}

void ThirdPersonCameraModeBIG::UpdateDir() {
    UpdateHeldView(-config->GetFloat("DefaultYRotation") * Mathf::Deg2Rad);
    Vector3 dir;
    Math::ToCartesian(rotX, rotY, dir);
    // The reset turns dir alone and leaves rotX and rotY as they are.
    if (AutoReset) UpdateAutoReset(dir);
    PlaceCamera(dir);
    lastTargetPos = targetPos;
}

void ThirdPersonCameraModeBIG::UpdateAutoReset(Vector3& dir) {
    const float dt = Time::deltaTime();
    resetTimeout -= dt;
    if (rotationInputTimeout < 0.1f) resetTimeout = AutoResetTimeout;
    if (resetTimeout >= 0.0f || !hasRotated) return;
    const Vector3 f = TargetForward();
    const float h = std::atan2(f.x, f.z);
    const float v = -config->GetFloat("DefaultYRotation") * Mathf::Deg2Rad;
    // Yaw compared the short way round: behind a target facing -z the raw difference is near 2 pi.
    if (std::fabs(AngleDifference(rotX, h)) < 0.1f && std::fabs(v - rotY) < 0.1f) hasRotated = false;
    Vector3 home;
    Math::ToCartesian(h, v, home);
    // Each frame covers a share of what is left, so the swing slows near home: at dt 0.02 and
    // AutoResetSpeed 1 the share is 0.2.
    const Quaternion turn = Quaternion::Slerp(Quaternion::identity(), Quaternion::FromToRotation(dir, home),
                                              Mathf::Clamp(dt * AutoResetSpeed * 10.0f, 0.0f, 1.0f));
    dir = turn * dir;
}

void ThirdPersonCameraModeBIG::UpdateAutoAim() {
    // The aiming service may be missing (a scene without weapons): no auto-aim then.
    const TargetManager* targeting = TargetManager::Instance.get();
    if (targeting == nullptr || !targeting->UseAutoAim) return;
    const Transform* target = targeting->AutoAimTarget.get();
    if (target != nullptr && !target->gameObject()->activeInHierarchy()) return;
    const bool aiming = ValidTrue(*InputManager, InputType::Aim) && target != nullptr;
    // A finished steer locks out another until the aim is released or the target is lost.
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
    // f has length 1 but toTarget keeps its full length, so distant targets pull harder: at k =
    // 0.02, a target 10 away at a right angle turns the view by atan(0.2 / 0.98), about 11.5
    // degrees.
    const Vector3 steered = f + (toTarget - f) * k;
    if (steered.SqrMagnitude() > Mathf::Epsilon) cam.SetRotation(Quaternion::LookRotation(steered));
    currentAutoAimDuration += dt;
    if (currentAutoAimDuration >= AutoAimDuration) currentAutoAimPerformed = true;
}

}  // namespace vc
