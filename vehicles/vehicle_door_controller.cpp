/*
 * Drives one Animator, fetched in Start, either by firing a trigger on it or by switching it off
 * and on through a coroutine.
 */
#include "vehicles/vehicle_door_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/routine.h"

namespace vc {
namespace {

// The Ref is held by value and read again after the wait, since the animator may be gone by then.
Routine RestartAnimator(Ref<Animator> animator, float delay) {
    if (Animator* a = animator.get()) a->SetEnabled(false);
    co_await WaitForSeconds{delay};
    if (Animator* a = animator.get()) a->SetEnabled(true);
}

}  // namespace

void VehicleDoorController::Awake() {
    if (instance.get() == nullptr) instance = this;
}

void VehicleDoorController::Start() {
    anim = GetComponent<Animator>();
}

void VehicleDoorController::DoorAnim() {
    if (Animator* a = anim.get()) a->SetTrigger(OutVehicleTrigger);
}

void VehicleDoorController::PlayAnim() {
    StartCoroutine(RestartAnimator(anim, RestartDelay));
}

}  // namespace vc
