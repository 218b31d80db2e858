/*
 * Keeps a wheeled vehicle level and runs its doors through a part borrowed from the pool. The
 * wheel colliders gathered on waking serve both the ground test and the anti-roll torque, and the
 * torque acts only if the latest ground test found contact. OpenVehicleDoor attaches the part,
 * locks entry and starts a timed routine. Whichever path then returns the part, its before-return
 * event does the detaching, so Drive and DeInit just hand it back before their base steps.
 */
#include "vehicles/drivable_car.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "framework/pool/pool_manager.h"
#include "vehicles/car_specific.h"
#include "vehicles/steering_wheels.h"
#include "vehicles/vehicle_controller.h"
#include "vehicles/vehicle_specific.h"

namespace vc {
namespace {

// The lock ends halfway and the part leaves at the end: with a length of 1 s, at 0.5 s and 1 s.
// Car and part are tested again after each wait, since by then either may be gone or the car may
// hold another part.
Routine DoorSequence(Ref<DrivableCar> car, Ref<vc::VehicleSpecific> part, float length) {
    co_await WaitForSeconds{length / 2.0f};
    if (car != nullptr && part != nullptr && car->vehicleSpecific == part) car->whileDoorOpenLock = false;
    co_await WaitForSeconds{length / 2.0f};
    if (car != nullptr && part != nullptr && car->vehicleSpecific == part)
        PoolManager::Instance()->ReturnToPool(part.get());
}

}  // namespace

void DrivableCar::Awake() {
    DrivableVehicle::Awake();
    steeringWheels = GetComponent<SteeringWheels>();
    if (steeringWheels == nullptr) Log::Warning("Drivable car without steeringWheels");
    // Emptied first, so waking again does not list a wheel twice.
    wheels.clear();
    for (WheelCollider* wheel : GetComponentsInChildren<WheelCollider>(true)) wheels.emplace_back(wheel);
}

void DrivableCar::CheckLocationOnGround() {
    // Without wheels OnGround keeps its last value; otherwise one wheel in contact is enough.
    if (wheels.empty()) return;
    OnGround = false;
    for (const Ref<WheelCollider>& wheel : wheels) {
        if (wheel != nullptr && wheel->isGrounded()) {
            OnGround = true;
            return;
        }
    }
}

// Sums each wheel's suspension extension times its sideways distance from the centre. With the
// left wheel at 0.2 and the right at 0.8, both 0.8 m out, the sum is 0.2 * 0.8 - 0.8 * 0.8 =
// -0.48, and a force of 1000 gives a torque of -480, which lowers the right side. Equal extensions
// on mirrored wheels cancel out.
void DrivableCar::ApplyStabilization(float force) {
    if (!OnGround) return;
    Rigidbody* body = MainRigidbody();
    if (body == nullptr) return;
    const Transform* centre = VehiclePoints.CenterOfMass.get();
    const Vector3 p = centre != nullptr ? centre->position() : body->position();
    const Vector3 right = body->transform().right();
    // Each wheel's compression, weighted by its side of the centre: a leaning body sums to a torque
    // that rolls it back.
    float sum = 0.0f;
    for (const Ref<WheelCollider>& ref : wheels) {
        const WheelCollider* wheel = ref.get();
        // Written as a negated test so that a NaN distance is skipped along with zero, which would
        // break the division below.
        if (wheel == nullptr || !(wheel->suspensionDistance > 0.0f)) continue;
        Vector3 pose;
        Quaternion rotation;
        wheel->GetWorldPose(pose, rotation);
        const Vector3 top = wheel->transform().TransformPoint(wheel->center);
        const float extension = Vector3::Distance(pose, top) / wheel->suspensionDistance;
        sum += extension * Vector3::Dot(p - top, right);
    }
    const float torque = sum * force;
    if (std::isfinite(torque)) body->AddRelativeTorque(Vector3::forward() * torque);
}

void DrivableCar::OnTriggerEnter(Collider* other) {
    if (other == nullptr || !other->CompareTag("Booster")) return;
    Rigidbody* body = MainRigidbody();
    if (body == nullptr || body->isKinematic()) return;
    // Replaces the velocity instead of adding to it, so the speed on arrival and any sideways
    // drift are lost.
    body->SetVelocity(body->transform().forward() * BoosterSpeed);
}

bool DrivableCar::IsAbleToEnter() const {
    return !whileDoorOpenLock && DrivableVehicle::IsAbleToEnter() && !DeepInWater;
}

void DrivableCar::ReturnDoorPart() {
    if (vc::VehicleSpecific* part = vehicleSpecific.get()) PoolManager::Instance()->ReturnToPool(part);
}

void DrivableCar::Drive(Player* driver) {
    // Goes first, while no controller is bound: the part's event then shows SimpleModel, and the
    // base step hides it again once its controller is in place.
    ReturnDoorPart();
    DrivableVehicle::Drive(driver);
}

void DrivableCar::DeInit() {
    ReturnDoorPart();
    DrivableVehicle::DeInit();
}

void DrivableCar::OpenVehicleDoor(VehicleDoor door, bool isGettingIn) {
    if (controller != nullptr || vehicleSpecific != nullptr || VehicleSpecificPrefab == nullptr) return;
    PoolManager* pool = PoolManager::Instance();
    vc::VehicleSpecific* part = pool->GetFromPool(VehicleSpecificPrefab.get());
    if (part == nullptr) return;
    vehicleSpecific = part;
    whileDoorOpenLock = true;
    const Ref<DrivableCar> self(this);
    const Ref<vc::VehicleSpecific> attached(part);
    // Acts only while the car still holds this very part, so a late return cannot clear the lock
    // or the reference of a newer one. SimpleModel stays hidden if a controller has been bound
    // meanwhile.
    pool->AddBeforeReturnEvent(part, [self, attached](GameObject*) {
        DrivableCar* car = self.get();
        if (car == nullptr || car->vehicleSpecific != attached) return;
        car->whileDoorOpenLock = false;
        car->vehicleSpecific.Reset();
        if (car->controller == nullptr && car->SimpleModel != nullptr) car->SimpleModel->SetActive(true);
    });

    if (SimpleModel != nullptr) SimpleModel->SetActive(false);
    part->transform().SetParent(&transform(), false);
    part->transform().SetLocalPosition(Vector3::zero());
    part->transform().SetLocalRotation(Quaternion::identity());

    // Used for a part that is not a CarSpecific and so brings no animation time of its own.
    float length = 1.0f;
    if (const CarSpecific* car = dynamic_cast<const CarSpecific*>(part)) {
        length = car->GetOutAnimationTime;
        if (Animator* animator = car->CarAnimator.get()) {
            animator->SetBool(CarSpecific::EnterInCarAnimatorBool, isGettingIn);
            animator->SetTrigger(door == VehicleDoor::RightDoor ? CarSpecific::RightDoorOpenTrigger
                                                                : CarSpecific::LeftDoorOpenTrigger);
        }
    }
    StartCoroutine(DoorSequence(self, attached, length));
}

}  // namespace vc
