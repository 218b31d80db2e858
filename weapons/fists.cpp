#include "weapons/fists.h"

#include <array>

#include "characters/damage/hit_entity.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"

namespace vc {

Fists* Fists::Create(GameObject* parent) {
    GameObject* object = GameObject::Create(kName, parent);
    return object->AddComponent<Fists>();
}

MeleeAttackState Fists::GetMeleeAttackState() {
    if (IsOnCooldown()) return MeleeAttackState::Idle;
    return leftNext_ ? MeleeAttackState::PunchLeft1 : MeleeAttackState::PunchRight1;
}

HitEntity* Fists::Strike(HitEntity* owner) {
    if (IsOnCooldown() || owner == nullptr) return nullptr;
    leftNext_ = !leftNext_;
    AttackDelay = Cooldown;
    lastAttackTime = Time::time();
    const Transform& body = owner->transform();
    const Vector3 centre = body.position() + Vector3::up() + body.forward() * (Reach * 0.5f);
    std::array<Collider*, 16> found{};
    const int count = Physics::OverlapSphereNonAlloc(centre, Reach * 0.5f, found, Physics::AllLayers,
                                                     QueryTriggerInteraction::Ignore);
    for (int i = 0; i < count; ++i) {
        HitEntity* target = found[static_cast<std::size_t>(i)]->GetComponentInParent<HitEntity>();
        if (target == nullptr || target == owner || target->IsDead()) continue;
        target->OnHit(DamageType::MeleeHit, owner, Damage,
                      found[static_cast<std::size_t>(i)]->transform().position(), body.forward(), 0.0f);
        return target;
    }
    return nullptr;
}

}  // namespace vc
