#include "characters/player_interactions_manager.h"

#include "camera/camera_manager.h"
#include "camera/modes/modes.h"
#include "characters/death/player_die_manager.h"
#include "characters/locomotion/animation_controller.h"
#include "characters/player/player.h"
#include "characters/player_manager.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "framework/controls/controls.h"
#include "framework/enum_member.h"
#include "framework/in_game_log_manager.h"
#include "vehicles/drivable_vehicle.h"
#include "vehicles/vehicle_controller.h"
#include "vehicles/vehicle_source.h"
#include "vehicles/vehicle_specific.h"
#include "vehicles/vehicle_status.h"
#include "vehicles/vehicle_types.h"

namespace vc {

HitEntity* PlayerInteractionsManager::PlayerEntity() const {
    const PlayerManager* players = PlayerManager::Instance();
    return players != nullptr ? players->PlayerEntity() : nullptr;
}

Vector3 PlayerInteractionsManager::GetPlayerPosition() const {
    // The seat rides in the driven vehicle.
    if (const HitEntity* seat = DriverSeat.get(); inVehicle && seat != nullptr)
        return seat->transform().position();
    HitEntity* player = PlayerEntity();
    if (player == nullptr) {
        const Transform* t = Player.get();
        return t != nullptr ? t->position() : Vector3::zero();
    }
    if (PlayerManager::CurrentRagdollOf != nullptr) {
        if (GameObject* ragdoll = PlayerManager::CurrentRagdollOf(player)) {
            Transform& root = ragdoll->transform();
            if (const Transform* hips = root.Find("metarig/mixamorig:Hips")) return hips->position();
            if (const Transform* hips = root.Find("mixamorig:Hips")) return hips->position();
            return root.position();
        }
    }
    return player->transform().position();
}

vc::Player* PlayerInteractionsManager::CurrentPlayer() const {
    return dynamic_cast<vc::Player*>(PlayerEntity());
}

bool PlayerInteractionsManager::IsDrivingAVehicle() const {
    const DrivableVehicle* vehicle = LastDrivableVehicle.get();
    return vehicle != nullptr && vehicle->controller.get() != nullptr;
}

bool PlayerInteractionsManager::IsPossibleGetOut() const {
    if (!inVehicle || LastDrivableVehicle.get() == nullptr) return false;
    const vc::Player* player = CurrentPlayer();
    const AnimationController* controller = player != nullptr ? player->animationController() : nullptr;
    return controller == nullptr || !controller->tweakStart;
}

void PlayerInteractionsManager::Start() {
    slowUpdateProc = SlowUpdateProc([this] { ChooseNearestVehicle(); }, ChooseVehiclePeriod);
    SwitchGetInButton(false, false);
}

void PlayerInteractionsManager::FixedUpdate() {
    if (!inVehicle) slowUpdateProc.ProceedOnFixedUpdate();
}

void PlayerInteractionsManager::Update() {
    // The wait after an exit ends: the button takes the state the ticks left for it.
    if (getInButtonWaitEnd_ >= 0.0f && Time::time() >= getInButtonWaitEnd_) {
        getInButtonWaitEnd_ = -1.0f;
        outFromCar = false;
        SwitchGetInButton(currentStateForGetInButton, false);
    }
    if (!Controls::GetButtonDown("Action")) return;
    if (inVehicle) {
        GetOutFromVehicle(false);
    } else if (IsAbleToGetIn()) {
        InteractionWithVehicle(LastDrivableVehicle.get());
    }
}

DrivableVehicle* PlayerInteractionsManager::FindNearestVehicle() {
    const vc::Player* player = CurrentPlayer();
    if (player == nullptr || !player->isActiveAndEnabled()) return nullptr;
    static const int bigDynamicLayer = LayerMask::NameToLayer("BigDynamic");
    if (bigDynamicLayer < 0) return nullptr;
    const Vector3 from = player->transform().position();
    const int found = Physics::OverlapSphereNonAlloc(from, distanceForDisableGetIn, overlaps_, 1 << bigDynamicLayer,
                                                     QueryTriggerInteraction::Collide);
    DrivableVehicle* nearest = nullptr;
    float nearestDistance = distanceForDisableGetIn;
    for (int i = 0; i < found; ++i) {
        Collider* collider = overlaps_[static_cast<std::size_t>(i)];
        DrivableVehicle* vehicle = nullptr;
        if (VehicleSource* source = collider->GetComponentInParent<VehicleSource>()) vehicle = source->RootVehicle();
        if (vehicle == nullptr) vehicle = collider->GetComponentInParent<DrivableVehicle>();
        if (vehicle == nullptr || !vehicle->isActiveAndEnabled() || !vehicle->IsAbleToEnter()) continue;
        const float d = Vector3::Distance(from, vehicle->transform().position());
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = vehicle;
        }
    }
    overlaps_.fill(nullptr);
    return nearest;
}

