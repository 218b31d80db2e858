/*
 * Carries out one blast within a single Init call: show the effect, collect the colliders in the
 * sphere, then handle them one by one and hand the object back to the pool. For each collider
 * Blast stores the nearest point, direction, force and damage in the current* fields, and the
 * Explode* methods and Blocked read them from there, so they depend on Blast having set them
 * first. Classify picks the handler, and explodedEntities keeps an entity with several colliders
 * from being hurt twice.
 */
#include "weapons/explosion.h"

#include <cmath>
#include <string>

#include "characters/damage/hit_entity.h"
#include "characters/humans/human.h"
#include "characters/ragdolls/ragdoll_mark.h"
#include "characters/ragdolls/ragdoll_status.h"
#include "characters/ragdolls/ragdoll_wake_uper.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "framework/pool/pool_manager.h"
#include "vehicles/drivable_vehicle.h"
#include "vehicles/vehicle_status.h"
#include "weapons/explosion_sfx.h"
#include "world/pseudo_dynamic_object.h"
#include "world/status/body_part_damage_reciever.h"
#include "world/status/humanoid_status_npc.h"

namespace vc {

namespace {
constexpr float kZeroDistance = 1e-5f;
// Compared with the squared length of the torque, so it stands for a torque of about 1e-5.
constexpr float kZeroTorque = 1e-10f;
constexpr int kExplodedReserve = 100;

bool Finite(float v) {
    return std::isfinite(v);
}

// The walk starts at the object itself and goes up to the root, so ignoring a character's root
// spares the colliders below it too. Null entries in the list are passed over.
bool UnderIgnored(const GameObject* object, std::span<GameObject* const> ignored) {
    for (const Transform* t = &object->transform(); t != nullptr; t = t->parent()) {
        for (const GameObject* skip : ignored) {
            if (skip != nullptr && t->gameObject() == skip) return true;
        }
    }
    return false;
}

// The wake-uper sits beside the ragdoll's status under the hips: the first ancestor of the part
// with one among its children is the ragdoll the part belongs to.
RagdollWakeUper* WakeUperOf(const Transform& part) {
    for (const Transform* t = &part; t != nullptr; t = t->parent()) {
        if (auto* own = t->gameObject()->GetComponent<RagdollWakeUper>()) return own;
        for (int i = 0; i < t->childCount(); ++i) {
            if (auto* found = t->GetChild(i)->gameObject()->GetComponent<RagdollWakeUper>()) return found;
        }
    }
    return nullptr;
}
}  // namespace

// A setting added to the class must be added here as well, or clones fall back to its default. The
// log flags, the lists and the random generator start afresh, so each clone draws its lifts from
// the same seed.
Explosion::Explosion(const Explosion& other)
    : Effect(other),
      AffectedLayerMask(other.AffectedLayerMask),
      ExplosionBlockerLayerMask(other.ExplosionBlockerLayerMask),
      ExplosionFxPrefab(other.ExplosionFxPrefab),
      ExplosionRange(other.ExplosionRange),
      MaxDamage(other.MaxDamage),
      DamageType(other.DamageType),
      ChangeHumanOnRagdoll(other.ChangeHumanOnRagdoll),
      MaxForce(other.MaxForce),
      ForceMultipliers(other.ForceMultipliers) {}

void Explosion::Init(HitEntity* initiator, std::span<GameObject* const> ignoredGameObjects) {
    Init(initiator, MaxDamage, ExplosionRange, ignoredGameObjects);
}

void Explosion::Init(HitEntity* initiator, float maxDamage, float explosionRange, float explosionForce,
                     std::span<GameObject* const> ignoredGameObjects) {
    // Stored before delegating, because the blast runs inside the next call and reads MaxForce
    // there.
    MaxForce = explosionForce;
    Init(initiator, maxDamage, explosionRange, ignoredGameObjects);
}

void Explosion::Init(HitEntity* initiator, float maxDamage, float explosionRange,
                     std::span<GameObject* const> ignoredGameObjects) {
    explosionInitiator = initiator;
    currentMaxDamage = MaxDamage = maxDamage;
    ExplosionRange = explosionRange;
    if (ExplosionSFX* sfx = ExplosionSFX::Instance()) {
        sfx->Emit(transform().position(), ExplosionFxPrefab.get());
    } else if (!missingSfxLogged) {
        missingSfxLogged = true;
        Log::Warning("Explosion " + gameObject()->name() +
                     ": the scene has no ExplosionSFX; the blast goes off unseen");
    }
    // Unusable values skip only the damage and the pushes; the effect has been shown by now and
    // the object still goes back to the pool.
    if (ValuesUsable()) Blast(ignoredGameObjects);
    // A clone waiting in the pool should not keep pointing at whoever set off its last blast.
    explosionInitiator.Reset();
    // A blast lives for one call; a clone made outside the pool simply stays.
    try {
        PoolManager::Instance()->ReturnToPool(gameObject());
    } catch (const NotInitializedError&) {
    }
}

// Blast divides by the range: a range of 0 with a target at distance 0 would give 0/0, and the NaN
// would spread into damage and force. A NaN range fails the > 0 test, an infinite one fails
// Finite.
bool Explosion::ValuesUsable() {
    const bool usable =
        ExplosionRange > 0.0f && Finite(ExplosionRange) && Finite(currentMaxDamage) && Finite(MaxForce);
    if (!usable && !badValuesLogged) {
        badValuesLogged = true;
        Log::Error("Explosion " + gameObject()->name() + ": range " + std::to_string(ExplosionRange) +
                   ", damage " + std::to_string(currentMaxDamage) + ", force " + std::to_string(MaxForce) +
                   " cannot make a blast; nothing is hit");
    }
    return usable;
}

void Explosion::Blast(std::span<GameObject* const> ignored) {
    explodedEntities.reserve(kExplodedReserve);
    overlapBuffer.resize(MaxTargets);
    targets.reserve(MaxTargets);
    targets.clear();
    const Vector3 center = transform().position();
    const int found =
        Physics::OverlapSphereNonAlloc(center, ExplosionRange, overlapBuffer, AffectedLayerMask);
    // Every hit can change the scene, so the raw pointers become handles before the first target
    // is handled.
    for (int i = 0; i < found; ++i) targets.emplace_back(overlapBuffer[static_cast<std::size_t>(i)]);
    for (const Ref<Collider>& target : targets) {
        Collider* collider = target.get();
        // Pooled or switched off by an earlier hit of this blast (a car that blew up meanwhile).
        if (collider == nullptr || !collider->enabled() || !collider->gameObject()->activeInHierarchy())
            continue;
        if (!ignored.empty() && UnderIgnored(collider->gameObject(), ignored)) continue;
        currentTargetPos = collider->ClosestPointOnBounds(center);
        const Vector3 offset = currentTargetPos - center;
        currentDistance = offset.Magnitude();
        // A target at the very centre has no direction, and dividing by its distance would blow
        // up. It still takes full damage, but only the pushes that add an upward part move it.
        currentDirection = currentDistance > kZeroDistance ? offset / currentDistance : Vector3::zero();
        // Linear from 1 at the centre to 0 at the edge: range 10 and distance 2.5 give 0.75, so
        // 100 damage becomes 75 and a force of 1000 becomes 750.
        const float falloff = 1.0f - currentDistance / ExplosionRange;
        currentForce = MaxForce * falloff;
        currentDamage = currentMaxDamage * falloff;
        HandleTarget(collider);
    }
    targets.clear();
    explodedEntities.clear();
}

// Only components on the collider's own object count, not those of its parents. A ragdoll part
// that also carries a HitEntity is therefore treated as an entity and takes damage, while one with
// just the mark is only pushed.
ExplodableTypes Explosion::Classify(const Collider* collider) {
    const GameObject* object = collider->gameObject();
    if (object->GetComponent<PseudoDynamicObject>() != nullptr) return ExplodableTypes::PDO;
    if (object->GetComponent<BodyPartDamageReciever>() != nullptr)
        return ExplodableTypes::BodyPartDMGReceiver;
    if (object->GetComponent<HitEntity>() != nullptr) return ExplodableTypes::HitEntity;
    if (object->GetComponent<RagdollMark>() != nullptr) return ExplodableTypes::Ragdoll;
    return ExplodableTypes::None;
}

void Explosion::HandleTarget(Collider* collider) {
    switch (Classify(collider)) {
        case ExplodableTypes::PDO:
            ExplodePDO(collider);
            break;
        case ExplodableTypes::BodyPartDMGReceiver:
            // Several body parts can lead to the same entity; ExplodeHitEntity sorts out the
            // repeats and a missing RerouteEntity.
            ExplodeHitEntity(collider->GetComponent<BodyPartDamageReciever>()->RerouteEntity.get());
            break;
        case ExplodableTypes::HitEntity:
            ExplodeHitEntity(collider->GetComponent<HitEntity>());
            break;
        case ExplodableTypes::Ragdoll:
            ExplodeRagdoll(collider);
            break;
        case ExplodableTypes::None:
        // Classify never returns Rigidbody, so a collider with nothing but a rigid body is left
        // alone.
        case ExplodableTypes::Rigidbody:
            break;
    }
}

// Tests the line from the blast to the current target's nearest point, so the answer changes with
// each collider. An empty mask means nothing gives cover.
bool Explosion::Blocked() const {
    if (ExplosionBlockerLayerMask == 0) return false;
    return Physics::Linecast(transform().position(), currentTargetPos, ExplosionBlockerLayerMask);
}

void Explosion::ExplodePDO(Collider* collider) {
    if (Blocked()) return;
    collider->GetComponent<PseudoDynamicObject>()->ReplaceOnDynamic(
        currentDirection * (currentForce * ForceMultipliers.PDO), Vector3::zero());
}

void Explosion::ExplodeHitEntity(HitEntity* entity) {
    if (entity == nullptr || !entity->isActiveAndEnabled()) return;
    for (const Ref<HitEntity>& done : explodedEntities) {
        if (done == entity) return;
    }
    // Checked before the entity is recorded: if this part is behind cover, another collider of the
    // same entity can still take the hit. The first uncovered one in overlap order sets the
    // damage.
    if (Blocked()) return;
    Ref<HitEntity> kept(entity);
    entity->OnHit(DamageType, explosionInitiator.get(), currentDamage, currentTargetPos, currentDirection,
                  0.0f);
    explodedEntities.push_back(kept);
    // The hit may have killed it and pooled its object.
    entity = kept.get();
    if (!ChangeHumanOnRagdoll || entity == nullptr || !entity->isActiveAndEnabled()) return;
    // The added unit of up lifts the body a little even when the direction is zero.
    const Vector3 throwForce = currentDirection * (currentForce * ForceMultipliers.human) + Vector3::up();
    if (auto* human = dynamic_cast<Human*>(entity)) {
        // Damage has been dealt by now; a dead or RDExpInvul human merely isn't thrown.
        if (!human->IsDead() && !human->RDExpInvul()) human->ReplaceOnRagdoll(true, throwForce, false);
    } else if (auto* npc = dynamic_cast<HumanoidStatusNPC*>(entity)) {
        if (!npc->IsDead() && npc->Ragdollable) npc->ReplaceOnRagdoll(true, throwForce, DamageType::Bullet);
    } else if (auto* ragdoll = dynamic_cast<RagdollStatus*>(entity)) {
        ExplodeRigidbody(ragdoll->GetComponentInParent<Rigidbody>(),
                         currentDirection * (currentForce * ForceMultipliers.ragdoll), Vector3::zero());
    } else if (entity->entityKind() == HitEntity::EntityKind::VehicleStatus) {
        ExplodeVehicle(entity);
    }
}

void Explosion::ExplodeVehicle(HitEntity* status) {
    // The static_cast relies on the caller having checked that entityKind() is VehicleStatus.
    DrivableVehicle* vehicle = static_cast<VehicleStatus*>(status)->Vehicle();
    if (vehicle == nullptr || !vehicle->gameObject()->activeInHierarchy()) return;
    Rigidbody* body = vehicle->MainRigidbody();
    if (body == nullptr) return;
    const float m =
        vehicle->GetVehicleType() == VehicleType::Tank ? ForceMultipliers.hevyVehicle : ForceMultipliers.car;
    const float lift = std::uniform_real_distribution<float>(0.3f, 1.0f)(random_);
    const float spin = currentDirection.y < 0.0f ? 1.0f : -1.0f;
    // With direction (1, 0, 0), lift 0.5, m 2 and currentForce 100 the push is (200, 100, 0).
    const Vector3 force = (currentDirection + Vector3::up() * lift) * (m * currentForce);
    // The axis is level and at right angles to the push; a push straight up or down gives a zero
    // cross product and no spin. Scaling by mass keeps the turning of heavy vehicles comparable to
    // that of light ones, whereas the push itself weakens with weight.
    const Vector3 torque =
        Vector3::Cross(currentDirection, Vector3::up()) * (m * currentForce * spin * body->mass());
    ExplodeRigidbody(body, force, torque);
}

// Runs for each marked collider, so every limb in the sphere gets its own push, and it does not
// depend on ChangeHumanOnRagdoll.
void Explosion::ExplodeRagdoll(Collider* collider) {
    if (Blocked()) return;
    // A body that has begun to get up goes down again.
    if (RagdollWakeUper* wakeUper = WakeUperOf(collider->transform()))
        wakeUper->SetRagdollWakeUpStatus(false);
    ExplodeRigidbody(collider->GetComponent<Rigidbody>(),
                     currentDirection * (currentForce * ForceMultipliers.ragdoll), Vector3::zero());
}

// Works with the direction, force and target point left by the last collider Blast looked at;
// before the first blast the force is zero.
void Explosion::ExplodeRigidbody(Component* component, float multiplier) {
    if (component == nullptr) return;
    ExplodeRigidbody(component->GetComponent<Rigidbody>(), currentDirection * (currentForce * multiplier),
                     Vector3::zero());
}

void Explosion::ExplodeRigidbody(Rigidbody* body, Vector3 force, Vector3 torque) {
    // The cheap tests come first so that the linecast runs only for bodies heavy enough to move; a
    // mass of exactly 4.5 is pushed.
    if (body == nullptr || body->mass() < MinMassToBeExploded || Blocked()) return;
    body->AddForce(force, ForceMode::Impulse);
    if (torque.SqrMagnitude() >= kZeroTorque) body->AddTorque(torque, ForceMode::Impulse);
}

}  // namespace vc
