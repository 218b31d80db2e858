// Player: getting into and out of vehicles (animated at the door, or at once when the vehicle has no
// clip, the walk took too long, the door is blocked or the vehicle crashed), the driver status that
// stands for the player while driving, and the jump out of a moving vehicle.
#include "camera/camera_manager.h"
#include "characters/character_sensor.h"
#include "characters/locomotion/animation_controller.h"
#include "characters/locomotion/shootin_ik_handler.h"
#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "framework/pool/pool_manager.h"
#include "vehicles/drivable_vehicle.h"
#include "vehicles/vehicle_specific.h"
#include "weapons/weapon_controller.h"
#include "world/status/driver_status.h"

namespace vc {
namespace {

// The position is read after the wait, so the offset is added to wherever the frame's other
// movement has left the transform.
Routine OffsetAtEndOfFrame(Transform& transform, Vector3 offset) {
    co_await WaitForEndOfFrame{};
    transform.SetPosition(transform.position() + offset);
}

void FollowWithCamera(Transform* target) {
    if (CameraManager* cameras = CameraManager::Instance(); cameras != nullptr && target != nullptr)
        cameras->SetCameraTarget(target);
}

// Passed by value, so the options live in the coroutine's own frame across its waits.
struct JumpOut {
    bool canWakeUp;
    float animationTimeLength;
    bool isReplaceOnRagdoll;
    bool jumpInAir;
    bool revertYRotateOnFinish;
};

// Runs in three stages: start the jump clip, move the player to the jump-out point one physics
// step later, then after the clip's length restore the player and optionally swap in the ragdoll.
// The player is held by reference and must outlive the routine.
Routine JumpOutRoutine(Player& player, JumpOut jump) {
    AnimationController* controller = player.animationController();
    if (controller != nullptr) {
        controller->SetEnabled(true);
        controller->tweakStart = false;
        controller->ExitAnimStart();
        if (Animator* animator = controller->MainAnimator.get()) animator->SetEnabled(true);
    }
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    // Kept as a Ref and read again through get() after the waits, because the vehicle may be gone
    // by then.
    const Ref<DrivableVehicle> vehicle =
        interactions != nullptr ? interactions->LastDrivableVehicle : Ref<DrivableVehicle>();
    if (controller != nullptr) {
        const VehicleType kind = vehicle.get() != nullptr ? vehicle->GetVehicleType() : VehicleType::Car;
        controller->GetInOutVehicle(static_cast<int>(kind), false, false, true, true, jump.jumpInAir);
    }
    co_await WaitForFixedUpdate{};

    const Transform* jumpOutPoint =
        vehicle.get() != nullptr ? vehicle->VehiclePoints.JumpOutPosition.get() : nullptr;
    // A player who died during the wait is left where the body is.
    if (jumpOutPoint != nullptr && !player.Dead) player.transform().SetPosition(jumpOutPoint->position());
    FollowWithCamera(player.GetHips());
    co_await WaitForSeconds{jump.animationTimeLength};

    // From here the routine undoes what GetInOutVehicle switched off on the way in: the collider,
    // the moving rigidbody and the player component itself.
    player.transform().SetParent(nullptr);
    if (Collider* c = player.collider.get()) c->SetEnabled(true);
    if (Rigidbody* body = player.rigidbody.get()) body->SetIsKinematic(false);
    player.SetEnabled(true);
    if (controller != nullptr) controller->ExitAnimEnd();

    if (jump.isReplaceOnRagdoll) {
        player.ReplaceOnRagdoll(jump.canWakeUp, false);
        // Fetched after the swap, since these hips belong to the ragdoll that ReplaceOnRagdoll has
        // just put in.
        Transform* hips = player.GetRagdollHips();
        FollowWithCamera(hips);
        // The body leaves with a share of the vehicle's speed, whatever it weighs.
        const Rigidbody* carBody = vehicle.get() != nullptr ? vehicle->MainRigidbody() : nullptr;
        // Read after the clip, so it is the vehicle's speed now and not at the start of the jump.
        // At (20, 0, 0) the hips gain (60, 0.2, 0) / 20 = (3, 0.01, 0), which is 15% of the speed
        // and a slight lift.
        const Vector3 carVelocity = carBody != nullptr ? carBody->velocity() : Vector3::zero();
        if (Rigidbody* hipsBody = hips != nullptr ? hips->GetComponent<Rigidbody>() : nullptr)
            hipsBody->SetVelocity(hipsBody->velocity() + (carVelocity * 3.0f + Vector3::up() * 0.2f) / 20.0f);
    }
    if (jump.revertYRotateOnFinish) {
        player.transform().SetRotation(player.transform().rotation() * Quaternion::Euler(0.0f, 180.0f, 0.0f));
    }
    player.ResetRotation();
}

}  // namespace

// With isInOut true the player gets in, with false out; 'on' is the opposite, the state of the
// parts that work on foot. These parts are switched first, then GetInOutOf does the move. A null
// vehicle switches the parts and raises the event, but moves nobody.
void Player::GetInOutVehicle(bool isInOut, bool force, DrivableVehicle* vehicle, bool crash) {
    const bool on = !isInOut;
    AnimationController* controller = animController.get();
    if (controller != nullptr) controller->SetEnabled(on);
    if (Collider* c = collider.get()) c->SetEnabled(on);
    // The sensor's own child object; one on the body itself goes with the collider.
    vc::CharacterSensor* sensor = CharacterSensor.get();
    if (sensor != nullptr && sensor->gameObject() != gameObject()) sensor->gameObject()->SetActive(on);
    if (auto* ik = GetComponentInChildren<ShootinIKHandler>()) ik->isOnBike = false;
    // A transformer keeps the kinematic state it has, in both directions.
    if (Rigidbody* body = rigidbody.get(); body != nullptr && !IsTransformer) body->SetIsKinematic(!on);
    vc::WeaponController* weapons = WeaponController();
    if (isInOut) {
        SetEnabled(false);
        if (weapons != nullptr) weapons->HideWeapon();
    } else {
        if (Animator* animator = controller != nullptr ? controller->MainAnimator.get() : nullptr)
            animator->SetEnabled(true);
        // With an exit clip to play the weapon is not shown here. No vehicle, no clip or a crash
        // brings it back at once.
        if (weapons != nullptr && (vehicle == nullptr || !vehicle->HasExitAnimation() || crash))
            weapons->ShowWeapon();
    }
    if (vehicle != nullptr) GetInOutOf(*vehicle, isInOut, force, crash);
    if (weapons != nullptr) weapons->CheckReloadOnWakeUp();
    // Raised last, so listeners run after the player has been moved or the clip has been
    // requested.
    PlayerGetInOutVehicleEvent.Invoke(isInOut);
}

// Chooses between the instant and the animated way. Getting out is instant for a blocked door, a
// crash or a vehicle without an exit clip; getting in is instant when the walk timed out or there
// is no enter clip. The instant branches return early, so the code after them serves the clips
// alone.
void Player::GetInOutOf(DrivableVehicle& vehicle, bool isInOut, bool force, bool crash) {
    Vector3 offset = Vector3::zero();
    if (!isInOut) {
        // A blocked door yields the offset to stand at.
        const bool blocked = vehicle.IsDoorBlockedOffset(BlockedLayerMask, &transform(), offset, false);
        if (blocked || crash || !vehicle.HasExitAnimation()) {
            ForcedOutOfTheVehicle(offset, &vehicle);
            vehicle.ResetDriver();
            return;
        }
    } else if (MoveToCarTimer >= MoveToCarTimeout || !vehicle.HasEnterAnimation()) {
        EnterToVehicleInstantly(&vehicle);
        // Left at the timeout, the timer would send the next entry down this instant branch too.
        MoveToCarTimer = 0.0f;
        return;
    }
    vehicle.AnimateGetInOut = true;
    // The side is judged before the player is moved, and the same answer picks both the exit
    // position and the clip, so the two agree. When getting in, the offset is still zero.
    const bool toLeft = vehicle.PointOnTheLeft(transform().position() + offset);
    if (!isInOut && !IsTransformer) transform().SetPosition(vehicle.GetExitPosition(toLeft));
    if (AnimationController* controller = animController.get())
        controller->GetInOutVehicle(static_cast<int>(vehicle.GetVehicleType()), isInOut, force, toLeft, false, false);
    if (!isInOut) vehicle.ResetDriver();
}

// Takes the place of the enter clip: puts the player at the first door point, then seats the
// character's hips at the driver's position. The vehicle must not be null.
void Player::EnterToVehicleInstantly(DrivableVehicle* vehicle) {
    vehicle->AnimateGetInOut = false;
    AnimationController* controller = animController.get();
    Animator* animator = controller != nullptr ? controller->MainAnimator.get() : nullptr;
    if (animator != nullptr) animator->SetEnabled(false);
    // The list is tested before front(), which is undefined on an empty one, and the entry itself
    // may still be null.
    if (!IsTransformer && !vehicle->VehiclePoints.EnterFromPositions.empty()) {
        if (Transform* door = vehicle->VehiclePoints.EnterFromPositions.front().get()) {
            transform().SetPosition(door->position());
            transform().SetRotation(Quaternion::identity());
        }
    }
    // Such a vehicle poses the character itself, so the trigger and the seating are skipped and
    // the animator stays off.
    if (vehicle->IsControlsPlayerAnimations()) return;
    if (controller != nullptr) controller->SetGetInTrigger(*vehicle);
    // Switched off once more after the trigger, so that the hips are seated with the animator
    // disabled.
    if (animator != nullptr) animator->SetEnabled(false);
    // The facade seats the character's hips: the player itself stays where the binding put it.
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    Transform* seat = vehicle->VehiclePoints.DriverPosition.get();
    if (interactions != nullptr && seat != nullptr) {
        interactions->MoveCharacterToSitPosition(interactions->CharacterHips(), seat, 1.0f);
        if (Transform* hips = interactions->CharacterHips()) interactions->TweakingSkeleton(hips, seat, 1.0f);
    }
}

// Takes the player out without a clip. The offset is added to the vehicle's world position, so a
// zero offset puts the player at the vehicle's origin.
void Player::ForcedOutOfTheVehicle(Vector3 offset, DrivableVehicle* vehicle) {
    transform().SetParent(nullptr);
    AnimationController* controller = animController.get();
    if (Animator* animator = controller != nullptr ? controller->MainAnimator.get() : nullptr) animator->Rebind();
    vehicle->AnimateGetInOut = false;
    SetEnabled(true);
    transform().SetPosition(vehicle->transform().position() + offset);
    if (controller != nullptr) {
        // No clip will report its start and end here, so both steps are run back to back. Without
        // a controller, resetting the rotation is what remains to be done.
        controller->ExitAnimStart();
        controller->ExitAnimEnd();
    } else {
        ResetRotation();
    }
}

// Returns without waiting for the jump, and the driver is reset right after the routine is
// started. The routine finds its vehicle through LastDrivableVehicle; the argument here serves the
// reset alone.
void Player::JumpOutFromVehicle(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll,
                                bool lookOnVehicleFirst, bool jumpInAir, bool revertYRotateOnFinish,
                                DrivableVehicle* vehicle) {
    // Looking at the vehicle first belongs to the exit clips.
    (void)lookOnVehicleFirst;
    if (IsTransformer) return;
    StartCoroutine(JumpOutRoutine(
        *this, {canWakeUp, animationTimeLength, isReplaceOnRagdoll, jumpInAir, revertYRotateOnFinish}));
    if (vehicle != nullptr) vehicle->ResetDriver();
}

// Getting in takes a status object from the pool, fixes it to the vehicle and links the two.
// Getting out just returns the object: the handler registered below for that moment unhooks the
// damage event and clears the references.
void Player::ProceedDriverStatus(DrivableVehicle* vehicle, bool isGettingIn, float delayedActivateTime) {
    if (!isGettingIn) {
        if (GameObject* status = initiatedDriverStatusGO.get()) PoolManager::Instance()->ReturnToPool(status);
        return;
    }
    GameObject* prefab = DriverStatusPrefab.get();
    if (vehicle == nullptr || prefab == nullptr) return;
    PoolManager* pool = PoolManager::Instance();
    GameObject* taken = pool->GetFromPool(prefab);
    DriverStatus* status = taken->GetComponent<DriverStatus>();
    // Nothing has been stored or linked yet, so a prefab without the component can simply go back
    // to the pool.
    if (status == nullptr) {
        pool->ReturnToPool(taken);
        return;
    }
    initiatedDriverStatusGO = taken;
    Transform& t = taken->transform();
    t.SetParent(&vehicle->transform());
    const VehicleSpecific* specific = vehicle->VehicleSpecificPrefab.get();
    t.SetLocalPosition(specific != nullptr ? specific->PlayerDriverStatusPosition : Vector3::zero());
    t.SetLocalRotation(Quaternion::Euler(specific != nullptr ? specific->PlayerDriverStatusRotation : Vector3::zero()));
    InitiatedDriverStatus = status;
    // The damage handler captures a Ref and checks it on each hit, since the status may outlast
    // the vehicle.
    const Ref<DrivableVehicle> driven(vehicle);
    const int damageHandler = status->AddDamageEvent([driven](float damage, HitEntity* owner) {
        if (DrivableVehicle* v = driven.get()) v->OnDriverStatusDamageEvent(damage, owner);
    });
    // The pooled status is reused by the next get-in: it must not heal or report to this one.
    pool->AddBeforeReturnEvent(
        taken, [self = Ref<Player>(this), statusRef = Ref<DriverStatus>(status), damageHandler](GameObject*) {
            if (DriverStatus* s = statusRef.get()) s->RemoveDamageEvent(damageHandler);
            if (Player* p = self.get()) {
                p->initiatedDriverStatusGO.Reset();
                p->InitiatedDriverStatus.Reset();
            }
        });
    status->Init(gameObject(), vehicle->DriverIsVulnerable());
    vehicle->CurrentDriver = status;
    if (delayedActivateTime > 0.0f) {
        taken->SetActive(false);
        // Binds the name that Invoke looks up, so it comes first. With a delay of 1.5 the status
        // stays inactive for that long; zero or less leaves it as the pool delivered it.
        RegisterInvocable("DelayedDriverStatusActivator", &Player::DelayedDriverStatusActivator);
        Invoke("DelayedDriverStatusActivator", delayedActivateTime);
    }
}

void Player::DelayedDriverStatusActivator() {
    // The reference is empty if the status has gone back to the pool in the meantime, and then
    // nothing is activated.
    if (GameObject* status = initiatedDriverStatusGO.get()) status->SetActive(true);
}

// Calls in the same frame add up, as each starts its own routine: (1, 0, 0) and (0, 1, 0) move the
// player by (1, 1, 0). An inactive object is skipped because it cannot run a coroutine.
void Player::ApplyOffset(Vector3 offset) {
    if (gameObject()->activeInHierarchy()) StartCoroutine(OffsetAtEndOfFrame(transform(), offset));
}

}  // namespace vc
