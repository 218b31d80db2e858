#include "shop_ui/game_item_ammo.h"

namespace vc {

void GameItemAmmo::Init() {}

bool GameItemAmmo::SameParametrWithOther(std::span<const std::any> parametrs) const {
    if (parametrs.size() != 1) return false;
    const auto* type = std::any_cast<AmmoTypes>(&parametrs[0]);
    return type != nullptr && *type == AmmoType;
}

}  // namespace vc
