#include "weapons/energy_ammo_container.h"

#include "characters/player/player.h"
#include "characters/player_manager.h"

namespace vc {

int EnergyAmmoContainer::GetAmmoCount() const {
    if (IsPlayer && stamina_ != nullptr) return Mathf::FloorToInt(stamina_->Current);
    return ammoCount;
}

void EnergyAmmoContainer::Awake() {
    if (!IsPlayer) return;
    if (Player* player = Player::active()) stamina_ = &player->stats.stamina;
}

}  // namespace vc
