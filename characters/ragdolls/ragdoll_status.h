#pragma once
// RagdollStatus: the damageable a ragdoll is while it stands in for its character, beside its
// RagdollWakeUper. It carries the character's health, defence and faction; hits go through the one
// damage rule, then the wake-uper hears of them (the player's health follows them); at 0 the
// character dies. From 2 s after Init it checks every 1 s whether every sourced bone's body moves at
// most canNotWakeUpSpeed: then it tells the wake-uper to get up, else it lets it try to free a stuck
// body. The entity registry lists it while the ragdoll lies.
#include <array>
#include <string_view>
#include <vector>

#include "characters/damage/hit_entity.h"
#include "engine/physics/rigidbody.h"
#include "engine/prelude.h"

namespace vc {

class RagdollWakeUper;

class RagdollStatus : public HitEntity {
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

    RagdollStatus() = default;
    // A copy's health names its own Health.
    RagdollStatus(const RagdollStatus& other)
        : HitEntity(other), wakeUper(other.wakeUper), canNotWakeUpSpeed(other.canNotWakeUpSpeed) {}

    // Health.Current and Health.Max under their earlier names.
    float& CurrentHealth = Health.Current;
    float& MaxHealth = Health.Max;

    void Init(float maxHp, float currentHp, const vc::Defence& newDefence, GameObject* rootObject,
              vc::Faction newFaction, bool playerCharacter);
    void DeInit();
    // Starts the wake-up check (again) when its object is active.
    void CheckWakeUpAbility();
    // The body lies still: every sourced bone's body moves at most canNotWakeUpSpeed (no bodies: still).
    bool BodyIsStill() const;
    // Every body of the ragdoll changes its velocity by 'force' at once, 'appliedBodyPart' by 1.5 times it.
    void ApplyForce(Rigidbody* appliedBodyPart, Vector3 force);

    void OnHit(DamageType damageType, HitEntity* owner, float damage, Vector3 hitPos, Vector3 hitVector,
               float defenceReduction) override;
    void OnDie(DamageType damageType) override;

    float CanNotWakeUpSpeed() const { return canNotWakeUpSpeed; }
    GameObject* MainRootObject() const { return mainRootObject.get(); }
    const std::vector<Ref<Rigidbody>>& Rigidbodies() const { return rigidbodies; }

private:
    Routine WakeUpCheck();
    // The damageable of the character the ragdoll stands in for; null when it has none.
    HitEntity* MainHitEntity() const;

    Ref<RagdollWakeUper> wakeUper;
    float canNotWakeUpSpeed = CanNotWakeUpSpeedNpc;
    Ref<GameObject> mainRootObject;
    std::vector<Ref<Rigidbody>> rigidbodies;
    // The bodies of the sourced bones, whose speeds say whether the body lies still.
    std::vector<Ref<Rigidbody>> sourced;
    Coroutine check;
};

}  // namespace vc
