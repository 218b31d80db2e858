#pragma once
// RangedWeapon: a weapon that shoots: its kind, the ammunition left, whether it reloads, and
// whether it would fire now. EnergyAmmoRangedWeapon draws its ammunition from the holder's stamina.
#include "weapons/weapon.h"

namespace vc {

class RangedWeapon : public Weapon {
public:
    RangedWeapon() { Archetype = WeaponArchetype::Ranged; }

    RangedWeaponType Type = RangedWeaponType::Pistol;
    int AmmoCount = 0;
    bool IsRecharging = false;

    // Shoot when it would fire now.
    virtual RangedAttackState GetRangedAttackState() = 0;
};

class EnergyAmmoRangedWeapon : public RangedWeapon {
public:
    EnergyAmmoRangedWeapon() { AmmoType = AmmoTypes::Battery; }
};

}  // namespace vc
