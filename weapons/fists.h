#pragma once
// Fists: the weapon every armed character always has: left and right punches in turn, each hitting
// the nearest hurtable thing just in front for a little damage, then a short cooldown. A punch
// raises the weapon's events; the holder turns the hit into damage.
#include "weapons/melee_weapon.h"

namespace vc {

class HitEntity;

class Fists : public MeleeWeapon {
public:
    static constexpr const char* kName = "Fists";

    Fists();

    // A "Fists" object with the weapon under 'parent'.
    static Fists* Create(GameObject* parent);

    MeleeAttackState GetMeleeAttackState() override;
    // One punch from 'owner' toward its forward; a given victim or direction changes nothing, the
    // punch lands on whatever is nearest in reach.
    void Attack(HitEntity* owner) override;
    void Attack(HitEntity* owner, Vector3 direction) override;
    void Attack(HitEntity* owner, HitEntity* victim) override;

private:
    bool leftNext_ = true;
};

}  // namespace vc
