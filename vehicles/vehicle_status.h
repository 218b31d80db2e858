#pragma once
// VehicleStatus: a vehicle's hit entity, on the child of the vehicle that holds the body's main
// collider. Every hit on the vehicle lands here: it shows smoke by health band, sets the vehicle on
// fire at the critical band (the fire keeps hurting it and holds the engine off), sours the player's
// relation with a driver whose vehicle the player hurts, and at death kills the driver, leaves a
// pooled wreck, sets off a pooled explosion and gives the vehicle back to the pool. While the player
// drives, the camera looks through the vehicle's colliders.
#include <array>
#include <random>
#include <utility>
#include <vector>

#include "characters/damage/hit_entity.h"
#include "engine/prelude.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace vc {

class DrivableVehicle;
class IgnoreCollision;
class Player;

class VehicleStatus : public HitEntity {
public:
    enum class SmokeState : int { None = 0, Low = 1, Medium = 2, Critical = 3 };
    struct Smoke {
        VehicleStatus::SmokeState SmokeState = VehicleStatus::SmokeState::None;
        Ref<GameObject> SmokeParticle;
    };

    // Searched in order: the band of the first fraction the health exceeds.
    static constexpr std::array<std::pair<float, SmokeState>, 4> SmokeRates{{
        {0.75f, SmokeState::None},
        {0.5f, SmokeState::Low},
        {0.25f, SmokeState::Medium},
        {0.0f, SmokeState::Critical},
    }};
    // Upward push of the wreck and the bound of its random spin.
    static constexpr float DeadVelocity = 250000.0f;
    // Sideways push of the dead driver's ragdoll.
    static constexpr float CorpseVelocityPower = 10.0f;
    // The fire's hit and its period.
    static constexpr float BurnDamage = 10.0f;
    static constexpr float BurnPeriod = 1.0f;

    VehicleStatus() { SetEntityKind(EntityKind::VehicleStatus); }
    VehicleStatus(const VehicleStatus& other);
    VehicleStatus& operator=(const VehicleStatus&) = delete;

    bool IsArmored = false;
    std::vector<Ref<Collider>> AdditionalColliders;
    Ref<GameObject> DestroyReplace;
    Vector3 DestroyOffset;
    Ref<GameObject> SmokePoint;
    std::vector<Smoke> CarSmokes;
    Ref<GameObject> Explosion;
    float ReplacementDestroyTime = 5.0f;

    // The health fraction rounded to one decimal, halves to the even digit.
    float HealthProcent() const;
    // The band of a health fraction; h <= 0 keeps 'current'.
    static SmokeState CalculateSmokeState(float h, SmokeState current);
    // The vehicle's current driver, or none.
    HitEntity* GetVehicleDriver() const;
    DrivableVehicle* Vehicle() const;
    // Heals and puts out the fire; a negative amount is logged and ignored.
    void Repair(float amount);
    void SetCameraIgnoreCollision();
    void RemoveCameraIgnoreCollision();
    bool IsBurning() const { return burned; }
    SmokeState CurrentSmokeState() const { return currentSmokeState; }
    // The wreck left by the last death while it stands, else none.
    GameObject* DestroyedObject() const { return destroyedObject.get(); }
    GameObject* CurrentSmoke() const { return currentSmoke.get(); }
    int CameraIgnoreCount() const { return static_cast<int>(ignoreCollisionsInstance.size()); }

    void Initialization(bool setUpHealth) override;
    void OnHit(DamageType damageType, HitEntity* owner, float damage, Vector3 hitPos, Vector3 hitVector,
               float defenceReduction) override;
    void SpecifficEffect(Vector3 hitPos) override;
    void OnDie(DamageType damageType) override;

protected:
    void Start() override;
    void OnEnable() override;

private:
    GameObject* RootObject();
    void UpdateSmokeState();
    void IgniteCar();
    void WorsenRelations();
    void SpawnWreck();
    void SetOffExplosion();
    void DeInitOnExplosion();
    void ReturnCurrentSmoke();
    void ThrowOutDeadPlayer(Player& player, Vector3 vehicleRight);
    void OnRootReturn();
    // The engine of the controller bound among the vehicle's children.
    void SetEngineEnabled(bool enabled);
    Routine Burn();

    Ref<DrivableVehicle> rootDrivableVehicle;
    Ref<GameObject> rootObject;
    SmokeState currentSmokeState = SmokeState::None;
    Ref<GameObject> destroyedObject;
    Ref<GameObject> currentSmoke;
    std::vector<Ref<ParticleSystem>> currentSmokeParticleSystems;
    bool burned = false;
    Coroutine burning;
    std::vector<Ref<IgnoreCollision>> ignoreCollisionsInstance;
    bool badRepairLogged = false;
    std::minstd_rand random_{0x5EA7u};
};

}  // namespace vc
