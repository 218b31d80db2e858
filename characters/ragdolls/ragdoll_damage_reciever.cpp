/*
 * Turns hits and collisions on one body part of a ragdoll into damage on the RagdollStatus it is
 * linked to. OnHit passes on damage dealt by others, while OnContact works out damage from a
 * physical impact; both do nothing once DeInit has cleared RdStatus. The layer numbers settled in
 * Awake let OnContact tell static scenery from other objects.
 */
#include "characters/ragdolls/ragdoll_damage_reciever.h"

#include <cmath>

#include "characters/ragdolls/ragdoll_status.h"
#include "characters/ragdolls/ragdoll_wake_uper.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "framework/pool/pool_manager.h"

namespace vc {

void RagdollDamageReciever::Awake() {
    HitEntity::Awake();
    // -1 marks a layer number not looked up yet; one set beforehand is kept.
    if (TerrainLayerNumber == -1) TerrainLayerNumber = LayerMask::NameToLayer("Terrain");
    if (SimpleStaticObjectLayerNumber == -1)
        SimpleStaticObjectLayerNumber = LayerMask::NameToLayer("SimpleStaticObject");
    if (ComplexStaticObjectLayerNumber == -1)
        ComplexStaticObjectLayerNumber = LayerMask::NameToLayer("ComplexStaticObject");
}

void RagdollDamageReciever::Start() {
    BodyPartRigidbody();
}

// The lookup is repeated on each call until a body is found, so callers need not wait for Start.
Rigidbody* RagdollDamageReciever::BodyPartRigidbody() {
    if (rigidBody.get() == nullptr) rigidBody = GetComponent<Rigidbody>();
    return rigidBody.get();
}

float RagdollDamageReciever::Magnitude() {
    const Rigidbody* body = BodyPartRigidbody();
    return body != nullptr ? body->velocity().Magnitude() : 0.0f;
}

void RagdollDamageReciever::DeInit() {
    if (GameObject* sensor = RecieverSensor.get()) {
        // NotInitializedError means there is no pool to take the sensor, so it is destroyed
        // instead; either way both links are cleared afterwards.
        try {
            PoolManager::Instance()->ReturnToPool(sensor);
        } catch (const NotInitializedError&) {
            Object::Destroy(sensor);
        }
    }
    RecieverSensor.Reset();
    RdStatus.Reset();
}

void RagdollDamageReciever::OnHit(DamageType damageType, HitEntity* owner, float damage, Vector3 hitPos,
                                  Vector3 hitVector, float defenceReduction) {
    RagdollStatus* status = RdStatus.get();
    if (status == nullptr) return;
    // A damage of 10 with a DamageMultiplier of 2 reaches the status as 20.
    status->OnHit(damageType, owner, damage * DamageMultiplier, hitPos, hitVector, defenceReduction);
    SpecifficEffect(hitPos);
}

void RagdollDamageReciever::OnCollisionEnter(const Collision& collision) {
    OnContact(collision);
}

void RagdollDamageReciever::OnContact(const Collision& collision) {
    RagdollStatus* status = RdStatus.get();
    if (status == nullptr || collision.contacts.empty()) return;
    const ContactPoint& contact = collision.contacts.front();
    const Collider* other = contact.otherCollider != nullptr ? contact.otherCollider : collision.collider;
    const GameObject* otherObject = other != nullptr ? other->gameObject() : collision.gameObject;
    if (otherObject == nullptr) return;
    // Parts of the same ragdoll knocking against each other do not count.
    if (const Transform* root = rootParent.get();
        root != nullptr && otherObject->transform().IsChildOf(*root))
        return;
    const int layer = otherObject->layer();
    const bool staticWorld = layer == TerrainLayerNumber || layer == SimpleStaticObjectLayerNumber ||
                             layer == ComplexStaticObjectLayerNumber;
    const RagdollWakeUper* wakeUper = status->WakeUper();
    // Static scenery hurts only while the wake-uper's state is Ragdolled; objects on other layers
    // can hurt in any state.
    if (staticWorld && (wakeUper == nullptr || wakeUper->CurrentState != RagdollState::Ragdolled)) return;
    // The size of the impact is the damage: a body hit from the far side is hurt the same, never healed.
    const float impact = std::fabs(Vector3::Dot(collision.relativeVelocity, contact.normal));
    // A relative velocity of (3, -8, 0) against the normal (0, 1, 0) gives an impact of 8; the
    // sideways 3 adds nothing. The negated comparison also turns away NaN.
    if (!(impact >= ContactKnockTreshold)) return;
    if (status->Faction == Faction::Player && layer == PlayerIgnoredLayer) return;
    // This goes straight to the status, so DamageMultiplier and SpecifficEffect play no part, and
    // the damage has no owner.
    status->OnHit(DamageType::Collision, nullptr, impact, contact.point, contact.normal.Normalized(), 0.0f);
}

}  // namespace vc
