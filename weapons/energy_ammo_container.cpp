#include "weapons/energy_ammo_container.h"

#include "characters/player/player.h"

namespace vc {

CharacterStat* EnergyAmmoContainer::Stamina() const {
    if (!IsPlayer) return nullptr;
    if (stamina_ != nullptr) return stamina_;
    // Looked up on use: the scene sets IsPlayer after the store wakes.
    Player* player = Player::active();
    return player != nullptr ? &player->stats.stamina : nullptr;
}

int EnergyAmmoContainer::GetAmmoCount() const {
    if (const CharacterStat* stamina = Stamina()) return Mathf::FloorToInt(stamina->Current);
    return ammoCount;
}

}  // namespace vc
