#pragma once
// GameItemWeapon: a weapon the player can own. Weapon is its template (kept inactive, outside the
// scene's play), which the weapon controller clones into a slot.
#include "shop_ui/game_item.h"
#include "weapons/weapon.h"

namespace vc {

class GameItemWeapon : public GameItem {
public:
    static constexpr float DamageLimit = 300.0f;
    // The largest damage (at most DamageLimit) and the smallest attack delay of the weapon items
    // collected so far; never reset.
    static inline float maxDamage = 0.0f;
    static inline float minAttackDelay = 0.0f;

    Ref<vc::Weapon> Weapon;

    void Init() override;
    // One parameter: a Weapon*; true when it is this item's weapon.
    bool SameParametrWithOther(std::span<const std::any> parametrs) const override;
};

}  // namespace vc
