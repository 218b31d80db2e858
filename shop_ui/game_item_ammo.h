#pragma once
// GameItemAmmo: one ammunition kind in the shop. Its count lives in the coins store under its ID;
// collecting it creates the shared store of its kind.
#include "shop_ui/game_item.h"
#include "weapons/weapon_types.h"

namespace vc {

class GameItemAmmo : public GameItem {
public:
    AmmoTypes AmmoType = AmmoTypes::None;

    void Init() override;
    // One parameter: an AmmoTypes; true when it is this item's kind.
    bool SameParametrWithOther(std::span<const std::any> parametrs) const override;
};

}  // namespace vc
