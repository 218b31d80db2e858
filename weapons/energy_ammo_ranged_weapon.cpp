/*
 * Derives the gun's shot count from the player's stamina on each read, so the displayed text, the
 * total and the cartridge follow one number. The stored ammoInCartridgeCount counts only when
 * PlayerStamina gives none.
 */
#include "weapons/energy_ammo_ranged_weapon.h"

#include "characters/player/player.h"
#include "engine/core/time.h"

namespace vc {

int EnergyAmmoRangedWeapon::AmmoInCartridgeCount() const {
    // Only whole shots count: stamina 7.9 at 2 per shot gives 3.95, so 3.
    if (const float* stamina = PlayerStamina()) return Mathf::FloorToInt(*stamina / EnergyPerShot);
    return ammoInCartridgeCount;
}

void EnergyAmmoRangedWeapon::SetAmmoInCartridgeCount(int count) {
    ammoInCartridgeCount = count;
}

int EnergyAmmoRangedWeapon::AmmoCount() const {
    return AmmoInCartridgeCount();
}

std::string_view EnergyAmmoRangedWeapon::AmmoCountText() {
    const int count = AmmoCount();
    // The returned view points into text_, so it holds only until a call that finds a different
    // count rebuilds the string.
    if (text_.empty() || shown_ != count) {
        shown_ = count;
        text_.clear();
        AppendDecimal(text_, count);
    }
    return text_;
}

RangedAttackState EnergyAmmoRangedWeapon::GetRangedAttackState() {
    LastGetStateTime = Time::time();
    if (FriendlyUnderAim(true)) return RangedAttackState::ShootInFriendly;
    if (IsOnCooldown()) return RangedAttackState::Idle;
    if (IsRecharging) return RangedAttackState::Recharge;
    return IsCartridgeEmpty() ? RangedAttackState::Idle : RangedAttackState::Shoot;
}

void EnergyAmmoRangedWeapon::ChangeAmmo(int amount) {
    if (amount < 0 && WeaponOwner() != nullptr) {
        if (Player* owner = player.get()) owner->stats.stamina.SetAmount(-EnergyPerShot);
    } else {
        SetAmmoInCartridgeCount(AmmoInCartridgeCount() + amount);
    }
    AmmoChangedEvent.Invoke(this);
}

}  // namespace vc
