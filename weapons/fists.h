#pragma once
// Fists: the weapon every armed character always has: left and right punches in turn, each hitting
// the nearest hurtable thing just in front for a little damage, then a short cooldown.
#include "weapons/melee_weapon.h"

namespace vc {

class HitEntity;

class Fists : public MeleeWeapon {
public:
    static constexpr const char* kName = "Fists";

    float Damage = 10.0f;
    float Reach = 1.2f;
    float Cooldown = 0.45f;

    // A "Fists" object with the weapon under 'parent'.
    static Fists* Create(GameObject* parent);

    MeleeAttackState GetMeleeAttackState() override;
    // One punch from 'owner' toward its forward; the hit entity struck, if any.
    HitEntity* Strike(HitEntity* owner) override;

private:
    bool leftNext_ = true;
};

}  // namespace vc
