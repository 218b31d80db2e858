// PlayerInteractionsManager: the seat pose. The character's bones turn to the rider skeleton's, the
// car's seat tweak runs for tweakTimeOut, and the bicycle swaps the character's skeleton for its own.
#include "characters/locomotion/animation_controller.h"
#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "vehicles/drivable_bike.h"
#include "vehicles/drivable_car.h"
#include "vehicles/drivable_vehicle.h"

namespace vc {

void PlayerInteractionsManager::ResetCharacterHipsPlace() {
    characterHips = skeletonOfCharacter.get();
}

// Walks the two bone trees together by name: a child follows the first sample child of the same
// name, and one without a match is skipped with all its descendants. Only rotations change, not
// positions.
void PlayerInteractionsManager::TweakingSkeleton(Transform* character, Transform* sample, float tic) {
    if (character == nullptr || sample == nullptr) return;
    // The parent turns before its children, because the rotations are in world space and turning a
    // parent afterwards would move the children off their match. A tic of 0.25 covers a quarter of
    // the remaining turn; from 1 up the sample is copied exactly.
    character->SetRotation(tic >= 1.0f ? sample->rotation()
                                       : Quaternion::Slerp(character->rotation(), sample->rotation(), tic));
    for (int i = 0; i < character->childCount(); ++i) {
        Transform* child = character->GetChild(i);
        for (int j = 0; j < sample->childCount(); ++j) {
            Transform* match = sample->GetChild(j);
            if (match->name() != child->name()) continue;
            TweakingSkeleton(child, match, tic);
            break;
        }
    }
    const DrivableVehicle* vehicle = LastDrivableVehicle.get();
    const VehicleType kind = vehicle != nullptr ? vehicle->GetVehicleType() : VehicleType::None;
    // One call is enough to mark the character seated, even with a small tic. On a bicycle or
    // motorbike the flag is left as it is.
    if (kind != VehicleType::Bicycle && kind != VehicleType::Motorbike) sitInVehicle = true;
}

void PlayerInteractionsManager::StopTweakingSkeleton() {
    if (AnimationController* controller = animationController()) controller->tweakStart = false;
}

void PlayerInteractionsManager::SwitchSkeletons(bool on, bool isAnimatorRebind) {
    Transform* own = skeletonOfCharacter.get();
    if (own == nullptr) return;
    if (on) {
        Transform* rider = skeletonInVehicle.get();
        // The seat is whatever holds the rider skeleton. The character's skeleton joins it there,
        // and the rider's is kept as the last sibling.
        Transform* seat = rider != nullptr ? rider->parent() : nullptr;
        if (seat == nullptr) return;
        own->SetParent(seat);
        rider->SetParent(seat);
        rider->SetAsLastSibling();
        const auto* bike = dynamic_cast<const DrivableBike*>(LastDrivableVehicle.get());
        if (Animator* animator = bike != nullptr ? bike->animator.get() : nullptr;
            isAnimatorRebind && animator)
            animator->Rebind();
        return;
    }
    const vc::Player* player = CurrentPlayer();
    GameObject* model = player != nullptr ? player->rootModel.get() : nullptr;
    if (model == nullptr) return;
    own->SetParent(&model->transform());
    // Without a rebind only the parent changes, and the local position and rotation are not
    // zeroed.
    if (!isAnimatorRebind) return;
    const AnimationController* controller = animationController();
    if (Animator* animator = controller != nullptr ? controller->MainAnimator.get() : nullptr)
        animator->Rebind();
    // Done after the rebind, so the skeleton ends exactly on the model's origin whatever pose the
    // rebind gave it.
    own->SetLocalPosition(Vector3::zero());
    own->SetLocalRotation(Quaternion::identity());
}

void PlayerInteractionsManager::SeatTweakTimer() {
    AnimationController* controller = animationController();
    const DrivableVehicle* vehicle = LastDrivableVehicle.get();
    if (controller == nullptr || vehicle == nullptr) return;
    if (controller->tweakStart && dynamic_cast<const DrivableCar*>(vehicle) != nullptr) {
        // An enabled animator would write its own pose over the bones being turned, so it is off
        // while the tweak runs.
        if (Animator* animator = controller->MainAnimator.get()) animator->SetEnabled(false);
        tweakTimer += Time::deltaTime();
        // The comparison is strict: with a limit of 1 and steps of 0.5 the sums are 0.5, 1.0 and
        // 1.5, and the third call ends the tweak. The timer then returns to 0 for the next seat.
        if (tweakTimer > tweakTimeOut) {
            controller->tweakStart = false;
            tweakTimer = 0.0f;
        }
    } else if (vehicle->GetVehicleType() == VehicleType::Motorbike) {
        // A motorbike has no timed tweak: a started one is cancelled on the next call.
        controller->tweakStart = false;
        tweakTimer = 0.0f;
    }
}

}  // namespace vc
