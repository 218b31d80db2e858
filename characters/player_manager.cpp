#include "characters/player_manager.h"

#include <algorithm>

#include "characters/player_interactions_manager.h"
#include "engine/core/instantiate.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "weapons/weapon_controller.h"

namespace vc {

namespace {

Vector3 ShotPoint(const HitEntity& entity) {
    return entity.transform().position() + entity.NPCShootVectorOffset();
}

}  // namespace

void PlayerManager::SetPlayer(HitEntity* player) {
    player_ = player;
}

WeaponController* PlayerManager::DefaultWeaponController() const {
    return defaultWeaponController_.get();
}

void PlayerManager::SetDefaultWeaponController(WeaponController* controller) {
    defaultWeaponController_ = Ref<WeaponController>(controller);
}

GameObject* PlayerManager::PlayerRagdoll() {
    if (GameObject* ragdoll = playerRagdollInstance_.get()) return ragdoll;
    GameObject* source = RagdollTemplate.get();
    if (source == nullptr) return nullptr;
    GameObject* ragdoll = Instantiate(source);
    if (ragdoll == nullptr) return nullptr;
    ragdoll->SetActive(false);
    playerRagdollInstance_ = ragdoll;
    return ragdoll;
}

HitEntity* PlayerManager::PlayerAsTarget() const {
    HitEntity* player = player_.get();
    if (const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
        interactions != nullptr && interactions->inVehicle) {
        if (HitEntity* seat = interactions->DriverSeat.get()) return seat;
    }
    if (player != nullptr && CurrentRagdollOf != nullptr) {
        if (GameObject* ragdoll = CurrentRagdollOf(player)) {
            // The ragdoll's status carries the player's health; body parts reroute to it.
            if (HitEntity* status = ragdoll->GetComponentInChildren<HitEntity>()) return status;
        }
    }
    return player;
}

bool PlayerManager::OnPlayerSignline(const Transform& target) const {
    const HitEntity* player = player_.get();
    if (player == nullptr) return false;
    return !Physics::Linecast(player->transform().position(), target.position(), SignlineMask());
}

bool PlayerManager::OnPlayerSignline(const HitEntity& target) const {
    return OnPlayerSignline(target, PlayerSignlineRadius);
}

bool PlayerManager::OnPlayerSignline(const HitEntity& target, float maxDistance) const {
    const HitEntity* player = player_.get();
    if (player == nullptr) return false;
    const Vector3 from = ShotPoint(*player);
    const Vector3 toTarget = ShotPoint(target) - from;
    const float distance = std::min(toTarget.Magnitude(), maxDistance);
    if (distance <= 0.0f) return true;
    return !Physics::Raycast(from, toTarget.Normalized(), distance, SignlineMask());
}

int PlayerManager::SignlineMask() const {
    if (PlayerSignlineMask != kStaticLayers) return PlayerSignlineMask;
    return LayerMask::GetMask({"Default", "Terrain", "SimpleStaticObject", "ComplexStaticObject"});
}

void PlayerManager::UpdatePlayerStats(bool resetCurrent) {
    if (HitEntity* player = player_.get(); player != nullptr && PlayerStatsUpdater != nullptr)
        PlayerStatsUpdater(player, resetCurrent);
}

void PlayerManager::Awake() {
    instance_.Keep(this);
}

void PlayerManager::OnDestroy() {
    instance_.Forget(this);
}

}  // namespace vc
