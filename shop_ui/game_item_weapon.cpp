#include "shop_ui/game_item_weapon.h"

namespace vc {

void GameItemWeapon::Init() {}

bool GameItemWeapon::SameParametrWithOther(std::span<const std::any> parametrs) const {
    if (parametrs.size() != 1) return false;
    const auto* weapon = std::any_cast<vc::Weapon*>(&parametrs[0]);
    return weapon != nullptr && *weapon != nullptr && Weapon.get() == *weapon;
}

}  // namespace vc
