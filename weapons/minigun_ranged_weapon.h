#pragma once
// MinigunRangedWeapon: a gun whose barrel must spin up before it fires, and spins down once it has
// not fired for a while.
#include "weapons/ranged_weapon.h"

namespace vc {

class MinigunRangedWeapon : public RangedWeapon {
public:
    Ref<GameObject> RotatedObject;
    // Its up axis is the spin axis; unset: the barrel's own X axis.
    Ref<Transform> RotationAxisY;
    // Degrees per physics step needed before it fires.
    float RotateToShooting = 10.0f;
    // Spin-up and spin-down rate.
    float CrankingCounter = 1.0f;
    float currentRotateSpeed = 0.0f;

    RangedAttackState GetRangedAttackState() override;
    void DeInit() override;

protected:
    void FixedUpdate() override;
};

}  // namespace vc