void PlayerInteractionsManager::ChooseNearestVehicle() {
    if (inVehicle) return;
    DrivableVehicle* nearest = FindNearestVehicle();
    // The last vehicle stays known after it is left behind: the trace and the camera still read it.
    if (nearest != nullptr) LastDrivableVehicle = nearest;
    SwitchGetInButton(nearest != nullptr, false);
}

void PlayerInteractionsManager::SwitchGetInButton(bool show, bool wait) {
    currentStateForGetInButton = show;
    if (wait || outFromCar) {
        if (getInButtonWaitEnd_ < 0.0f) getInButtonWaitEnd_ = Time::time() + waitingTimeForVehicleButtons;
        if (GameObject* button = GetInButton.get()) button->SetActive(false);
        return;
    }
    if (GameObject* button = GetInButton.get()) button->SetActive(show);
}

bool PlayerInteractionsManager::IsAbleToGetIn() const {
    const DrivableVehicle* vehicle = LastDrivableVehicle.get();
    const vc::Player* player = CurrentPlayer();
    if (inVehicle || vehicle == nullptr || player == nullptr || player->Dead || !player->isActiveAndEnabled())
        return false;
    // Only what the button offers: a vehicle in reach, and not in the wait after an exit.
    if (!currentStateForGetInButton || getInButtonWaitEnd_ >= 0.0f || !vehicle->IsAbleToEnter()) return false;
    if (Vector3::Distance(player->transform().position(), vehicle->transform().position()) >= distanceForDisableGetIn)
        return false;
    const AnimationController* controller = player->animationController();
    return controller == nullptr || (controller->AnimOnGround && !controller->tweakStart);
}

void PlayerInteractionsManager::InteractionWithVehicle(DrivableVehicle* vehicle) {
    vc::Player* player = CurrentPlayer();
    if (vehicle == nullptr || player == nullptr || inVehicle) return;
    LastDrivableVehicle = vehicle;
    vehicle->Drive(player);
    // Switched off and seated at the driver point; no seated rig yet, so the model hides.
    player->GetInOutVehicle(true, false, vehicle, false);
    vehicle->AnimateGetInOut = false;
    if (GameObject* model = player->rootModel.get()) model->SetActive(false);
    player->ProceedDriverStatus(vehicle, true, 0.0f);
    SwitchGetInButton(false, false);
    if (GameObject* button = GetOutButton.get()) button->SetActive(true);
    if (InGameLogManager* log = InGameLogManager::instance.get()) {
        const VehicleSpecific* specific = vehicle->VehicleSpecificPrefab.get();
        const VehicleList model = specific != nullptr ? specific->Name : VehicleList::None;
        log->RegisterNewMessage(MessageType::SitInCar, kVehicleListMembers.NameText(model, "Universal"));
    }
    inVehicle = true;
    sitInVehicle = true;
}

