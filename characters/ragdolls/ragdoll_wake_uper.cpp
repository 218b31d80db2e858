/*
 * Carries a knocked-down body from its fall to its end. Init prepares the animator, makes the
 * bones physical and starts the status's stillness checks. SetRagdollWakeUpStatus(true) freezes
 * the bones and stores their pose, LateUpdate blends that pose into the get-up animation, and a
 * timer set when the blend ends leads to DeInitRagdoll, which gives the character its place and
 * health back; a death goes there directly. The link to the character's object marks a ragdoll in
 * use: DeInitRagdoll clears it first, so a second end or a late get-up does nothing.
 */
#include "characters/ragdolls/ragdoll_wake_uper.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "characters/humans/human.h"
#include "characters/ragdolls/ragdoll_drowning.h"
#include "characters/ragdolls/ragdoll_mark.h"
#include "characters/ragdolls/ragdoll_status.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "framework/pool/pool_manager.h"
#include "world/status/humanoid_status_npc.h"

namespace vc {

namespace {

using engine::HumanBone;

constexpr std::string_view kUntweakable = "Untweakable";
constexpr std::string_view kFromBack = "GetUpFromBack";
constexpr std::string_view kFromChest = "GetUpFromChest";
// Before the camera (1000), which follows the risen body, after everything else.
constexpr int kBlendLateOrder = 900;

// Turns a pool that is not initialised into null, so callers skip the pooling step instead of
// having an exception cut their clean-up short.
PoolManager* ScenePool() {
    try {
        return PoolManager::Instance();
    } catch (const NotInitializedError&) {
        return nullptr;
    }
}

Transform* FindBelow(const Transform& root, std::string_view name) {
    for (Transform* child : root.children()) {
        if (child->name() == name) return child;
        if (Transform* t = FindBelow(*child, name)) return t;
    }
    return nullptr;
}

// A vector that is almost vertical gives zero instead of a direction made of rounding noise;
// AlignRoot reads zero as no heading and leaves the rotation alone.
Vector3 Flat(Vector3 v) {
    v.y = 0.0f;
    return v.SqrMagnitude() > 1e-10f ? v.Normalized() : Vector3::zero();
}

void SetKinematicBelow(Transform& t, bool kinematic) {
    if (Rigidbody* body = t.GetComponent<Rigidbody>()) body->SetIsKinematic(kinematic);
    for (Transform* child : t.children()) SetKinematicBelow(*child, kinematic);
}

}  // namespace

RagdollWakeUper::RagdollWakeUper() {
    lateUpdateOrder = kBlendLateOrder;
}

void RagdollWakeUper::Awake() {
    // Shared by all wake-upers and looked up again only while it is -1; as long as it stays
    // negative, TryWakeup pushes nothing away.
    if (BigDynamicLayerNumber == -1) BigDynamicLayerNumber = LayerMask::NameToLayer("BigDynamic");
}

Transform* RagdollWakeUper::Hips() const {
    if (Transform* bone = Bone(HumanBone::Hips)) return bone;
    // This object hangs from the hips bone, so its parent serves when the animator cannot name
    // one.
    return transform().parent();
}

Transform* RagdollWakeUper::Bone(HumanBone bone) const {
    const engine::Animator* a = anim.get();
    return a != nullptr ? a->GetBoneTransform(bone) : nullptr;
}

// True only between Init and the end of DeInitRagdoll, which clears the link. Asked later it says
// false even for a player's ragdoll, but a DeInitRagdoll call made on that answer finds no
// character and returns.
bool RagdollWakeUper::IsPlayer() const {
    return mainHuman.get() != nullptr;
}

void RagdollWakeUper::SetupRagdollMark(GameObject* objectForAttaching) {
    if (objectForAttaching == nullptr || objectForAttaching->GetComponent<RagdollMark>() != nullptr) return;
    objectForAttaching->AddComponent<RagdollMark>();
}

// Has to run while the bones still stand in their rest pose, because BindRestPose later puts the
// animator on whatever was stored here. Only the hips keep a position; the other bones are
// restored by rotation alone.
void RagdollWakeUper::RememberRestPose(const engine::Animator& animator) {
    for (int b = 0; b < engine::kHumanBoneCount; ++b) {
        const Transform* t = animator.GetBoneTransform(static_cast<HumanBone>(b));
        restRotations[static_cast<std::size_t>(b)] =
            t != nullptr ? t->localRotation() : Quaternion::identity();
        if (b == static_cast<int>(HumanBone::Hips) && t != nullptr) restHips = t->localPosition();
    }
    hasRestPose = true;
}

// The animator takes the bones' local poses as their rest when it binds; a lying ragdoll is far from
// it, so it binds while the bones stand in the remembered rest pose, and the lying pose goes back.
void RagdollWakeUper::BindRestPose() {
    engine::Animator* a = anim.get();
    if (a == nullptr) return;
    a->Rebind();
    if (!hasRestPose) {
        a->GetBoneTransform(HumanBone::Hips);
        return;
    }
    std::array<Transform*, engine::kHumanBoneCount> bones{};
    std::array<Quaternion, engine::kHumanBoneCount> lying{};
    Vector3 lyingHips = Vector3::zero();
    for (int b = 0; b < engine::kHumanBoneCount; ++b) {
        const auto i = static_cast<std::size_t>(b);
        bones[i] = a->GetBoneTransform(static_cast<HumanBone>(b));
        // A bone standing in for a missing one (feet for toes) is set and put back once.
        if (std::find(bones.begin(), bones.begin() + b, bones[i]) != bones.begin() + b) bones[i] = nullptr;
        if (bones[i] == nullptr) continue;
        // A bone listed twice would be read here a second time after it was already turned to
        // rest, and the lying pose put back below would then be the rest pose.
        lying[i] = bones[i]->localRotation();
        bones[i]->SetLocalRotation(restRotations[i]);
    }
    Transform* hips = bones[static_cast<std::size_t>(HumanBone::Hips)];
    if (hips != nullptr) {
        lyingHips = hips->localPosition();
        hips->SetLocalPosition(restHips);
    }
    a->Rebind();
    // The lookup is made for its effect, not its result: it must come while the bones stand at
    // rest, before the loop below gives them their lying rotations back.
    a->GetBoneTransform(HumanBone::Hips);
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i] != nullptr) bones[i]->SetLocalRotation(lying[i]);
    }
    if (hips != nullptr) hips->SetLocalPosition(lyingHips);
}

