/*
 * Carries an entity through being hurt, dying and coming back. OnHit weighs the damage against the
 * defence table, lowers the health and calls OnDie once none is left; Die takes the same road with
 * a hit of its own. OnDie marks the entity dead, then tells the registry, the handlers and the
 * game-event sink. Initialization and Resurrect both make it alive and register it again, but only
 * Initialization drops the DiedEvent handlers.
 */
#include "characters/damage/hit_entity.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/registry/entity_manager.h"
#include "engine/core/log.h"
#include "framework/i_event.h"

namespace vc {

void HitEntity::Awake() {
    Defence.Init(10);
}

Vector3 HitEntity::NPCShootVectorOffset() const {
    const Transform& t = transform();
    return t.right() * NpcShootVectorOffset.x + t.up() * NpcShootVectorOffset.y +
           t.forward() * NpcShootVectorOffset.z;
}

void HitEntity::Initialization(bool setUpHealth) {
    DiedEvent.Clear();
    Dead = false;
    if (setUpHealth) Health.Setup();
    EntityManager::Instance().Register(this);
    LastDamageType = DamageType::Instant;
}

void HitEntity::Drowning(float /*waterHeight*/, float /*drowningDamageCounter*/) {}

void HitEntity::Resurrect() {
    if (!Dead) return;
    Health.Setup();
    Dead = false;
    EntityManager::Instance().Register(this);
    ResurrectedEvent.Invoke();
}

void HitEntity::Die() {
    Die(nullptr);
}

void HitEntity::Die(HitEntity* lastHitOwner) {
    // Doubling the health leaves room for defence: at 80 health the hit is 160, and with half of
    // it ignored the remaining 80 still kills.
    OnHit(DamageType::Instant, lastHitOwner, 2.0f * Health.Current, Vector3::zero(), Vector3::zero(), 0.0f);
}

void HitEntity::OnHit(DamageType damageType, HitEntity* owner, float damage, Vector3 hitPos,
                      Vector3 hitVector, float defenceReduction) {
    if (Dead) return;
    if (!std::isfinite(damage) || !std::isfinite(defenceReduction)) {
        Log::Error("HitEntity: a non-finite hit on \"" + gameObject()->name() + "\" is ignored (damage " +
                   std::to_string(damage) + ", reduction " + std::to_string(defenceReduction) + ")");
        return;
    }
    const float multiplier = Defence.GetValue(damageType);
    // Recorded before any damage is dealt, because OnDie hands LastHitOwner on as the killer. An
    // immortal entity keeps this record too.
    LastHitOwner = owner;
    LastHitVector = hitVector;
    // The share ignored lies in [0, 1] and a negative hit takes nothing: a hit never heals.
    const float ignored = std::clamp(multiplier - defenceReduction, 0.0f, 1.0f);
    // With a table value of 0.5 and a reduction of 0.2, 0.3 is ignored and a hit of 100 costs 70.
    const float effective = std::max(damage - ignored * damage, 0.0f);
    LastDamage = effective;
    LastDamageType = damageType;
    if (!Immortal) {
        Health.Change(-effective);
        OnHitEvent.Invoke(owner);
        if (Health.Current <= 0.0f) OnDie(damageType);
        DamageEvent.Invoke(effective, owner);
    }
    SpecifficEffect(hitPos);
}

void HitEntity::SpecifficEffect(Vector3 hitPos) {
    if (HitEffectEmitter == nullptr) return;
    if (HitEffect == HitEffectType::Blood || HitEffect == HitEffectType::Sparks)
        HitEffectEmitter(HitEffect, hitPos);
}

bool HitEntity::OnHealthPickUp(float hp) {
    if (Dead) return false;
    if (Health.Current < Health.Max) Health.Change(hp);
    return false;
}

void HitEntity::OnDieEventCaller() {
    // Bypasses OnHit, so neither Immortal nor the defence table can prevent this death, and the
    // last-hit record stays as it was.
    OnDie(DamageType::Energy);
}

void HitEntity::OnDie(DamageType /*damageType*/) {
    if (Dead) return;
    // Set before anything is notified, so a handler that hits or kills this entity again is turned
    // away by the Dead checks.
    Dead = true;
    EntityManager::Instance().OnDeath(this);
    DiedEvent.Invoke();
    if (IEvent* events = IEvent::Current())
        events->NpcKilledEvent(transform().position(), Faction, this, LastHitOwner.get());
}

}  // namespace vc
