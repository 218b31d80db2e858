#pragma once
// EnergyAmmoRangedWeapon: a gun paid from the player's stamina: its cartridge is the shots the stamina
// buys, and it never reloads.
#include "weapons/ranged_weapon.h"

namespace vc {

class EnergyAmmoRangedWeapon : public RangedWeapon {
public:
    EnergyAmmoRangedWeapon() { AmmoType = AmmoTypes::Battery; }

    float EnergyPerShot = 1.0f;

    int AmmoInCartridgeCount() const override;
    void SetAmmoInCartridgeCount(int count) override;
    int AmmoCount() const override;
    std::string_view AmmoCountText() override;
    RangedAttackState GetRangedAttackState() override;
    void ChangeAmmo(int amount) override;
    // Keeps its subscribers and its cartridge.
    void DeInit() override {}

private:
    std::string text_;
    int shown_ = -1;
};

}  // namespace vc