// Lists the parts depth first, so a parent's index is always lower than its children's, which
// Blend relies on. An untweakable object gets no entry but its children are still visited; they
// get parent -1 and are blended by world rotation, since no blended rotation of their real parent
// is kept.
void RagdollWakeUper::GatherBodyParts(Transform& t, int parentPart) {
    int self = -1;
    if (!t.gameObject()->CompareTag(kUntweakable)) {
        self = static_cast<int>(bodyParts.size());
        bodyParts.push_back(BodyPart{&t, t.position(), t.rotation()});
        parentParts.push_back(parentPart);
    }
    const std::string& name = t.name();
    if (name == "mixamorig:LeftToeBase") leftToe = &t;
    if (name == "mixamorig:RightToeBase") rightToe = &t;
    for (Transform* child : t.children()) GatherBodyParts(*child, self);
}

void RagdollWakeUper::Init(GameObject* rootObject, float maxHp, float currentHp,
                           const vc::Defence& newDefence, vc::Faction newFaction) {
    // The ragdoll's animator is on its root, above the hips this object hangs from.
    anim = transform().parent() != nullptr
               ? transform().parent()->GetComponentInParent<engine::Animator>(true)
               : nullptr;
    if (engine::Animator* a = anim.get()) {
        a->SetController(WakeUpAnimController);
        BindRestPose();
        // Off while physics moves the bones; the get-up switches it on again.
        a->SetEnabled(false);
        rootTransform = &a->transform();
    } else {
        Transform* hips = transform().parent();
        Transform* root = hips != nullptr ? hips : &transform();
        // Climbs one step from the hips in any case, then past each object called "metarig": for
        // Body/metarig/hips the root becomes Body.
        while (root->parent() != nullptr && (root == hips || root->name() == "metarig"))
            root = root->parent();
        rootTransform = root;
    }

    mainObject = rootObject;
    HitEntity* entity = rootObject != nullptr ? rootObject->GetComponent<HitEntity>() : nullptr;
    mainHitEntity = entity;
    mainHuman = dynamic_cast<Human*>(entity);
    humanoidNPC = dynamic_cast<HumanoidStatusNPC*>(entity);
    // A null object or one without a HitEntity also ends up here, because both casts then give
    // null.
    if (mainHuman.get() == nullptr && humanoidNPC.get() == nullptr) {
        EndAtOnce(rootObject);
        return;
    }
    ragDollDestroyTime =
        mainHuman.get() != nullptr ? mainHuman->DestroyTime : humanoidNPC->RagdollDestroyTime;

    CurrentState = RagdollState::Ragdolled;
    rdEndTime = -100.0f;
    returnAt = -1.0f;
    SetBodiesKinematic(false);

    RagdollStatus* status = GetComponent<RagdollStatus>();
    if (status == nullptr) status = gameObject()->AddComponent<RagdollStatus>();
    rdStatus = status;
    // Comes after the character links and the root are set: the status picks its speed limit by
    // IsPlayer and gathers its bodies below this root.
    status->Init(maxHp, currentHp, newDefence, rootTransform->gameObject(), newFaction);
    status->CheckWakeUpAbility();

    knockdownTime = resistTime = Time::time();

    bodyParts.clear();
    parentParts.clear();
    leftToe.Reset();
    rightToe.Reset();
    GatherBodyParts(*rootTransform, -1);
    // Shares its indices with bodyParts and parentParts, so the three must be filled together.
    animatedRotations.resize(bodyParts.size());
}

