/*
 * Keeps a wheel model on its collider each frame and varies the collider's radius on a slower
 * ticker driven by the physics step. Awake records the starting radius and suspension, which
 * UpdateRadius uses as limits and ResetWheelCollider restores.
 */
#include "vehicles/simple_wheel_controller.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/wheel_collider.h"

namespace vc {

void SimpleWheelController::Awake() {
    if (WheelModel.get() == nullptr && transform().childCount() > 0) WheelModel = transform().GetChild(0);
    if (Wheel.get() == nullptr) Wheel = GetComponent<WheelCollider>();
    if (const WheelCollider* wheel = Wheel.get()) {
        // Read before any growth: a grown radius taken as the start would raise the maximum as
        // well.
        startWheelRadius = wheel->radius;
        startSuspensionDistance = wheel->suspensionDistance;
        maxWheelRadius = MaxRadiusFactor * startWheelRadius;
    }
    slowUpdate = SlowUpdateProc([this] { UpdateRadius(); }, RadiusUpdatePeriod);
}

void SimpleWheelController::Update() {
    const WheelCollider* wheel = Wheel.get();
    Transform* model = WheelModel.get();
    if (wheel == nullptr || model == nullptr) return;
    Vector3 position;
    Quaternion rotation;
    wheel->GetWorldPose(position, rotation);
    if (IsBikeWheel) {
        if (const Transform* point = WheelPoint.get()) {
            const Vector3 along = point->position();
            // The height stays the collider's, so the wheel still moves with its suspension.
            position = {along.x, position.y, along.z};
        }
    }
    model->SetRotation(rotation);
    model->SetPosition(position);
}

void SimpleWheelController::FixedUpdate() {
    slowUpdate.ProceedOnFixedUpdate();
}

// With a physics step of 0.02, each call adds 0.02 in the air and removes 0.04 on the ground. A
// wheel of radius 0.4 grows to at most 0.6, and the clamps stop it from passing either limit.
void SimpleWheelController::UpdateRadius() {
    WheelCollider* wheel = Wheel.get();
    if (wheel == nullptr) return;
    // Per physics step, on a ticker: the rates are those of every step.
    const float step = Time::fixedDeltaTime();
    if (wheel->isGrounded()) {
        if (wheel->radius > startWheelRadius)
            wheel->radius = std::max(startWheelRadius, wheel->radius - 2.0f * step);
    } else if (wheel->radius < maxWheelRadius) {
        wheel->radius = std::min(maxWheelRadius, wheel->radius + step);
    }
}

void SimpleWheelController::ResetWheelCollider() {
    WheelCollider* wheel = Wheel.get();
    if (wheel == nullptr) return;
    wheel->radius = startWheelRadius;
    wheel->suspensionDistance = startSuspensionDistance;
    wheel->ResetState();
}

}  // namespace vc
