#pragma once
// RagdollStatus: the health a ragdoll carries for its character, beside its RagdollWakeUper. From 2 s
// after Init it checks every 1 s whether every sourced bone's body moves at most canNotWakeUpSpeed;
// then it tells the wake-uper to get up, else it lets the wake-uper try to free a stuck body.
#include <array>
#include <string_view>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/prelude.h"

namespace vc {

class RagdollWakeUper;

class RagdollStatus : public GameBehaviour {
public:
    static constexpr float CanNotWakeUpSpeedPlayer = 0.3f;
    static constexpr float CanNotWakeUpSpeedNpc = 0.1f;
    static constexpr float HeadDamageMultiplier = 5.0f;
    static constexpr float DefaultDamageMultiplier = 1.0f;
    static constexpr float ToSpecificBodyForceCounter = 1.5f;
    static constexpr std::string_view HeadName = "mixamorig:Head";
    static constexpr std::string_view ChestName = "mixamorig:Spine1";
    static constexpr std::array<std::string_view, 7> SourcedBonesNames = {
        "mixamorig:Hips",     "mixamorig:Head",    "mixamorig:Spine1",  "mixamorig:LeftArm",
        "mixamorig:RightArm", "mixamorig:LeftLeg", "mixamorig:RightLeg"};
    // Seconds before the first check, and between checks.
    static constexpr float kFirstCheckDelay = 2.0f;
    static constexpr float kCheckPeriod = 1.0f;

    float MaxHealth = 100.0f;
    float CurrentHealth = 100.0f;
    bool Dead = false;

    void Init(float maxHp, float currentHp, GameObject* rootObject, bool playerCharacter);
    void DeInit();
    // Starts the wake-up check (again) when its object is active.
    void CheckWakeUpAbility();
    // The body lies still: every sourced bone's body moves at most canNotWakeUpSpeed (no bodies: still).
    bool BodyIsStill() const;
    // Every body of the ragdoll changes its velocity by 'force' at once, 'appliedBodyPart' by 1.5 times it.
    void ApplyForce(Rigidbody* appliedBodyPart, Vector3 force);
    // A hit on the ragdoll: the health drops by 'damage' (non-finite and negative hits are ignored),
    // the wake-uper hears of it, and at 0 the ragdoll dies.
    void TakeDamage(float damage);

    float CanNotWakeUpSpeed() const { return canNotWakeUpSpeed; }
    GameObject* MainRootObject() const { return mainRootObject.get(); }
    const std::vector<Ref<Rigidbody>>& Rigidbodies() const { return rigidbodies; }

private:
    Routine WakeUpCheck();
    void OnDie();

    Ref<RagdollWakeUper> wakeUper;
    float canNotWakeUpSpeed = CanNotWakeUpSpeedNpc;
    Ref<GameObject> mainRootObject;
    std::vector<Ref<Rigidbody>> rigidbodies;
    // The bodies of the sourced bones, whose speeds say whether the body lies still.
    std::vector<Ref<Rigidbody>> sourced;
    Coroutine check;
};

}  // namespace vc
