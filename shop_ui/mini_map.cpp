/*
 * Points Target at the player entity's transform, or clears it when the facade or the entity is
 * absent.
 */
#include "shop_ui/mini_map.h"

#include "characters/player_interactions_manager.h"

namespace vc {

void MiniMap::ResetTarget() {
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    HitEntity* player = interactions != nullptr ? interactions->GetPlayer<HitEntity>() : nullptr;
    Target = player != nullptr ? &player->transform() : nullptr;
}

}  // namespace vc
