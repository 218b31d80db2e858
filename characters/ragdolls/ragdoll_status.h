#pragma once
// RagdollStatus: the damageable a ragdoll is while it stands in for its character, beside its
// RagdollWakeUper. It carries the character's health, defence and faction and puts a
// RagdollDamageReciever on each of seven bones; hits go through the one damage rule, then the
// wake-uper hears of them (the player's health follows them); at 0 the character dies. From 2 s after
// Init it checks every 1 s whether every receiver's body moves at most canNotWakeUpSpeed: then it
// tells the wake-uper to get up, else it lets it try to free a stuck body. The entity registry lists
// it while the ragdoll lies.
#include <array>
#include <string_view>
#include <vector>

#include "characters/damage/hit_entity.h"
#include "characters/sensors/water_sensor.h"
#include "engine/physics/rigidbody.h"
#include "engine/prelude.h"

namespace vc {

class RagdollDamageReciever;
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
    RagdollStatus(const RagdollStatus& other);

    // Health.Current and Health.Max under their earlier names.
    float& CurrentHealth = Health.Current;
    float& MaxHealth = Health.Max;

    // The sensor object placed at the chest bone for each knock-down (pooled); its WaterSensor, if
    // any, tells the ragdoll it is in water.
    Ref<GameObject> BoneSource;
    // A water sensor of the ragdoll itself; unset, the chest sensor's is used.
    Ref<vc::WaterSensor> WaterSensor;

    void Init(float maxHp, float currentHp, const vc::Defence& newDefence, GameObject* rootObject,
              vc::Faction newFaction);
    void DeInit();
    // Starts the wake-up check (again) when its object is active.
    void CheckWakeUpAbility();
    // The body lies still: every receiver's body moves at most canNotWakeUpSpeed (none: still).
    bool BodyIsStill() const;
    // Every body of the ragdoll changes its velocity by 'force' at once, 'appliedBodyPart' by 1.5 times it.
    void ApplyForce(Rigidbody* appliedBodyPart, Vector3 force);

    void Drowning(float waterDepth, float drowningDamageCounter) override;
    void OnHit(DamageType damageType, HitEntity* owner, float damage, Vector3 hitPos, Vector3 hitVector,
               float defenceReduction) override;
    void OnDie(DamageType damageType) override;

    float CanNotWakeUpSpeed() const { return canNotWakeUpSpeed; }
    GameObject* MainRootObject() const { return mainRootObject.get(); }
    RagdollWakeUper* WakeUper() const;
    const std::vector<Ref<Rigidbody>>& Rigidbodies() const { return rigidbodies; }
    const std::vector<Ref<RagdollDamageReciever>>& DamageRecievers() const { return damageRecievers; }
    bool CheckPending() const { return nextCheck >= 0.0f; }

protected:
    void Start() override {}
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    void AddRecievers(vc::Faction newFaction);
    // The damageable of the character the ragdoll stands in for; null when it has none.
    HitEntity* MainHitEntity() const;
    vc::WaterSensor* ActiveWaterSensor() const;

    Ref<RagdollWakeUper> wakeUper;
    std::vector<Ref<RagdollDamageReciever>> damageRecievers;
    float canNotWakeUpSpeed = CanNotWakeUpSpeedNpc;
    Ref<GameObject> mainRootObject;
    std::vector<Ref<Rigidbody>> rigidbodies;
    // Game time of the next wake-up check; below 0 none.
    float nextCheck = -1.0f;
};

}  // namespace vc
