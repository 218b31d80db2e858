#pragma once
// RagdollDamageReciever: the damageable of one sourced bone of a lying ragdoll. Hits pass to the
// ragdoll's status scaled by DamageMultiplier (the head counts five times); hard contacts of the bone
// with the world are collision damage of their impact's size. Without a status it ignores both.
#include "characters/damage/hit_entity.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/prelude.h"

namespace vc {

class RagdollStatus;

class RagdollDamageReciever : public HitEntity {
public:
    // Contacts softer than this do nothing.
    static constexpr float ContactKnockTreshold = 6.0f;
    // The player's ragdoll ignores contacts with this layer.
    static constexpr int PlayerIgnoredLayer = 13;
    // Resolved from the layer names when the first receiver is made.
    static inline int TerrainLayerNumber = -1;
    static inline int SimpleStaticObjectLayerNumber = -1;
    static inline int ComplexStaticObjectLayerNumber = -1;

    Ref<RagdollStatus> RdStatus;
    // The pooled sensor object on the chest bone (the chest's receiver only).
    Ref<GameObject> RecieverSensor;
    Ref<Transform> rootParent;
    float DamageMultiplier = 1.0f;

    // The speed of the bone's body (looked up when missing); 0 without one.
    float Magnitude();
    Rigidbody* BodyPartRigidbody();
    // Gives the sensor object back to the pool and leaves the status.
    void DeInit();

    void OnHit(DamageType damageType, HitEntity* owner, float damage, Vector3 hitPos, Vector3 hitVector,
               float defenceReduction) override;
    void OnDie(DamageType /*damageType*/) override {}
    // The contact rule (what OnCollisionEnter does with a contact).
    void OnContact(const Collision& collision);

protected:
    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    Ref<Rigidbody> rigidBody;
};

}  // namespace vc