void PlayerInteractionsManager::GetOutFromVehicle(bool isRagdoll) {
    LeaveVehicle(isRagdoll, false);
}

void PlayerInteractionsManager::LeaveVehicle(bool isRagdoll, bool atAnySpeed) {
    if (!IsPossibleGetOut()) return;
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    vc::Player* player = CurrentPlayer();
    const Rigidbody* body = vehicle->MainRigidbody();
    // Too fast to step out; a jump from a moving car needs its clips.
    if (!atAnySpeed && body != nullptr && body->velocity().Magnitude() >= DropFromSpeedCar) return;
    VehicleController* controller = vehicle->controller.get();
    const bool crash = controller == nullptr || !controller->EnabledToExit();
    if (controller != nullptr) controller->StopVehicle(true);
    if (player != nullptr) {
        // Out at the free door (the offset from IsDoorBlockedOffset), upright, model back.
        // A wreck throws its dead driver clear itself: he stays in the seat until it does.
        const VehicleStatus* status = vehicle->GetVehicleStatus();
        const bool wrecked = atAnySpeed && status != nullptr && status->Health.Current <= 0.0f;
        if (!wrecked) player->GetInOutVehicle(false, false, vehicle, crash);
        const float yaw = player->transform().rotation().EulerAngles().y;
        player->transform().SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
        if (GameObject* model = player->rootModel.get()) model->SetActive(true);
        if (Collider* capsule = player->collider.get()) capsule->SetEnabled(true);
    }
    if (CameraManager* cameras = CameraManager::Instance()) {
        cameras->ResetCameraMode();
        if (CameraMode* mode = cameras->GetCurrentCameraMode()) mode->SetCameraConfigMode("Default");
        if (!isRagdoll && player != nullptr) cameras->SetCameraTarget(&player->transform());
    }
    Controls::SetControlsSubPanel(ControlsType::Character, 0);
    vehicle->GetOut();
    if (player != nullptr) player->ProceedDriverStatus(vehicle, false, 0.0f);
    outFromCar = true;
    if (GameObject* button = GetOutButton.get()) button->SetActive(false);
    SwitchGetInButton(vehicle->IsAbleToEnter(), true);
    inVehicle = false;
    sitInVehicle = false;
}

void PlayerInteractionsManager::ResetGetInOutButtons() {
    outFromCar = true;
    if (GameObject* button = GetOutButton.get()) button->SetActive(false);
    SwitchGetInButton(true, true);
    inVehicle = false;
    sitInVehicle = false;
}

void PlayerInteractionsManager::DieInCar() {
    DiedInCar.Invoke();
    if (!inVehicle) return;
    vc::Player* player = CurrentPlayer();
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    // Out first, whatever the speed; the death's camera comes after the exit's camera reset.
    LeaveVehicle(false, true);
    // Nothing left the vehicle (a seat tweak held him): the binding still ends.
    if (inVehicle) {
        if (vehicle != nullptr) vehicle->GetOut();
        if (player != nullptr) player->ProceedDriverStatus(vehicle, false, 0.0f);
        inVehicle = false;
        sitInVehicle = false;
    }
    // The driver status dying is the player dying (his own death handling may have set it already).
    if (player != nullptr) player->Dead = true;
    if (PlayerDieManager* dieManager = PlayerDieManager::Instance()) {
        dieManager->dieInCar = true;
        dieManager->OnPlayerDie();
    }
    if (CameraManager* cameras = CameraManager::Instance()) cameras->SetMode(Modes::Type::Dead, false);
    // The dead body falls out of a car; the other kinds come with their vehicles.
    if (player != nullptr && vehicle != nullptr && vehicle->GetVehicleType() == VehicleType::Car)
        player->JumpOutFromVehicle(false, vehicle->HasExitAnimation() ? JumpOutFromCarAnimationLenght : 0.0f, true,
                                   false, false, false, vehicle);
}

}  // namespace vc
