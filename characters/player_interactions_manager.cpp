/*
 * Answers where the player is and what he may do, and runs the frame-by-frame side of getting in
 * and out of vehicles. The fixed step re-chooses the vehicle while he is on foot; Update applies
 * due buttons, advances the final slide and reads the "Action" key; LateUpdate runs the seat
 * tweak. Queries and frame work share LastDrivableVehicle, inVehicle and MovePlayerToVehicle. The
 * teleport is a coroutine that polls until the player is free.
 */
#include "characters/player_interactions_manager.h"

#include "characters/locomotion/animation_controller.h"
#include "characters/player/player.h"
#include "characters/player_manager.h"
#include "characters/quest_state.h"
#include "engine/core/time.h"
#include "framework/controls/controls.h"
#include "vehicles/drivable_vehicle.h"
#include "vehicles/vehicle_controller.h"
#include "world/metro_manager.h"

namespace vc {

HitEntity* PlayerInteractionsManager::PlayerEntity() const {
    const PlayerManager* players = PlayerManager::Instance();
    return players != nullptr ? players->PlayerEntity() : nullptr;
}

vc::Player* PlayerInteractionsManager::CurrentPlayer() const {
    // The cast gives null both without a player and for an entity of another type, so callers test
    // one pointer for both cases.
    return dynamic_cast<vc::Player*>(PlayerEntity());
}

AnimationController* PlayerInteractionsManager::animationController() const {
    const PlayerManager* players = PlayerManager::Instance();
    if (AnimationController* controller = players != nullptr ? players->AnimationController() : nullptr)
        return controller;
    // A player set without his record still has his own.
    const vc::Player* player = CurrentPlayer();
    return player != nullptr ? player->animationController() : nullptr;
}

Vector3 PlayerInteractionsManager::GetPlayerPosition() const {
    // The seat rides in the driven vehicle.
    if (const HitEntity* seat = DriverSeat.get(); inVehicle && seat != nullptr)
        return seat->transform().position();
    // With no seat registered, a bound controller still places him at the vehicle; the query has
    // already shown LastDrivableVehicle to be non-null.
    if (IsDrivingAVehicle()) return LastDrivableVehicle->transform().position();
    HitEntity* player = PlayerEntity();
    if (player == nullptr) {
        const Transform* t = Player.get();
        return t != nullptr ? t->position() : Vector3::zero();
    }
    // The hook may be unset, and then his own transform counts. The hips are sought under two rig
    // layouts before the ragdoll's root stands in for them.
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
    const DrivableVehicle* vehicle = LastDrivableVehicle.get();
    return vehicle != nullptr && vehicle->controller.get() != nullptr;
}

bool PlayerInteractionsManager::IsPlayerInMetro() const {
    const MetroManager* metro = MetroManager::Instance();
    return metro != nullptr && metro->InMetro;
}

bool PlayerInteractionsManager::InteractionsAllowed() const {
    if (QuestState::MassacreRunning()) return false;
    const PlayerManager* players = PlayerManager::Instance();
    // Without a PlayerManager there is no weapon to ask about, so interactions stay allowed.
    return players == nullptr || !players->WeaponIsRecharging();
}

bool PlayerInteractionsManager::IsAbleToInteractWithVehicle() const {
    const DrivableVehicle* vehicle = LastDrivableVehicle.get();
    return vehicle != nullptr && vehicle->IsAbleToEnter();
}

bool PlayerInteractionsManager::IsPossibleGetOut() const {
    const DrivableVehicle* vehicle = LastDrivableVehicle.get();
    if (vehicle == nullptr || !inVehicle || MovePlayerToVehicle) return false;
    if (vehicle->GetVehicleType() == VehicleType::Motorbike) return true;
    const AnimationController* controller = animationController();
    return controller == nullptr || !controller->tweakStart;
}

bool PlayerInteractionsManager::IsReplaceOnRagdollAfterAnimation() const {
    const DrivableVehicle* vehicle = LastDrivableVehicle.get();
    return vehicle != nullptr && vehicle->GetVehicleType() == VehicleType::Motorbike;
}

void PlayerInteractionsManager::Start() {
    slowUpdateProc = SlowUpdateProc(
        [this] {
            // The choice stops while he is bound: a nearer vehicle would otherwise replace
            // LastDrivableVehicle, which the exit and the position queries read as the driven one.
            if (!inVehicle) ChooseNearestVehicle();
        },
        ChooseVehiclePeriod);
    ShowButtons(false, false);
}

void PlayerInteractionsManager::FixedUpdate() {
    slowUpdateProc.ProceedOnFixedUpdate();
}

void PlayerInteractionsManager::Update() {
    // Due buttons are applied first, so the key below is judged by this frame's button state.
    ApplyDelayedButtons();
    if (MovePlayerToVehicle) FinalSlide();
    if (Controls::GetButtonDown("Action")) {
        if (inVehicle) {
            GetOutFromVehicle(false);
            // Leaving here keeps an exit press from also being stored as a get-in request.
            return;
        }
        getInPressTime_ = Time::time();
    }
    if (getInPressTime_ < 0.0f) return;
    // A press made while he is still landing counts once he stands, if that comes soon; the key does
    // what the get-in button offers, nothing more.
    const GameObject* button = GetInVehicleButton.get();
    const bool offered = button != nullptr ? button->activeSelf() : currentStateForGetInButton;
    const AnimationController* controller = animationController();
    // A press at 10.0 s while he falls gets him in if he has landed by 10.6 s; at 11.1 s it has
    // expired and is dropped.
    if (inVehicle || !offered || Time::time() - getInPressTime_ > GetInPressHoldTime) {
        getInPressTime_ = -1.0f;
    } else if (controller == nullptr || controller->AnimOnGround) {
        // Cleared before the attempt, so one press makes one try even when GetIntoVehicle refuses.
        getInPressTime_ = -1.0f;
        GetIntoVehicle();
    }
}

void PlayerInteractionsManager::LateUpdate() {
    SeatTweakTimer();
}

bool PlayerInteractionsManager::TeleportPlayerToPosition(Vector3 position, Quaternion rotation) {
    if (CurrentPlayer() == nullptr) return false;
    if (teleportRoutine_) StopCoroutine(teleportRoutine_);
    teleportRoutine_ = StartCoroutine(TeleportRoutine(position, rotation));
    return true;
}

bool PlayerInteractionsManager::TeleportPlayerToPosition(Vector3 position) {
    return TeleportPlayerToPosition(position, Quaternion::identity());
}

bool PlayerInteractionsManager::TeleportPlayerToPosition(const Transform& target) {
    return TeleportPlayerToPosition(target.position(), target.rotation());
}

Routine PlayerInteractionsManager::TeleportRoutine(Vector3 position, Quaternion rotation) {
    // The player is held by Ref and read anew after each wait, because he may be gone between
    // tries; a null then ends the routine.
    const Ref<vc::Player> player(CurrentPlayer());
    for (;;) {
        const vc::Player* p = player.get();
        if (p == nullptr) co_return;
        const PlayerManager* players = PlayerManager::Instance();
        const bool gettingInOrOut = players != nullptr && players->IsGettingInOrOut();
        if (!inVehicle && !gettingInOrOut && p->CurrentRagdoll() == nullptr) break;
        co_await WaitForSeconds{TeleportRetryPeriod};
    }
    GameObject* body = player->gameObject();
    // He is off during the move and on again after it, so his components' enable handlers run at
    // the new place.
    body->SetActive(false);
    body->transform().SetPosition(position);
    body->transform().SetRotation(rotation);
    body->SetActive(true);
    co_await NextFrame{};
    // The handle is kept through the last frame's wait, so a new request can still stop this
    // routine.
    teleportRoutine_ = Coroutine();
}

}  // namespace vc