// Undoes the knock-down for a character that is neither kind: its object is shown again where it
// stood, and the cleared link keeps a later DeInitRagdoll from acting on it.
void RagdollWakeUper::EndAtOnce(GameObject* rootObject) {
    Log::Error("RagdollWakeUper: \"" + (rootObject != nullptr ? rootObject->name() : std::string("none")) +
               "\" is neither a human nor an NPC; its ragdoll ends at once");
    mainObject.Reset();
    mainHitEntity.Reset();
    if (rootObject != nullptr) rootObject->SetActive(true);
    if (engine::Animator* a = anim.get()) {
        a->SetController(nullptr);
        a->SetEnabled(false);
    }
    ReturnSelfToPool();
}

void RagdollWakeUper::SetBodiesKinematic(bool kinematic) {
    if (Transform* root = rootTransform.get()) SetKinematicBelow(*root, kinematic);
}

// Falls back to the hips when a foot is not mapped, so AlignRoot can still take a heading from the
// hips to the head.
Vector3 RagdollWakeUper::FeetPosition() const {
    const Transform* left = Bone(HumanBone::LeftFoot);
    const Transform* right = Bone(HumanBone::RightFoot);
    if (left != nullptr && right != nullptr) return (left->position() + right->position()) * 0.5f;
    const Transform* hips = Hips();
    return hips != nullptr ? hips->position() : transform().position();
}

Vector3 RagdollWakeUper::ToesPosition() const {
    const Transform* left = leftToe.get();
    const Transform* right = rightToe.get();
    if (left != nullptr && right != nullptr) return (left->position() + right->position()) * 0.5f;
    return FeetPosition();
}

// Each direction is accepted from one state only: getting up from Ragdolled, falling again from
// Animated. A hit during the blend therefore changes nothing, while one after it, before the
// character returns, puts the body back into physics.
void RagdollWakeUper::SetRagdollWakeUpStatus(bool wakeUp) {
    engine::Animator* a = anim.get();
    if (wakeUp) {
        if (CurrentState != RagdollState::Ragdolled || mainObject.get() == nullptr) return;
        rdEndTime = Time::time();
        if (a != nullptr) a->SetEnabled(true);
        CurrentState = RagdollState::BlendToAnim;
        // The body lies as it came to rest while the skeleton blends into the get-up.
        SetBodiesKinematic(true);
        for (BodyPart& part : bodyParts) {
            if (const Transform* t = part.Transform.get()) {
                // World poses, kept as the lying end of the blend; they are read before the
                // animator moves the bones.
                part.StoredPosition = t->position();
                part.StoredRotation = t->rotation();
            }
        }
        rdFeetPosition = ToesPosition();
        const Transform* head = Bone(HumanBone::Head);
        const Transform* hips = Hips();
        rdHipPosition = hips != nullptr ? hips->position() : transform().position();
        rdHeadPosition = head != nullptr ? head->position() : rdHipPosition;
        // Hips whose forward axis points upward belong to a body lying on its back. The choice
        // sets both the animation flag and how long the character stays away after the blend.
        fromBack = hips != nullptr && hips->forward().y > 0.0f;
        currentReplaceTime = fromBack ? WakeUpFromBackAnimationLength : WakeUpFromChestAnimLength;
        if (a != nullptr && a->hasController()) a->SetBool(fromBack ? kFromBack : kFromChest, true);
        knockdownTime = Time::time();
        return;
    }
    if (CurrentState != RagdollState::Animated) return;
    // Cancels the pending hand-over, or the character would return in the middle of the new fall.
    returnAt = -1.0f;
    if (RagdollStatus* status = rdStatus.get()) status->CheckWakeUpAbility();
    if (a != nullptr) a->SetEnabled(false);
    CurrentState = RagdollState::Ragdolled;
    SetBodiesKinematic(false);
}

