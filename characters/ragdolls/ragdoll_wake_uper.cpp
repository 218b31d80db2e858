#include "characters/ragdolls/ragdoll_wake_uper.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "characters/ragdolls/ragdoll_mark.h"
#include "characters/ragdolls/ragdoll_status.h"
#include "engine/core/time.h"

namespace vc {

namespace {

Transform* FindBone(Transform& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (int i = 0; i < root.childCount(); ++i) {
        if (Transform* t = FindBone(*root.GetChild(i), name)) return t;
    }
    return nullptr;
}

Vector3 Flat(Vector3 v) {
    v.y = 0.0f;
    return v.SqrMagnitude() > 1e-8f ? v.Normalized() : Vector3::zero();
}

}  // namespace

RagdollWakeUper::RagdollWakeUper() = default;

void RagdollWakeUper::Awake() {
    if (BigDynamicLayerNumber == -1) BigDynamicLayerNumber = LayerMask::NameToLayer("BigDynamic");
}

Transform* RagdollWakeUper::Hips() const {
    return transform().parent();
}

RagdollOwner* RagdollWakeUper::Owner() const {
    GameObject* main = mainObject.get();
    return main != nullptr ? main->GetComponent<RagdollOwner>() : nullptr;
}

bool RagdollWakeUper::IsPlayer() const {
    return playerCharacter;
}

void RagdollWakeUper::SetupRagdollMark(GameObject* objectForAttaching) {
    if (objectForAttaching == nullptr || objectForAttaching->GetComponent<RagdollMark>() != nullptr) return;
    objectForAttaching->AddComponent<RagdollMark>();
}

void RagdollWakeUper::Init(GameObject* rootObject, float maxHp, float currentHp,
                           const vc::Defence& newDefence, vc::Faction newFaction) {
    // The ragdoll's root holds the rig: hips under "metarig" under the root.
    Transform* hips = Hips();
    Transform* root = hips != nullptr ? hips : &transform();
    if (root->parent() != nullptr) {
        root = root->parent();
        if (root->name() == "metarig" && root->parent() != nullptr) root = root->parent();
    }
    rootTransform = root;
    mainObject = rootObject;
    RagdollOwner* owner = Owner();
    playerCharacter = owner != nullptr && owner->IsPlayerCharacter();
    CurrentState = RagdollState::Ragdolled;
    rdEndTime = -100.0f;
    if (pendingReturn) StopCoroutine(pendingReturn);
    pendingReturn = Coroutine();
    SetBodiesKinematic(false);
    RagdollStatus* status = GetComponent<RagdollStatus>();
    if (status == nullptr) status = gameObject()->AddComponent<RagdollStatus>();
    rdStatus = status;
    status->Init(maxHp, currentHp, newDefence, root->gameObject(), newFaction, playerCharacter);
    status->CheckWakeUpAbility();
    knockdownTime = resistTime = Time::time();
}

void RagdollWakeUper::SetBodiesKinematic(bool kinematic) {
    Transform* root = rootTransform.get();
    if (root == nullptr) return;
    for (Rigidbody* rb : root->gameObject()->GetComponentsInChildren<Rigidbody>(true))
        rb->SetIsKinematic(kinematic);
}

void RagdollWakeUper::SetRagdollWakeUpStatus(bool wakeUp) {
    if (wakeUp) {
        if (CurrentState != RagdollState::Ragdolled) return;
        rdEndTime = Time::time();
        CurrentState = RagdollState::BlendToAnim;
        FindStandPose();
        currentReplaceTime = fromBack ? WakeUpFromBackAnimationLength : WakeUpFromChestAnimLength;
        knockdownTime = Time::time();
        // The body lies as it came to rest while the character gets up from there.
        SetBodiesKinematic(true);
        return;
    }
    if (CurrentState != RagdollState::Animated) return;
    if (pendingReturn) StopCoroutine(pendingReturn);
    pendingReturn = Coroutine();
    SetBodiesKinematic(false);
    CurrentState = RagdollState::Ragdolled;
    knockdownTime = Time::time();
    if (RagdollStatus* status = rdStatus.get()) status->CheckWakeUpAbility();
}

void RagdollWakeUper::FindStandPose() {
    Transform* root = rootTransform.get();
    Transform* hips = Hips();
    if (root == nullptr || hips == nullptr) return;
    rdHipPosition = hips->position();
    Transform* head = FindBone(*root, "mixamorig:Head");
    rdHeadPosition = head != nullptr ? head->position() : rdHipPosition;
    Transform* left = FindBone(*root, "mixamorig:LeftToeBase");
    Transform* right = FindBone(*root, "mixamorig:RightToeBase");
    if (left == nullptr || right == nullptr) {
        left = FindBone(*root, "mixamorig:LeftFoot");
        right = FindBone(*root, "mixamorig:RightFoot");
    }
    rdFeetPosition =
        left != nullptr && right != nullptr ? (left->position() + right->position()) * 0.5f : rdHipPosition;
    fromBack = hips->forward().y > 0.0f;

    // The highest ground under the hips, the ragdoll's own parts aside.
    float ground = -1000.0f;
    const Vector3 from = rdHipPosition + Vector3::up() * 0.2f;
    for (const RaycastHit& hit : Physics::RaycastAll(from, Vector3::down(), Physics::kInfinity, RayLayerMask,
                                                     QueryTriggerInteraction::Ignore)) {
        if (hit.transform != nullptr && hit.transform->IsChildOf(*root)) continue;
        ground = std::max(ground, hit.point.y);
    }
    standPosition = {rdHipPosition.x, ground > -1000.0f ? ground : rdHipPosition.y, rdHipPosition.z};
    // Facing the way the body lay, feet to head; a body without that direction keeps the root's.
    Vector3 facing = Flat(rdHeadPosition - rdFeetPosition);
    if (facing.SqrMagnitude() == 0.0f) facing = Flat(root->forward());
    standRotation = Quaternion::LookRotation(facing.SqrMagnitude() > 0.0f ? facing : Vector3::forward());
}

void RagdollWakeUper::LateUpdate() {
    if (CurrentState != RagdollState::BlendToAnim) return;
    const float w = Mathf::Clamp01(1.0f - (Time::time() - rdEndTime - getUpTransTime) / BlendTime);
    if (w > 0.0f) return;
    CurrentState = RagdollState::Animated;
    pendingReturn = StartCoroutine(ReturnAfter(currentReplaceTime));
}

Routine RagdollWakeUper::ReturnAfter(float seconds) {
    co_await WaitForSeconds{seconds};
    pendingReturn = Coroutine();
    DeInitRagdoll(false, true, false);
}

void RagdollWakeUper::TryWakeup() {
    if (!playerCharacter || Time::time() - knockdownTime <= ForceWakeupTime) return;
    const Vector3 at = transform().position();
    if (BigDynamicLayerNumber >= 0) {
        for (Collider* c : Physics::OverlapSphere(at, PushRigidbodiesRadius, 1 << BigDynamicLayerNumber)) {
            if (Rigidbody* rb = c->attachedRigidbody())
                rb->AddExplosionForce(PushForce, at, PushRigidbodiesRadius);
        }
    }
    if (RagdollStatus* status = rdStatus.get())
        status->OnHit(DamageType::Instant, nullptr, PeriodicDamage, at, Vector3::zero(), 0.0f);
    if (Time::time() - resistTime > ResistTimeout) {
        if (Transform* root = rootTransform.get()) {
            for (Rigidbody* rb : root->gameObject()->GetComponentsInChildren<Rigidbody>()) {
                Transform& t = rb->transform();
                t.SetLocalRotation(Quaternion::Slerp(t.localRotation(), Quaternion::identity(), 0.5f));
            }
        }
        resistTime = Time::time();
    }
}

void RagdollWakeUper::OnHealthChange(float amount) {
    if (playerCharacter) {
        if (RagdollOwner* owner = Owner()) owner->OnRagdollHealthChange(amount);
        return;
    }
    SetRagdollWakeUpStatus(false);
}

void RagdollWakeUper::DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly) {
    GameObject* main = mainObject.get();
    if (main == nullptr) return;
    if (mainObjectDead || instantly || CurrentState == RagdollState::Ragdolled) {
        // Not got up: stand where the hips lie now.
        FindStandPose();
        if (mainObjectDead || instantly) standPosition = rdHipPosition;
    }
    main->transform().SetPositionAndRotation(standPosition, standRotation);
    RagdollOwner* owner = Owner();
    RagdollEnd end;
    end.dead = mainObjectDead;
    end.callOnDieEvent = callOnDieEvent;
    if (RagdollStatus* status = rdStatus.get()) {
        end.health = status->Health.Current;
        status->DeInit();
    }
    if (pendingReturn) StopCoroutine(pendingReturn);
    pendingReturn = Coroutine();
    mainObject = nullptr;
    CurrentState = RagdollState::Ragdolled;
    // Last: the owner may put the ragdoll away.
    if (owner != nullptr) owner->OnRagdollEnded(end);
}

}  // namespace vc
