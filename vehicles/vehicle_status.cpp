/*
 * Turns damage into smoke, then fire, and at last a wreck. OnHit hands the hit to HitEntity,
 * UpdateSmokeState derives a band from the health that is left, and the critical band starts Burn,
 * whose ticks go through OnHit again. OnDie ends the vehicle in a fixed order: driver, base class,
 * wreck, explosion, and last the return of the root object to the pool. Since a pooled vehicle
 * lives more than once, OnEnable puts a handler on that root which resets health, fire and smoke
 * before a return.
 */
#include "vehicles/vehicle_status.h"

#include <cmath>
#include <string>

#include "camera/collision/ignore_collision.h"
#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "characters/registry/entity_manager.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "framework/pool/pool_manager.h"
#include "vehicles/destroyed_car.h"
#include "vehicles/drivable_vehicle.h"
#include "vehicles/vehicle_controller.h"
#include "vehicles/vehicle_specific.h"
#include "weapons/explosion.h"
#include "world/factions/factions_manager.h"

namespace vc {

namespace {
// Turns the pool's exception into a logged null, so that callers skip one effect instead of being
// unwound halfway through a hit or a death.
PoolManager* ScenePool() {
    try {
        return PoolManager::Instance();
    } catch (const NotInitializedError& e) {
        Log::Error(std::string("VehicleStatus: ") + e.what());
        return nullptr;
    }
}

bool IsPlayerOwner(const HitEntity* owner) {
    return owner != nullptr && owner->Faction == Faction::Player;
}
}  // namespace

// Copies the setup only. The members of this class missing from the list start at their defaults,
// so the copy is not burning, shows no smoke and looks up its own root.
VehicleStatus::VehicleStatus(const VehicleStatus& other)
    : HitEntity(other),
      IsArmored(other.IsArmored),
      AdditionalColliders(other.AdditionalColliders),
      DestroyReplace(other.DestroyReplace),
      DestroyOffset(other.DestroyOffset),
      SmokePoint(other.SmokePoint),
      CarSmokes(other.CarSmokes),
      Explosion(other.Explosion),
      ReplacementDestroyTime(other.ReplacementDestroyTime) {
    SetEntityKind(EntityKind::VehicleStatus);
}

GameObject* VehicleStatus::RootObject() {
    // Found once; a status added before its vehicle finds it at first use.
    if (rootObject.get() == nullptr) {
        rootDrivableVehicle = GetComponentInParent<DrivableVehicle>(true);
        if (DrivableVehicle* vehicle = rootDrivableVehicle.get()) rootObject = vehicle->gameObject();
    }
    return rootObject.get();
}

// Being const, this cannot fill the cache: until RootObject has found the vehicle, each call walks
// the parents again.
DrivableVehicle* VehicleStatus::Vehicle() const {
    if (DrivableVehicle* root = rootDrivableVehicle.get()) return root;
    return GetComponentInParent<DrivableVehicle>(true);
}

HitEntity* VehicleStatus::GetVehicleDriver() const {
    const DrivableVehicle* vehicle = Vehicle();
    return vehicle != nullptr ? vehicle->CurrentDriver.get() : nullptr;
}

float VehicleStatus::HealthProcent() const {
    // Written as a negation so that a NaN maximum ends here too, along with zero and negative
    // ones.
    if (!(Health.Max > 0.0f)) return 0.0f;
    const float fraction = Health.Current / Health.Max;
    // The rounding shifts the smoke bands: 108 of 200 is 0.54, which becomes 0.5 and so counts as
    // Medium, while the unrounded value would still be Low.
    return static_cast<float>(std::nearbyint(static_cast<double>(fraction) * 10.0) / 10.0);
}

VehicleStatus::SmokeState VehicleStatus::CalculateSmokeState(float h, SmokeState current) {
    for (const auto& [fraction, band] : SmokeRates) {
        // The comparison is strict, so a value on an edge falls into the lower band: 0.8 gives
        // None, 0.6 Low, 0.5 Medium and 0.2 Critical.
        if (h > fraction) return band;
    }
    return current;
}

void VehicleStatus::Start() {
    Initialization(false);
}

void VehicleStatus::OnEnable() {
    EntityManager::Instance().Register(this);
    GameObject* root = RootObject();
    if (root == nullptr) return;
    PoolManager* pool = nullptr;
    try {
        pool = PoolManager::Instance();
    } catch (const NotInitializedError&) {
        return;  // a vehicle outside the pool is never handed back
    }
    // The handler holds a Ref instead of a bare pointer, because this status may be destroyed
    // before its root goes back.
    pool->AddBeforeReturnEvent(root,
                               PoolManager::PoolEvent(this, [self = Ref<VehicleStatus>(this)](GameObject*) {
                                   if (VehicleStatus* status = self.get()) status->OnRootReturn();
                               }));
}

// Runs on the way into the pool. The health is set up before UpdateSmokeState, which would
// otherwise choose the band from the old life's value.
void VehicleStatus::OnRootReturn() {
    Dead = false;
    if (burned) StopCoroutine(burning);
    burned = false;
    Health.Setup();
    EntityManager::Instance().Register(this);
    UpdateSmokeState();
}

void VehicleStatus::Initialization(bool setUpHealth) {
    HitEntity::Initialization(setUpHealth);
    if (setUpHealth) {
        Health.Current = Health.Max;
        UpdateSmokeState();
    }
    Dead = false;
    if (MainCollider.get() == nullptr) MainCollider = GetComponent<Collider>();
}

void VehicleStatus::UpdateSmokeState() {
    GameObject* point = SmokePoint.get();
    // Without a smoke point the band never changes. OnHit ignites by that band, so such a vehicle
    // never catches fire either.
    if (point == nullptr) return;
    const SmokeState band = CalculateSmokeState(HealthProcent(), currentSmokeState);
    if (band == currentSmokeState) return;
    // Stored before the template and the pool are looked up, so a failed lookup is not repeated at
    // every hit but waits for the next change of band.
    currentSmokeState = band;
    // The old smoke goes back even when the new band has no template, which is how a repaired
    // vehicle can end up with none.
    ReturnCurrentSmoke();
    GameObject* smokeTemplate = nullptr;
    for (const Smoke& smoke : CarSmokes) {
        if (smoke.SmokeState == band) {
            smokeTemplate = smoke.SmokeParticle.get();
            break;
        }
    }
    if (smokeTemplate == nullptr) return;
    PoolManager* pool = ScenePool();
    if (pool == nullptr) return;
    GameObject* smoke = pool->GetFromPool(smokeTemplate);
    if (smoke == nullptr) return;
    Transform& t = smoke->transform();
    // A pooled effect may still carry the placement of an earlier use, so it is set to sit exactly
    // on the smoke point.
    t.SetParent(&point->transform(), false);
    t.SetLocalPosition(Vector3::zero());
    t.SetLocalEulerAngles(Vector3::zero());
    currentSmoke = smoke;
    currentSmokeParticleSystems.clear();
    for (ParticleSystem* system : smoke->GetComponentsInChildren<ParticleSystem>(true)) {
        system->Play();
        currentSmokeParticleSystems.emplace_back(system);
    }
}

void VehicleStatus::ReturnCurrentSmoke() {
    GameObject* smoke = currentSmoke.get();
    // Cleared before the pool is called, so a second call finds nothing and cannot return the same
    // object twice.
    currentSmoke.Reset();
    for (const Ref<ParticleSystem>& system : currentSmokeParticleSystems) {
        if (ParticleSystem* s = system.get()) s->Stop();
    }
    currentSmokeParticleSystems.clear();
    if (smoke == nullptr) return;
    if (PoolManager* pool = ScenePool()) pool->ReturnToPool(smoke);
}

void VehicleStatus::OnHit(DamageType damageType, HitEntity* owner, float damage, Vector3 hitPos,
                          Vector3 hitVector, float defenceReduction) {
    const PlayerInteractionsManager* facade = PlayerInteractionsManager::Instance();
    DrivableVehicle* vehicle = Vehicle();
    // Settled before the base call, because a death inside it makes the occupants get out and the
    // answer could then differ.
    const bool ownVehicle = facade != nullptr && facade->inVehicle && vehicle != nullptr &&
                            facade->LastDrivableVehicle == vehicle;
    // After the base call this Ref tells whether the object still exists, which the bare pointer
    // could not.
    Ref<VehicleStatus> self(this);
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    // A death gave the vehicle back to the pool, reset.
    if (self.get() == nullptr || !gameObject()->activeInHierarchy()) return;
    // The player's own vehicle leaves through this branch, so damage to it never reaches
    // WorsenRelations. With a transformer as the player the damage still counts, but neither smoke
    // nor fire follows.
    if (ownVehicle) {
        const Player* player = facade->GetPlayer();
        if (player != nullptr && player->IsTransformer) return;
        UpdateSmokeState();
        if (currentSmokeState == SmokeState::Critical) IgniteCar();
        return;
    }
    UpdateSmokeState();
    if (currentSmokeState == SmokeState::Critical) IgniteCar();
    if (IsPlayerOwner(owner)) WorsenRelations();
}

void VehicleStatus::WorsenRelations() {
    HitEntity* driver = GetVehicleDriver();
    if (driver == nullptr) return;
    if (FactionsManager* factions = FactionsManager::InstanceOrNull()) factions->PlayerAttackHuman(driver);
}

void VehicleStatus::SpecifficEffect(Vector3 hitPos) {
    if (HitEntity::HitEffectEmitter != nullptr) HitEntity::HitEffectEmitter(HitEffectType::Sparks, hitPos);
}

void VehicleStatus::IgniteCar() {
    if (burned || !gameObject()->activeInHierarchy()) return;
    // Set before the coroutine starts: Burn calls OnHit, which comes back here in the critical
    // band, and the flag keeps that from starting a second fire.
    burned = true;
    SetEngineEnabled(false);
    burning = StartCoroutine(Burn());
}

// Hits first and waits afterwards, so the first damage does not wait out a period. The loop has no
// exit of its own; Repair and OnRootReturn stop it. The null owner keeps the fire from counting as
// an attack by the player.
Routine VehicleStatus::Burn() {
    while (true) {
        OnHit(DamageType::Instant, nullptr, BurnDamage, transform().position(), transform().up(), 0.0f);
        co_await WaitForSeconds{BurnPeriod};
    }
}

void VehicleStatus::Repair(float amount) {
    // NaN fails every comparison, so the sign test alone would let it through into the health. The
    // flag limits the message to one per object.
    if (!std::isfinite(amount) || amount < 0.0f) {
        if (!badRepairLogged)
            Log::Error("VehicleStatus " + gameObject()->name() + ": repair by " + std::to_string(amount) +
                       " ignored");
        badRepairLogged = true;
        return;
    }
    Health.Change(amount);
    UpdateSmokeState();
    // Any accepted amount, even zero, puts the fire out, whatever band is left. A vehicle still in
    // the critical band can catch fire again at its next hit.
    if (!burned) return;
    SetEngineEnabled(true);
    StopCoroutine(burning);
    burned = false;
}

void VehicleStatus::SetEngineEnabled(bool enabled) {
    const GameObject* root = RootObject();
    VehicleController* controller =
        root != nullptr ? root->GetComponentInChildren<VehicleController>() : nullptr;
    // With no controller among the children there is no engine to switch, and the call does
    // nothing.
    if (controller == nullptr) return;
    if (enabled)
        controller->EnableEngine();
    else
        controller->DisableEngine();
}

void VehicleStatus::OnDie(DamageType damageType) {
    // The driver is handled first, while the vehicle still has one, and takes over the last
    // attacker so that his death is put down to the same killer.
    if (HitEntity* driver = GetVehicleDriver()) {
        driver->LastHitOwner = LastHitOwner;
        if (IsPlayerOwner(LastHitOwner.get())) {
            if (FactionsManager* factions = FactionsManager::InstanceOrNull()) factions->CommitedACrime();
        }
        driver->Die(LastHitOwner.get());
    }
    HitEntity::OnDie(damageType);
    // Both templates are needed: with either one unset the death stops here, without wreck, blast
    // or return to the pool.
    if (DestroyReplace.get() == nullptr || Explosion.get() == nullptr) return;
    // The wreck must come before the explosion, which receives it in its list of ignored objects.
    // Both are placed by the root's transform, so giving the root back comes last.
    SpawnWreck();
    SetOffExplosion();
    DeInitOnExplosion();
}

void VehicleStatus::SpawnWreck() {
    PoolManager* pool = ScenePool();
    if (pool == nullptr) return;
    // RootObject fills rootObject as a side effect, which is why the member can be read right
    // after the test. Without a vehicle the status's own transform serves.
    const Transform& root = RootObject() != nullptr ? rootObject->transform() : transform();
    GameObject* wreck =
        pool->GetFromPool(DestroyReplace.get(), root.position() + DestroyOffset, root.rotation());
    if (wreck == nullptr) return;
    if (Rigidbody* body = wreck->GetComponent<Rigidbody>()) {
        body->AddForce(Vector3::up() * DeadVelocity);
        // The harder the last hit, the harder the push along its direction.
        body->AddForce(LastHitVector * LastDamage);
        std::uniform_real_distribution<float> spin(-DeadVelocity, DeadVelocity);
        body->AddTorque({spin(random_), spin(random_), spin(random_)});
    }
    destroyedObject = wreck;
    if (DestroyedCar* car = wreck->GetComponent<DestroyedCar>()) {
        car->Init();
        car->DeInitWithDelay(ReplacementDestroyTime);
    } else {
        pool->ReturnToPoolWithDelay(wreck, ReplacementDestroyTime);
    }
}

void VehicleStatus::SetOffExplosion() {
    PoolManager* pool = ScenePool();
    if (pool == nullptr) return;
    const Transform& root = RootObject() != nullptr ? rootObject->transform() : transform();
    GameObject* blast = pool->GetFromPool(Explosion.get(), root.position());
    if (blast == nullptr) return;
    // The type needs its namespace here, because the member named Explosion hides it. An object
    // without that component cannot be set off and goes straight back.
    vc::Explosion* explosion = blast->GetComponent<vc::Explosion>();
    if (explosion == nullptr) {
        pool->ReturnToPool(blast);
        return;
    }
    GameObject* const ignored[] = {destroyedObject.get(), gameObject()};
    explosion->Init(LastHitOwner.get(), ignored);
}

// Takes out what is only lodged in the vehicle, namely the detailed part, the smoke and the
// player, before the root goes back; whatever stays a child would go into the pool with it.
void VehicleStatus::DeInitOnExplosion() {
    DrivableVehicle* vehicle = Vehicle();
    GameObject* root = RootObject();
    if (vehicle == nullptr || root == nullptr) return;
    // GetOut, DeInit and the player's death run other code that may end the root's life, so this
    // Ref is tested after them.
    Ref<GameObject> kept(root);
    vehicle->GetOut();
    vehicle->DeInit();
    PoolManager* pool = ScenePool();
    if (pool == nullptr || kept.get() == nullptr) return;
    // Any kind's detailed part, a car's included.
    if (VehicleSpecific* specific = root->GetComponentInChildren<VehicleSpecific>(true))
        pool->ReturnToPool(specific->gameObject());
    ReturnCurrentSmoke();
    if (Player* player = root->GetComponentInChildren<Player>(true))
        ThrowOutDeadPlayer(*player, root->transform().right());
    if (kept.get() != nullptr) pool->ReturnToPool(root);
}

// Detaching comes first, so the player neither follows the root into the pool nor moves in its
// space. With a right vector of (1,0,0), a player at (10,0,5) lands at (9,0,5), and the ragdoll,
// fetched after Die, is pushed the same way.
void VehicleStatus::ThrowOutDeadPlayer(Player& player, Vector3 vehicleRight) {
    Transform& t = player.transform();
    t.SetParent(nullptr, true);
    t.SetPosition(t.position() - vehicleRight);
    player.Die();
    if (!player.IsTransformer) {
        if (GameObject* ragdoll = player.CurrentRagdoll()) {
            for (Rigidbody* body : ragdoll->GetComponentsInChildren<Rigidbody>())
                body->AddForce(vehicleRight * -CorpseVelocityPower, ForceMode::VelocityChange);
        }
    }
    if (PlayerInteractionsManager* facade = PlayerInteractionsManager::Instance())
        facade->ResetGetInOutButtons();
}

void VehicleStatus::SetCameraIgnoreCollision() {
    const auto mark = [this](GameObject* object) {
        if (object == nullptr) return;
        if (auto* marker = object->AddComponent<IgnoreCollision>())
            ignoreCollisionsInstance.emplace_back(marker);
    };
    mark(gameObject());
    for (const Ref<Collider>& collider : AdditionalColliders) {
        if (Collider* c = collider.get()) mark(c->gameObject());
    }
    GameObject* root = RootObject();
    if (root == nullptr) return;
    // The list's address names this handler, apart from the one OnEnable adds to the same root
    // under the status's own address. Without a pool the markers stay until
    // RemoveCameraIgnoreCollision is called directly.
    try {
        // Named: a second drive in the same life adds no second handler.
        PoolManager::Instance()->AddBeforeReturnEvent(
            root,
            PoolManager::PoolEvent(&ignoreCollisionsInstance, [self = Ref<VehicleStatus>(this)](GameObject*) {
                if (VehicleStatus* status = self.get()) status->RemoveCameraIgnoreCollision();
            }));
    } catch (const NotInitializedError&) {
    }
}

void VehicleStatus::RemoveCameraIgnoreCollision() {
    for (const Ref<IgnoreCollision>& marker : ignoreCollisionsInstance) {
        // A marker that already went with its object reads as null and is skipped.
        if (IgnoreCollision* m = marker.get()) Object::DestroyImmediate(m);
    }
    ignoreCollisionsInstance.clear();
}

}  // namespace vc
