#pragma once
// MeleeWeapon: a weapon swung at arm's length; it answers which swing comes next, which the
// holder's attack state and the animator's melee clips follow.
#include "weapons/weapon.h"

namespace vc {

enum class MeleeAttackState;

class MeleeWeapon : public Weapon {
public:
    enum class MeleeWeaponType { Hand = 0, Knife = 1, DoubleHand = 2, BattleAxe = 3 };

    MeleeWeapon() { Archetype = WeaponArchetype::Melee; }

    MeleeWeaponType MeleeType = MeleeWeaponType::Hand;

    // The next swing, or None / Idle when there is none.
    virtual MeleeAttackState GetMeleeAttackState() = 0;
};

}  // namespace vc
