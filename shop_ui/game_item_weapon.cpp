/*
 * Widens the shared weapon ranges as items are collected and matches an item by its weapon
 * template.
 */
#include "shop_ui/game_item_weapon.h"

#include <algorithm>

namespace vc {

void GameItemWeapon::Init() {
    const vc::Weapon* weapon = Weapon.get();
    if (weapon == nullptr) return;
    // The limit is applied last, so a weapon with 450 damage leaves maxDamage at 300.
    maxDamage = std::min(std::max(maxDamage, weapon->Damage), DamageLimit);
    // 0 means no weapon has been seen yet.
    if (minAttackDelay == 0.0f || minAttackDelay > weapon->AttackDelay) minAttackDelay = weapon->AttackDelay;
}

bool GameItemWeapon::SameParametrWithOther(std::span<const std::any> parametrs) const {
    if (parametrs.size() != 1) return false;
    // The cast needs exactly a vc::Weapon*; another held type gives null.
    const auto* weapon = std::any_cast<vc::Weapon*>(&parametrs[0]);
    return weapon != nullptr && *weapon != nullptr && Weapon.get() == *weapon;
}

}  // namespace vc
