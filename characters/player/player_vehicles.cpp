// Player: getting into and out of vehicles. No vehicle plays a get-in or get-out animation yet, so
// every change of seat is instant.
#include "characters/locomotion/animation_controller.h"
#include "characters/player/player.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "vehicles/drivable_vehicle.h"
#include "weapons/weapon_controller.h"

namespace vc {
namespace {

Routine OffsetAtEndOfFrame(Transform& transform, Vector3 offset) {
    co_await WaitForEndOfFrame{};
    transform.SetPosition(transform.position() + offset);
}

}  // namespace

void Player::GetInOutVehicle(bool isInOut, bool force, DrivableVehicle* vehicle, bool crash) {
    (void)force;
    const bool on = !isInOut;
    AnimationController* controller = animController.get();
    if (controller != nullptr) controller->SetEnabled(on);
    if (Collider* c = collider.get()) c->SetEnabled(on);
    if (Rigidbody* body = rigidbody.get(); body != nullptr && !IsTransformer) body->SetIsKinematic(!on);
    vc::WeaponController* weapons = WeaponController();
    if (isInOut) {
        SetEnabled(false);
        if (weapons != nullptr) weapons->HideWeapon();
    } else {
        if (Animator* animator = controller != nullptr ? controller->MainAnimator.get() : nullptr)
            animator->SetEnabled(true);
        if (weapons != nullptr && (vehicle == nullptr || !vehicle->HasExitAnimation() || crash))
            weapons->ShowWeapon();
    }
    if (vehicle != nullptr) {
        Vector3 offset = Vector3::zero();
        if (!isInOut) {
            // A blocked door yields the offset to stand at; without an animation the player is put there.
            vehicle->IsDoorBlockedOffset(BlockedLayerMask, &transform(), offset, false);
            ForcedOutOfTheVehicle(offset, vehicle);
            vehicle->ResetDriver();
        } else {
            EnterToVehicleInstantly(vehicle);
            MoveToCarTimer = 0.0f;
        }
    }
    if (weapons != nullptr) weapons->CheckReloadOnWakeUp();
    PlayerGetInOutVehicleEvent.Invoke(isInOut);
}

void Player::EnterToVehicleInstantly(DrivableVehicle* vehicle) {
    vehicle->AnimateGetInOut = false;
    AnimationController* controller = animController.get();
    if (Animator* animator = controller != nullptr ? controller->MainAnimator.get() : nullptr)
        animator->SetEnabled(false);
    if (!IsTransformer && !vehicle->VehiclePoints.EnterFromPositions.empty()) {
        if (Transform* door = vehicle->VehiclePoints.EnterFromPositions.front().get()) {
            transform().SetPosition(door->position());
            transform().SetRotation(Quaternion::identity());
        }
    }
    if (vehicle->IsControlsPlayerAnimations()) return;
    // The driver sits at the seat point of the vehicle.
    if (Transform* seat = vehicle->VehiclePoints.DriverPosition.get()) {
        transform().SetParent(seat);
        transform().SetLocalPosition(Vector3::zero());
        transform().SetLocalRotation(Quaternion::identity());
    }
}

void Player::ForcedOutOfTheVehicle(Vector3 offset, DrivableVehicle* vehicle) {
    transform().SetParent(nullptr);
    vehicle->AnimateGetInOut = false;
    SetEnabled(true);
    transform().SetPosition(vehicle->transform().position() + offset);
    ResetRotation();
}

void Player::ApplyOffset(Vector3 offset) {
    if (gameObject()->activeInHierarchy()) StartCoroutine(OffsetAtEndOfFrame(transform(), offset));
}

}  // namespace vc
