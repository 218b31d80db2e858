#include "characters/ragdolls/ragdoll_status.h"

#include <algorithm>
#include <cmath>

#include "characters/ragdolls/ragdoll_wake_uper.h"

namespace vc {

void RagdollStatus::Init(float maxHp, float currentHp, GameObject* rootObject, bool playerCharacter) {
    mainRootObject = rootObject;
    wakeUper = GetComponent<RagdollWakeUper>();
    MaxHealth = maxHp;
    CurrentHealth = currentHp;
    Dead = false;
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

void RagdollStatus::TakeDamage(float damage) {
    if (Dead || !std::isfinite(damage) || damage <= 0.0f) return;
    CurrentHealth = std::max(0.0f, CurrentHealth - damage);
    if (RagdollWakeUper* w = wakeUper.get()) w->OnHealthChange(damage);
    if (CurrentHealth <= 0.0f && !Dead) OnDie();
}

void RagdollStatus::OnDie() {
    Dead = true;
    RagdollWakeUper* w = wakeUper.get();
    // The player's own death handling ends its ragdoll.
    if (w != nullptr && !w->IsPlayer()) w->DeInitRagdoll(true, true, false);
}

}  // namespace vc
