#pragma once
// Explosion: a pooled blast. Init shows the effect and the sound through the scene's ExplosionSFX,
// hurts and pushes everything in the blast sphere once with a linear fall-off, and gives the object
// back to the pool before it returns. The damage, range and force of the last Init stay on the clone.
#include <random>
#include <span>
#include <vector>

#include "characters/damage/damage_type.h"
#include "characters/damage/force_multipliers.h"
#include "engine/prelude.h"
#include "weapons/effect.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace vc {

class HitEntity;

enum class ExplodableTypes : int {
    None = 0,
    Rigidbody = 1,
    HitEntity = 2,
    BodyPartDMGReceiver = 3,
    PDO = 4,
    Ragdoll = 5
};

class Explosion : public Effect {
public:
    // Lighter bodies are never pushed.
    static constexpr float MinMassToBeExploded = 4.5f;
    // Colliders one blast looks at; the rest of a crowded sphere is left alone.
    static constexpr int MaxTargets = 256;

    Explosion() = default;
    // A clone keeps the settings, not the working state of a blast.
    Explosion(const Explosion& other);
    Explosion& operator=(const Explosion&) = delete;

    int AffectedLayerMask = ~0;
    int ExplosionBlockerLayerMask = 0;
    // Handed to ExplosionSFX; unset shows its shared emitters.
    Ref<GameObject> ExplosionFxPrefab;
    float ExplosionRange = 10.0f;
    float MaxDamage = 100.0f;
    vc::DamageType DamageType = vc::DamageType::Explosion;
    // Also throws hit humans and NPCs into ragdolls and pushes hit ragdolls and vehicles.
    bool ChangeHumanOnRagdoll = false;
    float MaxForce = 1000.0f;
    vc::ForceMultipliers ForceMultipliers;

    // With the clone's own damage and range.
    void Init(HitEntity* initiator, std::span<GameObject* const> ignoredGameObjects = {});
    void Init(HitEntity* initiator, float maxDamage, float explosionRange,
              std::span<GameObject* const> ignoredGameObjects = {});
    void Init(HitEntity* initiator, float maxDamage, float explosionRange, float explosionForce,
              std::span<GameObject* const> ignoredGameObjects = {});
    // Pushes the component's rigid body with the current force × multiplier, no torque.
    void ExplodeRigidbody(Component* component, float multiplier);

    // Classification of a collider found in the blast sphere, first match wins.
    static ExplodableTypes Classify(const Collider* collider);

private:
    void Blast(std::span<GameObject* const> ignored);
    void HandleTarget(Collider* collider);
    void ExplodeHitEntity(HitEntity* entity);
    void ExplodePDO(Collider* collider);
    void ExplodeRagdoll(Collider* collider);
    void ExplodeVehicle(HitEntity* status);
    void ExplodeRigidbody(Rigidbody* body, Vector3 force, Vector3 torque);
    bool Blocked() const;
    // False (logged once per clone) for a range or values that would make NaN.
    bool ValuesUsable();

    Ref<HitEntity> explosionInitiator;
    Vector3 currentTargetPos;
    Vector3 currentDirection;
    float currentMaxDamage = 0.0f;
    float currentForce = 0.0f;
    float currentDistance = 0.0f;
    float currentDamage = 0.0f;
    std::vector<Ref<HitEntity>> explodedEntities;
    std::vector<Collider*> overlapBuffer;
    // The overlap's colliders as handles: a hit may destroy or pool any of them mid-blast.
    std::vector<Ref<Collider>> targets;
    bool badValuesLogged = false;
    bool missingSfxLogged = false;
    std::minstd_rand random_{0xB1A57u};
};

}  // namespace vc
