#pragma once
// RagdollWakeUper: the life of a ragdoll standing in for a knocked-down character. It sits on an
// object under the ragdoll's hips beside a RagdollStatus. Init makes the ragdoll carry the
// character's health; once the status finds the body still, SetRagdollWakeUpStatus(true) freezes the
// body, works out where the hips lie on the ground and which way the body faces, and after BlendTime
// and the get-up length (from the back or from the chest) DeInitRagdoll stands the character there.
// SetRagdollWakeUpStatus(false) knocks a body that is already up down again.
#include "characters/damage/defence.h"
#include "characters/ragdolls/ragdoll_owner.h"
#include "characters/ragdolls/ragdoll_state.h"
#include "characters/ragdolls/ragdoll_status.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/prelude.h"
#include "world/factions/faction.h"

namespace vc {

class RagdollWakeUper : public GameBehaviour {
public:
    RagdollWakeUper();

    static constexpr float getUpTransTime = 0.05f;
    static constexpr float ForceWakeupTime = 10.0f;
    static constexpr float PushRigidbodiesRadius = 10.0f;
    static constexpr float PushForce = 500.0f;
    static constexpr float PeriodicDamage = 10.0f;
    static constexpr float ResistTimeout = 3.0f;
    // Resolved from the layer "BigDynamic" when the first wake-uper is made.
    static inline int BigDynamicLayerNumber = -1;

    float BlendTime = 0.5f;
    LayerMask RayLayerMask = Physics::DefaultRaycastLayers;
    float WakeUpFromChestAnimLength = 1.2f;
    float WakeUpFromBackAnimationLength = 1.4f;
    RagdollState CurrentState = RagdollState::Ragdolled;

    // Turns the ragdoll into the knocked-down body of 'rootObject', whose components hold its
    // RagdollOwner (and its HitEntity, which dies when the ragdoll does).
    void Init(GameObject* rootObject, float maxHp, float currentHp, const vc::Defence& newDefence = {},
              vc::Faction newFaction = vc::Faction::NoneFaction);
    // true: starts getting up (from Ragdolled only); false: knocks a risen body down (from Animated only).
    void SetRagdollWakeUpStatus(bool wakeUp);
    // A player body that has not come to rest 10 s after the knock-down: pushes big bodies near it
    // away, costs it 10 health, and every 3 s straightens its limbs halfway.
    void TryWakeup();
    void OnHealthChange(float amount);
    // Ends the ragdoll; nothing when it has already ended.
    void DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly);
    bool IsPlayer() const;
    // Marks the object as a ragdoll body unless it is marked already.
    static void SetupRagdollMark(GameObject* objectForAttaching);

    GameObject* MainObject() const { return mainObject.get(); }
    RagdollStatus* Status() const { return rdStatus.get(); }
    Transform* RootTransform() const { return rootTransform.get(); }
    Transform* Hips() const;
    // Where the character will stand and which way it will face, worked out when getting up starts.
    Vector3 StandPosition() const { return standPosition; }
    Quaternion StandRotation() const { return standRotation; }
    bool GetsUpFromBack() const { return fromBack; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    RagdollOwner* Owner() const;
    void SetBodiesKinematic(bool kinematic);
    void FindStandPose();
    Routine ReturnAfter(float seconds);

    float rdEndTime = -100.0f;
    Vector3 rdHipPosition, rdHeadPosition, rdFeetPosition;
    Ref<Transform> rootTransform;
    Ref<GameObject> mainObject;
    float currentReplaceTime = 0.0f;
    Ref<RagdollStatus> rdStatus;
    float knockdownTime = 0.0f;
    float resistTime = 0.0f;
    bool playerCharacter = false;
    bool fromBack = false;
    Vector3 standPosition;
    Quaternion standRotation;
    Coroutine pendingReturn;
};

}  // namespace vc
