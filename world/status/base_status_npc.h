#pragma once
// BaseStatusNPC: the hit entity on a pooled NPC's root. It hands alarms to its NPC root, turns hard
// contacts into collision damage, knocks an NPC carried or flung too fast down (a 1 s speed check),
// and at death drops a pickup and sends the NPC back to its pool.
#include "characters/damage/hit_entity.h"
#include "engine/physics/collision.h"
#include "engine/prelude.h"
#include "framework/pool/i_initable.h"
#include "framework/slow_update_proc.h"

namespace vc {

class BaseNPC;

class BaseStatusNPC : public HitEntity, public IInitable {
public:
    static constexpr float AlarmShoutRange = 20.0f;
    static constexpr float MinVelocityToFall = 8.0f;
    static constexpr float CheckSpeedTime = 2.0f;
    static constexpr float MinPlayerHealthProcentForHealthPack = 0.25f;
    // Collision damage: struck from behind, struck by a big body, and the least damage that counts.
    static constexpr float OnBackCollisionForceCounter = 2.0f;
    static constexpr float OnBigDynamicCollisionForceCounter = 3.0f;
    static constexpr float OnCollisionKnockingTreshold = 10.0f;
    // Drops lie this far to the NPC's right.
    static constexpr float DropSideOffset = 1.0f;

    // Resolved from the layer "BigDynamic" when the first status wakes.
    static inline int bigDynamicLayerNumber = -1;

    BaseStatusNPC();
    // The ticker's callback is bound to its own object: a copy makes its own.
    BaseStatusNPC(const BaseStatusNPC& other);

    Ref<vc::BaseNPC> BaseNPC;

    // Leaving the pool: full health, registered. Returning: nothing here.
    void Init() override;
    void DeInit() override;
    // Forwarded to the NPC root's OnAlarm.
    virtual void OnStatusAlarm(HitEntity* disturber);
    // At the NPC's right: a random health pack for a hurt player, else energy from a transformer NPC
    // in a transformers game, else money outside one.
    virtual void DropPickup();
    // The hit entity's death, the drop, then the NPC back to its pool.
    void OnDie(DamageType damageType) override;

    bool IsTransformerNpc() const { return isTransformer; }
    // The contact damage of a collision (before the knock-down threshold), for a contact that has one.
    float CollisionDamage(const Collision& collision) const;
    // The contact handler: a hard contact is collision damage from the vehicle's driver, then the
    // knock-down hook.
    virtual void OnCollision(const Collision& collision);

protected:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

    // Knocks the NPC down; collision is null for the speed check. Nothing in the base.
    virtual void KnockDown(const Collision* collision);
    // Whether the same object carries a transformer (found on waking).
    virtual bool FindTransformer() const { return false; }
    void SpeedCheck();

    bool isTransformer = false;
    SlowUpdateProc slowUpdateProc;
    Vector3 lastPosition;
    float checkSpeedTimer = 0.0f;
};

}  // namespace vc
