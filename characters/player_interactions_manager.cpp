#include "characters/player_interactions_manager.h"

#include "camera/camera_manager.h"
#include "camera/modes/modes.h"
#include "characters/death/player_die_manager.h"
#include "characters/player/player.h"
#include "characters/player_manager.h"
#include "vehicles/drivable_vehicle.h"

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

bool PlayerInteractionsManager::IsDrivingAVehicle() const {
    return inVehicle && LastDrivableVehicle.get() != nullptr;
}

bool PlayerInteractionsManager::IsPossibleGetOut() const {
    return inVehicle && LastDrivableVehicle.get() != nullptr;
}

void PlayerInteractionsManager::InteractionWithVehicle(DrivableVehicle* vehicle) {
    (void)vehicle;
}

void PlayerInteractionsManager::GetOutFromVehicle(bool isRagdoll) {
    (void)isRagdoll;
}

void PlayerInteractionsManager::ResetGetInOutButtons() {
    inVehicle = false;
    sitInVehicle = false;
}

DrivableVehicle* PlayerInteractionsManager::FindNearestVehicle() const {
    return nullptr;
}

void PlayerInteractionsManager::FixedUpdate() {}

void PlayerInteractionsManager::DieInCar() {
    DiedInCar.Invoke();
    if (!inVehicle) return;
    vc::Player* player = GetPlayer();
    // The driver status dying is the player dying (his own death handling may have set it already).
    if (player != nullptr) player->Dead = true;
    if (PlayerDieManager* dieManager = PlayerDieManager::Instance()) {
        dieManager->dieInCar = true;
        dieManager->OnPlayerDie();
    }
    if (CameraManager* cameras = CameraManager::Instance()) cameras->SetMode(Modes::Type::Dead, false);
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    // Out of the vehicle: the seat is free and the driver status goes back.
    if (vehicle != nullptr) vehicle->GetOut();
    if (player != nullptr) player->ProceedDriverStatus(vehicle, false, 0.0f);
    inVehicle = false;
    sitInVehicle = false;
    // The dead body falls out of a car; the other kinds come with their vehicles.
    if (player != nullptr && vehicle != nullptr && vehicle->GetVehicleType() == VehicleType::Car)
        player->JumpOutFromVehicle(false, vehicle->HasExitAnimation() ? 1.05f : 0.0f, true, false, false,
                                   false, vehicle);
}

}  // namespace vc