// The share of the lying pose. If getUpTransTime were 0.1 and BlendTime 0.5, it would be 1 until
// 0.1 s after the get-up began, 0.5 at 0.35 s and 0 from 0.6 s on. A BlendTime of 0 or less
// switches from 1 to 0 without a division.
float RagdollWakeUper::RagdollWeight() const {
    if (CurrentState != RagdollState::BlendToAnim)
        return CurrentState == RagdollState::Ragdolled ? 1.0f : 0.0f;
    if (BlendTime <= 0.0f) return Time::time() - rdEndTime < getUpTransTime ? 1.0f : 0.0f;
    return Mathf::Clamp01(1.0f - (Time::time() - rdEndTime - getUpTransTime) / BlendTime);
}

void RagdollWakeUper::Update() {
    // The timer is cleared before the hand-over, so it fires once for each finished get-up.
    if (returnAt < 0.0f || Time::time() < returnAt) return;
    returnAt = -1.0f;
    DeInitRagdoll(false, true, false);
}

void RagdollWakeUper::LateUpdate() {
    if (CurrentState != RagdollState::BlendToAnim) return;
    Blend();
}

void RagdollWakeUper::OnDisable() {
    returnAt = -1.0f;
}

void RagdollWakeUper::AlignRoot() {
    Transform* root = rootTransform.get();
    const Transform* hips = Hips();
    if (root == nullptr || hips == nullptr) return;
    // Shifts the root by the gap between the hips: lying at (5, 0.3, 2) and animated at (4, 0.9,
    // 2), they move it by (1, -0.6, 0). The ground found below then replaces the height.
    root->SetPosition(root->position() + (rdHipPosition - hips->position()));

    // The highest ground under the root, the ragdoll's own parts aside; without any it keeps its height.
    static std::array<RaycastHit, 16> hits;
    const Vector3 from = root->position() + Vector3::up() * GroundRayLift;
    // Hits come in no fixed order and only the first 'count' entries belong to this cast, so the
    // loop compares them all for the highest.
    const int count = Physics::RaycastNonAlloc(from, Vector3::down(), hits, Physics::kInfinity, RayLayerMask,
                                               QueryTriggerInteraction::Ignore);
    float ground = NoGroundHeight;
    bool found = false;
    for (int i = 0; i < count; ++i) {
        const RaycastHit& hit = hits[static_cast<std::size_t>(i)];
        if (hit.transform != nullptr && hit.transform->IsChildOf(*root)) continue;
        ground = found ? std::max(ground, hit.point.y) : hit.point.y;
        found = true;
    }
    if (found) {
        Vector3 at = root->position();
        at.y = ground;
        root->SetPosition(at);
    }

    // Turn the animated body's feet-to-head line onto the lying body's.
    const Transform* head = Bone(HumanBone::Head);
    const Vector3 animated = Flat((head != nullptr ? head->position() : hips->position()) - FeetPosition());
    const Vector3 lying = Flat(rdHeadPosition - rdFeetPosition);
    // Both lines are flat, so this turns the root's heading; if either has no horizontal direction
    // the heading stays.
    if (animated.SqrMagnitude() > 0.0f && lying.SqrMagnitude() > 0.0f)
        root->SetRotation(root->rotation() * Quaternion::FromToRotation(animated, lying));
}

