/*
 * Alternates left and right punches and looks for a victim in a small sphere ahead of the owner.
 * GetMeleeAttackState tells which hand is next, and Attack switches hands, starts the cooldown and
 * raises the events; the overloads with a direction or victim end in the same Attack.
 */
#include "weapons/fists.h"

#include <array>

#include "characters/damage/hit_entity.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"

namespace vc {

Fists::Fists() {
    Type = WeaponTypes::None;
    WeaponNameInList = WeaponNameList::Fists;
    Name = kName;
    image = kName;
    AttackDistance = 1.2f;
    Damage = 10.0f;
    WeaponDamageType = DamageType::MeleeHit;
    AttackDelay = 0.45f;
}

Fists* Fists::Create(GameObject* parent) {
    GameObject* object = GameObject::Create(kName, parent);
    return object->AddComponent<Fists>();
}

MeleeAttackState Fists::GetMeleeAttackState() {
    if (IsOnCooldown()) return MeleeAttackState::Idle;
    return leftNext_ ? MeleeAttackState::PunchLeft1 : MeleeAttackState::PunchRight1;
}

void Fists::Attack(HitEntity* owner) {
    if (IsOnCooldown() || owner == nullptr) return;
    // Hand and cooldown change before the search, so a punch into thin air costs as much as a hit.
    leftNext_ = !leftNext_;
    lastAttackTime = Time::time();
    PerformAttackEvent.Invoke(this);
    const Transform& body = owner->transform();
    const float reach = AttackDistance;
    // With a reach of 1.2 the sphere has radius 0.6 and sits 0.6 ahead and 1 up, so it spans from
    // the owner's axis to 1.2 in front.
    const Vector3 centre = body.position() + Vector3::up() + body.forward() * (reach * 0.5f);
    std::array<Collider*, 16> found{};
    const int count = Physics::OverlapSphereNonAlloc(centre, reach * 0.5f, found, Physics::AllLayers,
                                                     QueryTriggerInteraction::Ignore);
    for (int i = 0; i < count; ++i) {
        Collider* collider = found[static_cast<std::size_t>(i)];
        HitEntity* target = collider->GetComponentInParent<HitEntity>();
        // The sphere touches the owner's own body, so its colliders must be passed over.
        if (target == nullptr || target == owner || target->IsDead()) continue;
        InflictDamageEvent.Invoke(this, owner, target, collider->transform().position(), body.forward(),
                                  DefenceIgnorence);
        return;
    }
}

void Fists::Attack(HitEntity* owner, Vector3 direction) {
    (void)direction;
    Attack(owner);
}

void Fists::Attack(HitEntity* owner, HitEntity* victim) {
    (void)victim;
    Attack(owner);
}

}  // namespace vc
