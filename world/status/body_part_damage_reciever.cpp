#include "world/status/body_part_damage_reciever.h"

namespace vc {

void BodyPartDamageReciever::OnHit(DamageType damageType, HitEntity* owner, float damage, Vector3 hitPos,
                                   Vector3 hitVector, float defenceReduction) {
    HitEntity* body = RerouteEntity.get();
    if (body == nullptr) return;
    // A melee hit lands on the body as it is wherever it strikes.
    const float scaled = damageType == DamageType::MeleeHit ? damage : damage * DamageCounter;
    body->OnHit(damageType, owner, scaled, hitPos, hitVector, defenceReduction);
}

}  // namespace vc