void RagdollWakeUper::Blend() {
    // The root is moved only while the weight is still 1: the bones are held in the stored pose
    // then, so its jump does not show on them.
    if (Time::time() - rdEndTime < getUpTransTime) AlignRoot();
    const float w = RagdollWeight();
    const Transform* root = rootTransform.get();
    const Transform* hips = Hips();
    const std::size_t n = bodyParts.size();
    // Every animated pose is read before any part is written: a written parent moves its children.
    Vector3 animatedHips = Vector3::zero();
    for (std::size_t i = 0; i < n; ++i) {
        if (const Transform* t = bodyParts[i].Transform.get()) {
            animatedRotations[i] = t->rotation();
            if (t == hips) animatedHips = t->position();
        }
    }
    // Parents come first: a part's local rotation is taken from its parent's blended one, so no
    // world pose is worked out again while writing.
    for (std::size_t i = 0; i < n; ++i) {
        const BodyPart& part = bodyParts[i];
        Transform* t = part.Transform.get();
        // The root keeps the rotation AlignRoot gave it, and its entry in animatedRotations stays
        // as read, which is what its children need.
        if (t == nullptr || t == root) continue;
        const Quaternion blended = Quaternion::Slerp(animatedRotations[i], part.StoredRotation, w);
        const int parent = parentParts[i];
        if (parent >= 0)
            t->SetLocalRotation(Quaternion::Inverse(animatedRotations[static_cast<std::size_t>(parent)]) *
                                blended);
        else
            t->SetRotation(blended);
        // From here on the entry holds the blended rotation, the one the children of this part
        // divide out.
        animatedRotations[i] = blended;
        // Only the hips are also blended by position; the other parts follow at their own offsets
        // from their parents.
        if (t == hips) t->SetPosition(Vector3::Lerp(animatedHips, part.StoredPosition, w));
    }
    if (w <= 0.0f) EndBlend();
}

void RagdollWakeUper::EndBlend() {
    // Drops any tilt and keeps the heading, so the character that takes this rotation in
    // DeInitRagdoll stands upright.
    if (Transform* root = rootTransform.get())
        root->SetRotation(Quaternion::Euler(0.0f, root->rotation().EulerAngles().y, 0.0f));
    if (engine::Animator* a = anim.get(); a != nullptr && a->hasController()) {
        a->SetBool(kFromBack, false);
        a->SetBool(kFromChest, false);
    }
    CurrentState = RagdollState::Animated;
    // The wait starts when the blend ends; with a length of 2 s, a blend finished at 30 returns
    // the character at 32.
    returnAt = Time::time() + currentReplaceTime;
}

// Called by the status at each check that finds the body moving. It acts for the player alone, and
// only once ForceWakeupTime has passed since the knock-down or the last get-up.
void RagdollWakeUper::TryWakeup() {
    if (mainHuman.get() == nullptr || Time::time() - knockdownTime <= ForceWakeupTime) return;
    const Vector3 at = transform().position();
    if (BigDynamicLayerNumber >= 0) {
        static std::array<Collider*, 32> near;
        const int count =
            Physics::OverlapSphereNonAlloc(at, PushRigidbodiesRadius, near, 1 << BigDynamicLayerNumber);
        for (int i = 0; i < count; ++i) {
            Collider* c = near[static_cast<std::size_t>(i)];
            Rigidbody* body = c != nullptr ? c->attachedRigidbody() : nullptr;
            if (body != nullptr) body->AddExplosionForce(PushForce, at, PushRigidbodiesRadius);
        }
    }
    if (RagdollStatus* status = rdStatus.get())
        status->OnHit(DamageType::Instant, nullptr, PeriodicDamage, at, Vector3::zero(), 0.0f);
    if (Time::time() - resistTime > ResistTimeout) {
        for (const BodyPart& part : bodyParts) {
            Transform* t = part.Transform.get();
            if (t == nullptr || t->GetComponent<Rigidbody>() == nullptr) continue;
            // Halves the bend of each physical bone against its parent: 80 degrees becomes 40. The
            // separate timer keeps this rarer than the damage above.
            t->SetLocalRotation(Quaternion::Slerp(t->localRotation(), Quaternion::identity(), 0.5f));
        }
        resistTime = Time::time();
    }
}

// The player's own health drops by the amount at once and the get-up goes on. An NPC's health
// waits for DeInitRagdoll; the hit only knocks it down again if its blend was over.
void RagdollWakeUper::OnHealthChange(float amount) {
    if (mainObject.get() == nullptr) return;
    if (Human* human = mainHuman.get()) {
        human->Health.Change(-amount);
        return;
    }
    SetRagdollWakeUpStatus(false);
}

