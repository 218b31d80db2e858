#pragma once
// BodyPartDamageReciever: the hit entity of a body part collider. It passes every hit to the body's
// own entity, the damage scaled by DamageCounter (melee hits count once); without one it does nothing.
#include "characters/damage/hit_entity.h"

namespace vc {

class BodyPartDamageReciever : public HitEntity {
public:
    Ref<HitEntity> RerouteEntity;
    float DamageCounter = 1.0f;

    void OnHit(DamageType damageType, HitEntity* owner, float damage, Vector3 hitPos, Vector3 hitVector,
               float defenceReduction) override;
};

}  // namespace vc
