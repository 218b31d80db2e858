#pragma once
// HumanoidStatusNPC: the status of a humanoid NPC. A hit by the player is a crime, any hit by someone
// alarms the NPCs around; a knock-down or a death swaps the NPC for a pooled ragdoll posed like its
// model, which a wake-up controller may later stand up again at the ragdoll's place.
#include "characters/ragdolls/ragdoll_wake_uper.h"
#include "characters/sensors/water_sensor.h"
#include "world/status/base_status_npc.h"

namespace vc {

class HumanoidStatusNPC : public BaseStatusNPC {
public:
    static constexpr float DeductedHpForDrowning = 12.0f;
    // The ragdoll's start speed: LastDamage capped at VelocityTreshold, divided by VelocityReduction.
    static constexpr float VelocityTreshold = 30.0f;
    static constexpr float VelocityReduction = 5.0f;

    // Resolved from the layer "SmallDynamic" when the first humanoid status wakes.
    static inline int SmallDynamicLayerNumber = -1;

    Ref<vc::WaterSensor> WaterSensor;
    // False: collisions and fast pushes never knock the NPC down.
    bool Ragdollable = true;
    // The ragdoll template; empty: no ragdoll at all.
    Ref<GameObject> Ragdoll;
    // Seconds a dead ragdoll lies before it goes back to the pool; 0 or less keeps it.
    float RagdollDestroyTime = 10.0f;
    // Template of the get-up controller; empty: a knocked-down NPC never gets up.
    Ref<GameObject> RagdollWakeUper;
    // A transformer robot keeps its own ragdoll at death.
    bool IsTransformer = false;
    float LastWaterHeight = 0.0f;

    GameObject* CurrentRagdoll() const { return currentRagdoll.get(); }
    vc::RagdollWakeUper* CurrentWakeUper() const { return currentWakeUper.get(); }
    Vector3 RagdollStartVelocity() const { return ragdollStartVelocity; }
    // The hips of the ragdoll in use ("metarig/mixamorig:Hips", else "metarig/hips"), or null.
    Transform* GetRagdollHips() const;

    virtual void ReplaceOnRagdoll(bool canWakeUp, DamageType damageType);
    // Then pushes the ragdoll's hips body by forceVector, an impulse.
    virtual void ReplaceOnRagdoll(bool canWakeUp, Vector3 forceVector, DamageType damageType);
    // Knocked down (health > 0) or killed (health <= 0); the NPC shouts. The wake-up gets the
    // status's own health.
    virtual void ReplaceOnRagdoll(float health, GameObject*& initedRagdoll);
    virtual void ReplaceOnRagdoll(bool canWakeUp, GameObject*& initedRagdoll, DamageType damageType);

    void Init() override;
    void DeInit() override;
    void Drowning(float waterHight, float drowningDamageCounter) override;
    void OnHit(DamageType damageType, HitEntity* owner, float damage, Vector3 hitPos, Vector3 hitVector,
               float defenceReduction) override;
    void OnDie(DamageType damageType) override;

    // The NPC stood up from its ragdoll, which went back to the pool.
    void RagdollEnded();

protected:
    void Awake() override;
    void KnockDown(const Collision* collision) override;
    bool FindTransformer() const override { return IsTransformer; }

private:
    // The shared replacement; healthForm marks the (health, out ragdoll) form.
    void Replace(bool canWakeUp, GameObject*& initedRagdoll, DamageType damageType, bool healthForm);
    // The animated model the ragdoll copies its pose from.
    GameObject* Model() const;
    // The NPC's Alarm phrase; a voice that fails changes nothing.
    void ShoutAlarm();

    Ref<GameObject> currentRagdoll;
    Ref<vc::RagdollWakeUper> currentWakeUper;
    Vector3 ragdollStartVelocity;
};

}  // namespace vc
