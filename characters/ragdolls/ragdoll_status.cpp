#include "characters/ragdolls/ragdoll_status.h"

#include <algorithm>
#include <cmath>

#include "characters/ragdolls/ragdoll_wake_uper.h"
#include "characters/registry/entity_manager.h"

namespace vc {

namespace {

// How the registry finishes off a ragdoll lying near a clearing.
void FinishOff(GameBehaviour* ragdoll) {
    auto* status = dynamic_cast<RagdollStatus*>(ragdoll);
    RagdollWakeUper* w = status != nullptr ? status->GetComponent<RagdollWakeUper>() : nullptr;
    if (w != nullptr) w->DeInitRagdoll(true, true, false);
}

}  // namespace

void RagdollStatus::Init(float maxHp, float currentHp, const vc::Defence& newDefence, GameObject* rootObject,
                         vc::Faction newFaction, bool playerCharacter) {
    mainRootObject = rootObject;
    EntityManager::FinishOffRagdoll = &FinishOff;
    EntityManager::Instance().RegisterLivingRagdoll(this);
    wakeUper = GetComponent<RagdollWakeUper>();
    Health.Max = maxHp;
    Health.Current = currentHp;
    Defence = newDefence;
    Dead = false;
    Faction = newFaction;
    canNotWakeUpSpeed = playerCharacter ? CanNotWakeUpSpeedPlayer : CanNotWakeUpSpeedNpc;
    if (rigidbodies.empty() && rootObject != nullptr) {
        for (Rigidbody* rb : rootObject->GetComponentsInChildren<Rigidbody>(true))
            rigidbodies.emplace_back(rb);
    }
    sourced.clear();
    for (const Ref<Rigidbody>& rb : rigidbodies) {
        const std::string& bone = rb->name();
        if (std::find(SourcedBonesNames.begin(), SourcedBonesNames.end(), bone) != SourcedBonesNames.end())
            sourced.push_back(rb);
    }
}

void RagdollStatus::DeInit() {
    if (check) StopCoroutine(check);
    check = Coroutine();
    rigidbodies.clear();
    sourced.clear();
    EntityManager::Instance().UnregisterRagdoll(this);
}

void RagdollStatus::CheckWakeUpAbility() {
    if (!gameObject()->activeInHierarchy()) return;
    if (check) StopCoroutine(check);
    check = StartCoroutine(WakeUpCheck());
}

bool RagdollStatus::BodyIsStill() const {
    for (const Ref<Rigidbody>& rb : sourced) {
        if (rb != nullptr && rb->velocity().Magnitude() > canNotWakeUpSpeed) return false;
    }
    return true;
}

Routine RagdollStatus::WakeUpCheck() {
    co_await WaitForSeconds{kFirstCheckDelay};
    while (true) {
        RagdollWakeUper* w = wakeUper.get();
        if (w == nullptr) co_return;
        if (BodyIsStill()) {
            check = Coroutine();
            w->SetRagdollWakeUpStatus(true);
            co_return;
        }
        w->TryWakeup();
        co_await WaitForSeconds{kCheckPeriod};
    }
}

void RagdollStatus::ApplyForce(Rigidbody* appliedBodyPart, Vector3 force) {
    for (const Ref<Rigidbody>& rb : rigidbodies) {
        if (rb == nullptr) continue;
        const float share = rb.get() == appliedBodyPart ? ToSpecificBodyForceCounter : 1.0f;
        rb->AddForce(force * share, ForceMode::VelocityChange);
    }
}

HitEntity* RagdollStatus::MainHitEntity() const {
    const RagdollWakeUper* w = wakeUper.get();
    GameObject* main = w != nullptr ? w->MainObject() : nullptr;
    return main != nullptr ? main->GetComponent<HitEntity>() : nullptr;
}

void RagdollStatus::OnHit(DamageType damageType, HitEntity* owner, float damage, Vector3 hitPos,
                          Vector3 hitVector, float defenceReduction) {
    if (HitEntity* main = MainHitEntity()) main->KilledByAbillity = KilledByAbillity;
    const bool wasDead = Dead;
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    // The character hears of the hit as it came, before the defence; a bad or negative one never heals.
    if (wasDead || !std::isfinite(damage) || damage <= 0.0f) return;
    if (RagdollWakeUper* w = wakeUper.get()) w->OnHealthChange(damage);
}

void RagdollStatus::OnDie(DamageType /*damageType*/) {
    if (Dead) return;
    Dead = true;
    RagdollWakeUper* w = wakeUper.get();
    if (HitEntity* main = MainHitEntity(); main != nullptr && main != this) {
        main->KilledByAbillity = KilledByAbillity;
        main->Die(LastHitOwner.get());
    }
    // The player's own death handling ends its ragdoll.
    if (w != nullptr && !w->IsPlayer()) w->DeInitRagdoll(true, true, false);
}

}  // namespace vc
