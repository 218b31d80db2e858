#pragma once
// RagdollWakeUper: the life of a ragdoll standing in for a knocked-down character (a Human or a
// humanoid NPC). It sits on an object under the ragdoll's hips beside a RagdollStatus. Init gives the
// ragdoll the character's health, defence and faction; once the status finds the body lying still,
// SetRagdollWakeUpStatus(true) freezes the bodies and blends the skeleton from the lying pose into a
// get-up animation (from the back or from the chest) played by the ragdoll's own animator, and after
// the get-up DeInitRagdoll stands the character where the ragdoll stands. SetRagdollWakeUpStatus(false)
// knocks a body that is already up down again.
#include <array>
#include <memory>
#include <vector>

#include "characters/damage/defence.h"
#include "characters/ragdolls/ragdoll_state.h"
#include "characters/ragdolls/ragdoll_status.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/prelude.h"
#include "world/factions/faction.h"

namespace vc {

class Human;
class HumanoidStatusNPC;

// One bone the get-up blend moves, with its pose as the body lay when the blend started.
struct BodyPart {
    Ref<engine::Transform> Transform;
    Vector3 StoredPosition;
    Quaternion StoredRotation;
};

class RagdollWakeUper : public GameBehaviour {
public:
    RagdollWakeUper();

    static constexpr float getUpTransTime = 0.05f;
    static constexpr float ForceWakeupTime = 10.0f;
    static constexpr float PushRigidbodiesRadius = 10.0f;
    static constexpr float PushForce = 500.0f;
    static constexpr float PeriodicDamage = 10.0f;
    static constexpr float ResistTimeout = 3.0f;
    // Where the get-up ray starts above the aligned root, and the height it gives without ground.
    static constexpr float GroundRayLift = 0.2f;
    static constexpr float NoGroundHeight = -1000.0f;
    // Resolved from the layer "BigDynamic" when the first wake-uper is made.
    static inline int BigDynamicLayerNumber = -1;

    float BlendTime = 0.5f;
    LayerMask RayLayerMask = Physics::DefaultRaycastLayers;
    // Given to the ragdoll's animator at each knock-down: the states "GetUpFromBack" and
    // "GetUpFromChest" behind the bool flags of the same names.
    std::shared_ptr<const AnimatorController> WakeUpAnimController;
    float WakeUpFromChestAnimLength = 1.2f;
    float WakeUpFromBackAnimationLength = 1.4f;
    RagdollState CurrentState = RagdollState::Ragdolled;

    // Turns the ragdoll into the knocked-down body of 'rootObject', whose HitEntity must be a Human or
    // a HumanoidStatusNPC (anything else ends the ragdoll at once, logged).
    void Init(GameObject* rootObject, float maxHp, float currentHp, const vc::Defence& newDefence = {},
              vc::Faction newFaction = vc::Faction::NoneFaction);
    // true: starts getting up (from Ragdolled only); false: knocks a risen body down (from Animated only).
    void SetRagdollWakeUpStatus(bool wakeUp);
    // A human body that has not come to rest 10 s after the knock-down: pushes big bodies near it
    // away, costs it 10 health, and every 3 s straightens its limbs halfway. Nothing for NPCs.
    void TryWakeup();
    // The ragdoll took 'amount' damage (before the defence rule).
    void OnHealthChange(float amount);
    // An NPC ragdoll sinks into water whose surface is at 'waterDepth': it floats there.
    void Drowning(float waterDepth);
    // Ends the ragdoll; nothing when it has already ended.
    void DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly);
    // The character is a human (the player).
    bool IsPlayer() const;
    HitEntity* OriginHitEntity() const { return mainHitEntity.get(); }
    // Marks the object as a ragdoll body unless it is marked already.
    static void SetupRagdollMark(GameObject* objectForAttaching);

    // Keeps the ragdoll rig's current local bone poses as the rest the get-up clips pose from; the
    // ragdoll builder calls it on the template, standing in the rest pose.
    void RememberRestPose(const engine::Animator& animator);

    GameObject* MainObject() const { return mainObject.get(); }
    RagdollStatus* Status() const { return rdStatus.get(); }
    Transform* RootTransform() const { return rootTransform.get(); }
    engine::Animator* Anim() const { return anim.get(); }
    Transform* Hips() const;
    const std::vector<BodyPart>& BodyParts() const { return bodyParts; }
    // The blend's ragdoll weight now: 1 while aligning, falling to 0 over BlendTime.
    float RagdollWeight() const;
    bool GetsUpFromBack() const { return fromBack; }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void SetBodiesKinematic(bool kinematic);
    void BindRestPose();
    void Blend();
    void AlignRoot();
    void EndBlend();
    Transform* Bone(engine::HumanBone bone) const;
    // The midpoint of the toe bones, the feet where the rig has no toes.
    Vector3 ToesPosition() const;
    Vector3 FeetPosition() const;
    void GatherBodyParts(Transform& t, int parentPart);
    void EndAtOnce(GameObject* rootObject);
    // The player's own ragdoll is not the pool's: it stays.
    void ReturnSelfToPool();

    float rdEndTime = -100.0f;
    Vector3 rdHipPosition, rdHeadPosition, rdFeetPosition;
    std::vector<BodyPart> bodyParts;
    Ref<engine::Animator> anim;
    Ref<Transform> rootTransform;
    Ref<GameObject> mainObject;
    Ref<HitEntity> mainHitEntity;
    Ref<Human> mainHuman;
    Ref<HumanoidStatusNPC> humanoidNPC;
    float currentReplaceTime = 0.0f;
    Ref<RagdollStatus> rdStatus;
    float ragDollDestroyTime = 0.0f;
    float knockdownTime = 0.0f;
    float resistTime = 0.0f;
    // Game time the character returns after getting up; below 0 none pending.
    float returnAt = -1.0f;
    bool fromBack = false;
    Ref<Transform> leftToe, rightToe;
    // The rig's rest pose: local rotations of the avatar's bones and the hips' local position.
    bool hasRestPose = false;
    std::array<Quaternion, engine::kHumanBoneCount> restRotations{};
    Vector3 restHips = Vector3::zero();
    // Per body part: the index of the part that is its parent (-1: none), and the blend's scratch of
    // world rotations (animated, then blended).
    std::vector<int> parentParts;
    std::vector<Quaternion> animatedRotations;
};

}  // namespace vc
