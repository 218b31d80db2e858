#pragma once
// MeleeWeapon: a weapon swung at arm's length; it answers which swing comes next, which the
// holder's attack state and the animator's melee clips follow.
#include "weapons/weapon.h"

namespace vc {

class Player;

class MeleeWeapon : public Weapon {
public:
    using MeleeWeaponType = vc::MeleeWeaponType;

    MeleeWeapon() { Archetype = WeaponArchetype::Melee; }

    MeleeWeaponType MeleeType = MeleeWeaponType::Hand;

    // Melee damage comes only from swings.
    void Attack(HitEntity* owner) override { (void)owner; }
    void Attack(HitEntity* owner, Vector3 direction) override { (void)owner, (void)direction; }
    void Attack(HitEntity* owner, HitEntity* victim) override { (void)owner, (void)victim; }

    // The next swing, or None / Idle when there is none.
    virtual MeleeAttackState GetMeleeAttackState() = 0;
    // The swing hook of a melee clip; the fists strike from the controller's step instead.
    virtual void MeleeAttack(int attackState) { (void)attackState; }
    // Takes the player's melee stats (the weapon in the melee slot).
    virtual void UpdateStats(Player* player) { (void)player; }
};

}  // namespace vc
