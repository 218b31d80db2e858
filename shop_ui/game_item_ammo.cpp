#include "shop_ui/game_item_ammo.h"

#include "weapons/ammo_manager.h"

namespace vc {

void GameItemAmmo::Init() {
    // The shared store of the kind, starting with one stack, unless the kind has one already.
    if (AmmoManager* ammo = AmmoManager::Instance()) ammo->CreateContainer(this);
}

bool GameItemAmmo::SameParametrWithOther(std::span<const std::any> parametrs) const {
    if (parametrs.size() != 1) return false;
    const auto* type = std::any_cast<AmmoTypes>(&parametrs[0]);
    return type != nullptr && *type == AmmoType;
}

}  // namespace vc
