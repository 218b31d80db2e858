// PlayerInteractionsManager: getting out by the vehicle's kind, the death at the wheel and the instant
// exit of the car-robot and the hero switch.
#include "camera/camera_manager.h"
#include "camera/modes/camera_mode.h"
#include "camera/modes/modes.h"
#include "characters/death/player_die_manager.h"
#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "characters/quest_state.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "framework/controls/controls.h"
#include "shop_ui/mini_map.h"
#include "vehicles/drivable_helicopter.h"
#include "vehicles/drivable_vehicle.h"
#include "vehicles/vehicle_controller.h"
#include "vehicles/vehicle_specific.h"
#include "vehicles/vehicle_status.h"

namespace vc {
namespace {

// Rebuilds the rotation from the y angle alone: a body seated at pitch 10, yaw 90, roll 30 ends at
// 0, 90, 0, upright and facing the same way.
void KeepOnlyYaw(Transform& t) {
    t.SetRotation(Quaternion::Euler(0.0f, t.rotation().EulerAngles().y, 0.0f));
}

void ShowModel(vc::Player& player) {
    if (GameObject* model = player.rootModel.get()) model->SetActive(true);
}

// A missing manager and a missing current mode both give a null mode here, so one check covers the
// two cases.
void SetDefaultCameraConfig() {
    CameraManager* cameras = CameraManager::Instance();
    if (CameraMode* mode = cameras != nullptr ? cameras->GetCurrentCameraMode() : nullptr)
        mode->SetCameraConfigMode("Default");
}

bool HasRadio(const DrivableVehicle& vehicle) {
    const VehicleSpecific* specific = vehicle.VehicleSpecificPrefab.get();
    return specific != nullptr && specific->HasRadio;
}

}  // namespace

// The exit of a living driver: with dying false a fast car may still be left by a jump, and the
// proximity sensor comes back on.
void PlayerInteractionsManager::GetOutFromVehicle(bool isRaggdol) {
    LeaveVehicle(isRaggdol, false);
}

// The switch takes the character out in the manner of the vehicle's kind, then the shared tail
// hands camera, controls, map and flags back to the foot state. A refused exit returns before any
// change and leaves inVehicle set; DieInCar tests that flag afterwards to learn whether it must
// end the binding itself.
void PlayerInteractionsManager::LeaveVehicle(bool isRaggdol, bool dying) {
    if (!IsPossibleGetOut()) return;
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    vc::Player* player = CurrentPlayer();
    if (player == nullptr) return;
    Transform& t = player->transform();
    // Deep water overrides the kind of vehicle: even a fast car is left without the jump, and the
    // character is detached and levelled directly.
    if (vehicle->DeepInWater) {
        t.SetParent(nullptr);
        characterHips = skeletonOfCharacter.get();
        ShowModel(*player);
        player->GetInOutVehicle(false, false, vehicle, true);
        KeepOnlyYaw(t);
    } else {
        switch (vehicle->GetVehicleType()) {
            case VehicleType::Car: {
                VehicleController* controller = vehicle->controller.get();
                // A car without a controller counts as crashed, just like one whose controller
                // does not allow the exit.
                const bool crash = controller == nullptr || !controller->EnabledToExit();
                const Rigidbody* body = vehicle->MainRigidbody();
                // The magnitude ignores direction, so reversing or sliding counts as much as
                // driving forward: a velocity of (3, 0, 4) gives 5. A car without a body reads 0.
                // It is read before StopVehicle, so the choice below rests on the speed at the
                // moment of leaving.
                const float speed = body != nullptr ? body->velocity().Magnitude() : 0.0f;
                characterHips = skeletonOfCharacter.get();
                ShowModel(*player);
                // Dying, the death's own jump follows.
                if (!dying && speed >= DropFromSpeedCar && vehicle->HasExitAnimation()) {
                    // The jump replaces the ordinary exit: the break skips StopVehicle,
                    // GetInOutVehicle and the levelling of the rotation, but the shared tail still
                    // runs.
                    player->JumpOutFromVehicle(true, JumpOutFromCarAnimationLenght, true, true, false, false,
                                               vehicle);
                    break;
                }
                if (controller != nullptr) controller->StopVehicle(true);
                // A wreck throws its dead driver clear itself: he stays in the seat until it does.
                const VehicleStatus* status = vehicle->GetVehicleStatus();
                // Both conditions are needed: a driver dying in a car with health 5 takes the
                // ordinary exit, and so does a living one in a car at 0. A car without a status is
                // not treated as a wreck.
                const bool wrecked = dying && status != nullptr && status->Health.Current <= 0.0f;
                if (!wrecked) player->GetInOutVehicle(false, false, vehicle, crash);
                KeepOnlyYaw(t);
                break;
            }
            case VehicleType::Motorbike:
                Log::Info("Motor Bike Out");
                characterHips = skeletonOfCharacter.get();
                player->ResetRotation();
                vehicle->StopVehicle();
                player->GetInOutVehicle(false, false, vehicle, isRaggdol);
                break;
            case VehicleType::Bicycle:
                characterHips = skeletonOfCharacter.get();
                // The skeleton was moved under the bicycle's seat, so it goes back under the
                // character's model before he gets out.
                SwitchSkeletons(false, true);
                player->GetInOutVehicle(false, false, vehicle, false);
                break;
            case VehicleType::Copter: {
                characterHips = skeletonOfCharacter.get();
                // A copter that is not a DrivableHelicopter is left like a landed one; the jump is
                // kept for a helicopter known to be in the air.
                const auto* copter = dynamic_cast<const DrivableHelicopter*>(vehicle);
                if (copter == nullptr || copter->IsGrounded) {
                    player->GetInOutVehicle(false, false, vehicle, false);
                } else {
                    player->JumpOutFromVehicle(true, JumpOutFromHelicopterAnimationLenght, false, false, true,
                                               true, vehicle);
                }
                break;
            }
            default:
                // The tank, the mech and the kinds without their own exit.
                characterHips = skeletonOfCharacter.get();
                ShowModel(*player);
                player->GetInOutVehicle(false, false, vehicle, false);
                // This sets the mode current during the ride, before ResetCameraMode below; the
                // later call sets the mode that is current after the reset.
                if (vehicle->GetVehicleType() == VehicleType::Mech) SetDefaultCameraConfig();
                break;
        }
    }
    if (Collider* capsule = player->collider.get()) capsule->SetEnabled(true);
    if (HasRadio(*vehicle)) SetRadio(*vehicle, false);
    if (CameraManager* cameras = CameraManager::Instance()) {
        cameras->ResetCameraMode();
        SetDefaultCameraConfig();
        // With isRaggdol the camera keeps the target it has instead of being put on the
        // character's transform.
        if (!isRaggdol) cameras->SetCameraTarget(&t);
    }
    Controls::SetControlsSubPanel(ControlsType::Character, 0);
    if (MiniMap* map = MiniMap::Instance()) map->ResetTarget();
    vehicle->GetOut();
    player->ProceedDriverStatus(vehicle, false, 0.0f);
    // Always a new change, so the entry's waiting one never shows the get-out button on foot.
    SwitchInOutVehicleButtons(vehicle->IsAbleToEnter(), false, true);
    outFromCar = true;
    inVehicle = false;
    // The seat marker is put away in either case; a dying player's proximity sensor is left as the
    // ride set it.
    UnseatQuestSensors(dying);
    QuestState::RefreshArrow();
    sitInVehicle = false;
}

// The event fires even when the player is not in a vehicle; the rest needs inVehicle. The order
// matters: exit, end of the binding, Dead, the report to PlayerDieManager, the camera, and last
// the jump or ragdoll.
void PlayerInteractionsManager::DieInCar() {
    DiedInCar.Invoke();
    if (!inVehicle) return;
    vc::Player* player = CurrentPlayer();
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    // An entry may still be in progress, so the slide and the seat tweak are stopped before the
    // character is taken out.
    MovePlayerToVehicle = false;
    StopTweakingSkeleton();
    if (player != nullptr && player->IsTransformer) {
        // This exit finds the vehicle through the player's parent. When there is none it changes
        // nothing, and the inVehicle check below finishes the work.
        InstantExitVehicle(false);
    } else {
        LeaveVehicle(false, true);
    }
    // Nothing left the vehicle: the binding still ends.
    if (inVehicle) {
        // Reached when LeaveVehicle was refused or InstantExitVehicle found no vehicle. Only the
        // driver binding and the flags are ended here; camera, controls and map are not touched.
        if (vehicle != nullptr) vehicle->GetOut();
        if (player != nullptr) player->ProceedDriverStatus(vehicle, false, 0.0f);
        inVehicle = false;
        sitInVehicle = false;
        UnseatQuestSensors(true);
    }
    // The driver status dying is the player dying (his own death handling may have set it already).
    if (player != nullptr) player->Dead = true;
    // Told once he is out: the death's handling counts him on foot.
    if (PlayerDieManager* dieManager = PlayerDieManager::Instance()) {
        dieManager->dieInCar = true;
        dieManager->OnPlayerDie();
    }
    // After the exit's camera reset, so the death's camera stays.
    if (CameraManager* cameras = CameraManager::Instance()) cameras->SetMode(Modes::Type::Dead, false);
    // A transformer's exit is already complete, so he gets neither the jump nor the ragdoll below.
    if (player == nullptr || vehicle == nullptr || player->IsTransformer) return;
    switch (vehicle->GetVehicleType()) {
        case VehicleType::Car:
            characterHips = skeletonOfCharacter.get();
            // This is the jump LeaveVehicle held back for a dying driver. It does not depend on
            // speed, and a car without an exit animation gives it a length of 0.
            player->JumpOutFromVehicle(false,
                                       vehicle->HasExitAnimation() ? JumpOutFromCarAnimationLenght : 0.0f,
                                       true, false, false, false, vehicle);
            return;
        case VehicleType::Motorbike:
        case VehicleType::Copter:
            player->transform().SetParent(nullptr);
            characterHips = skeletonOfCharacter.get();
            break;
        case VehicleType::Bicycle:
            SwitchSkeletons(false, true);
            break;
        // For the remaining kinds the exit made by LeaveVehicle is the whole of it, with no
        // ragdoll from here.
        default:
            return;
    }
    player->ReplaceOnRagdoll(false, false);
}

// Skips IsPossibleGetOut and the choice by vehicle kind, so it can take the character out at once,
// without a jump. Returns the vehicle he left, or null with nothing changed when his parents hold
// none.
DrivableVehicle* PlayerInteractionsManager::InstantExitVehicle(bool isTransformer) {
    (void)isTransformer;
    vc::Player* player = CurrentPlayer();
    Transform* parent = player != nullptr ? player->transform().parent() : nullptr;
    // The search starts at the parent, so a vehicle component on the player's own object is not
    // mistaken for the one he sits in.
    DrivableVehicle* vehicle = parent != nullptr ? parent->GetComponentInParent<DrivableVehicle>() : nullptr;
    if (vehicle == nullptr) return nullptr;
    LastDrivableVehicle = vehicle;
    // The slide would drag the next character to this door.
    MovePlayerToVehicle = false;
    if (VehicleController* controller = vehicle->controller.get()) controller->StopVehicle(true);
    characterHips = skeletonOfCharacter.get();
    player->transform().SetParent(nullptr);
    SwitchSkeletons(false, true);
    player->GetInOutVehicle(false, false, vehicle, false);
    player->ResetRotation();
    if (HasRadio(*vehicle)) SetRadio(*vehicle, false);
    if (CameraManager* cameras = CameraManager::Instance()) {
        // PlayerManager leaves the vehicle before it picks a new starting mode, so during a hero
        // switch this still activates the old character's mode.
        cameras->SetMode(cameras->ActivateModeOnStart.get(), false);
        cameras->SetCameraTarget(&player->transform());
    }
    Controls::SetControlsByType(ControlsType::Character);
    if (MiniMap* map = MiniMap::Instance()) map->ResetTarget();
    vehicle->GetOut();
    player->ProceedDriverStatus(vehicle, false, 0.0f);
    outFromCar = true;
    inVehicle = false;
    UnseatQuestSensors(false);
    QuestState::RefreshArrow();
    sitInVehicle = false;
    return vehicle;
}

}  // namespace vc