void RagdollWakeUper::Drowning(float waterDepth) {
    if (humanoidNPC.get() == nullptr) return;
    // If the NPC had already blended into its get-up, this makes the bones physical again, as
    // forces do not move kinematic ones.
    SetRagdollWakeUpStatus(false);
    Transform* hips = Hips();
    if (hips == nullptr) return;
    auto* drowning = hips->GetComponent<RagdollDrowning>();
    // The component and its pool event are added together and once; drowning again reuses both and
    // only repeats Init.
    if (drowning == nullptr) {
        drowning = hips->gameObject()->AddComponent<RagdollDrowning>();
        // The float lasts while the body does: until the ragdoll's root goes back to the pool.
        PoolManager* pool = ScenePool();
        GameObject* root = rootTransform.get() != nullptr ? rootTransform->gameObject() : nullptr;
        if (pool != nullptr && root != nullptr) {
            pool->AddBeforeReturnEvent(root, [held = Ref<RagdollDrowning>(drowning)](GameObject*) {
                if (RagdollDrowning* d = held.get()) Object::Destroy(d);
            });
        }
    }
    drowning->Init(hips, waterDepth);
}

void RagdollWakeUper::ReturnSelfToPool() {
    PoolManager* pool = ScenePool();
    if (pool != nullptr && pool->PrefabOf(gameObject()) != nullptr) pool->ReturnToPool(gameObject());
}

void RagdollWakeUper::DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly) {
    GameObject* main = mainObject.get();
    if (main == nullptr) return;
    // Cleared first: the death event below may end this ragdoll again.
    mainObject.Reset();
    Transform* root = rootTransform.get();
    Transform* hips = Hips();
    if (root != nullptr) {
        // A dead or instantly ended body leaves the character at the hips; a risen one leaves it
        // at the root, which AlignRoot set on the ground.
        const Vector3 at =
            (mainObjectDead || instantly) && hips != nullptr ? hips->position() : root->position();
        main->transform().SetPositionAndRotation(at, root->rotation());
    }
    if (engine::Animator* a = anim.get()) {
        a->SetController(nullptr);
        a->SetEnabled(false);
    }
    RagdollStatus* status = rdStatus.get();
    const float health = status != nullptr ? status->Health.Current : 0.0f;
    if (status != nullptr) status->DeInit();
    returnAt = -1.0f;
    // Leaves the blend state, so LateUpdate stops writing bones and a late fall request is
    // refused.
    CurrentState = RagdollState::Ragdolled;

    HitEntity* entity = mainHitEntity.get();
    Human* human = mainHuman.get();
    HumanoidStatusNPC* npc = humanoidNPC.get();
    GameObject* rootObject = root != nullptr ? root->gameObject() : nullptr;
    if (mainObjectDead) {
        if (callOnDieEvent && entity != nullptr) entity->OnDieEventCaller();
        // With a time of 0 or less the body is left lying. Otherwise the player's object arranges
        // its own removal, and an NPC's ragdoll goes to the pool after the delay.
        if (ragDollDestroyTime > 0.0f) {
            if (human != nullptr) {
                human->ArmRagdollClearAway();
            } else if (PoolManager* pool = ScenePool(); pool != nullptr && rootObject != nullptr) {
                pool->ReturnToPoolWithDelay(rootObject, ragDollDestroyTime);
            }
        }
    } else {
        // Written before the object is shown, so whatever runs on activation already sees the
        // health left after the fall.
        if (entity != nullptr) entity->Health.Current = health;
        main->SetActive(true);
        if (human != nullptr) {
            human->GotUpFromRagdoll();
        } else if (npc != nullptr) {
            if (PoolManager* pool = ScenePool(); pool != nullptr && rootObject != nullptr)
                pool->ReturnToPool(rootObject);
            npc->RagdollEnded();
        }
    }
    // Kept until now so that IsPlayer still answers for the right character during the callbacks
    // above.
    mainHitEntity.Reset();
    mainHuman.Reset();
    humanoidNPC.Reset();
    if (Transform* parent = transform().parent()) SetupRagdollMark(parent->gameObject());
    ReturnSelfToPool();
}

}  // namespace vc
