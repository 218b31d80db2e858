#include "characters/player_interactions_manager.h"

#include "characters/player_manager.h"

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

}  // namespace vc
