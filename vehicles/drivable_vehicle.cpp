/*
 * Carries a vehicle through its pooled life and through changes of driver. Init picks the paint
 * and sets up health, mass and water sensor; DeInit finishes any controller release still under
 * way before the vehicle is reused. Drive binds a pooled controller, and GetOut moves it to
 * oldController until its release callback ends in CompleteGetOut. Before-return events on pooled
 * controllers and dummy drivers restore the vehicle's state, so returning those objects has
 * effects here. FixedUpdate runs the water, drowning and sector checks in between.
 */
#include "vehicles/drivable_vehicle.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>
#include <string>

#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "characters/sensors/water_sensor.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "framework/flow/game_manager.h"
#include "framework/i_event.h"
#include "framework/pool/pool_manager.h"
#include "framework/streaming/sector_manager.h"
#include "vehicles/dummy_driver.h"
#include "vehicles/vehicle_controller.h"
#include "vehicles/vehicle_source.h"
#include "vehicles/vehicle_status.h"
#include "world/traffic/traffic_driver.h"

namespace vc {
namespace {

constexpr float kVerySlowUpdatePeriod = 10.0f;
constexpr float kDeepWaterCheckPeriod = 0.5f;

// Turns the exception for a missing manager into null, which VerySlowUpdate accepts.
SectorManager* SceneSectors() {
    try {
        return SectorManager::Instance();
    } catch (const NotInitializedError&) {
        return nullptr;
    }
}

std::minstd_rand& PaintRandom() {
    // The seed is fixed and the generator is shared by all vehicles, so the paint picks follow the
    // order in which vehicles are initialised.
    static std::minstd_rand random{0xC0105u};
    return random;
}

bool IsColoredPaint(const Material* material) {
    if (material == nullptr) return false;
    std::string lower = material->name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("#colored") != std::string::npos;
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The scene's pool, or null: a vehicle set up without one (a bare seat) never pools anything.
PoolManager* ScenePool() {
    try {
        return PoolManager::Instance();
    } catch (const NotInitializedError&) {
        return nullptr;
    }
}

void LookUp(int& layer, std::string_view name) {
    // Zero means not looked up yet, so a name that resolves to 0 is looked up again at each wake.
    if (layer == 0) layer = LayerMask::NameToLayer(name);
}

}  // namespace

void DrivableVehicle::LookUpLayers() {
    LookUp(terrainLayerNumber, "Terrain");
    LookUp(chatacterLayerNumber, "Character");
    LookUp(staticObjectLayerNumber, "SimpleStaticObject");
    LookUp(smallDynamicLayerNumber, "SmallDynamic");
    LookUp(complexStaticObjectLayerNumber, "ComplexStaticObject");
    LookUp(bigDynamicLayerNumber, "BigDynamic");
    LookUp(defaultLayerNumber, "Default");
}

void DrivableVehicle::Awake() {
    LookUpLayers();
    AnimateGetInOut = true;
    vehicleSource = GetComponentInChildren<VehicleSource>(true);
    if (VehicleSource* source = vehicleSource.get()) {
        boxSource = source->SourceCollider();
        source->owner = this;
    }
    verySlowUpdateProc = SlowUpdateProc([this] { VerySlowUpdate(); }, kVerySlowUpdatePeriod);
    // The transformer car is not part of the game yet.
    isTransformer = false;
}

void DrivableVehicle::OnEnable() {
    // Looked up here, not at each tick: a scene without a sector grid would throw every time.
    sectors = SceneSectors();
    StopVehicle();
    CheckDeepWater();
    // The check has just run, so the next one is a full period away.
    waterCheckTimer = kDeepWaterCheckPeriod;
}

Rigidbody* DrivableVehicle::MainRigidbody() const {
    // A missing body is not remembered as missing: the search repeats on each call until one is
    // found.
    if (mainRigidbody.get() == nullptr) mainRigidbody = GetComponent<Rigidbody>();
    return mainRigidbody.get();
}

bool DrivableVehicle::DriverIsVulnerable() const {
    const VehicleStatus* status = vehStatus.get();
    // A const method, so it uses what it finds without filling the vehStatus cache. A vehicle
    // without a status leaves its driver vulnerable.
    if (status == nullptr) status = GetComponentInChildren<VehicleStatus>(true);
    return status == nullptr || !status->IsArmored;
}

void DrivableVehicle::LogBadInputOnce(std::string_view what) const {
    if (badInputLogged) return;
    badInputLogged = true;
    Log::Error(gameObject()->name() + " DrivableVehicle: " + std::string(what));
}

float DrivableVehicle::Speed() const {
    const Rigidbody* body = MainRigidbody();
    if (body == nullptr) return 0.0f;
    // Projects the velocity on the forward axis, so sliding sideways adds nothing and reversing is
    // negative: 10 m/s forward gives 36, 10 m/s backward -36.
    return Vector3::Dot(body->velocity(), transform().forward()) * 3.6f;
}

VehicleStatus* DrivableVehicle::GetVehicleStatus() {
    if (vehStatus.get() == nullptr) vehStatus = GetComponentInChildren<VehicleStatus>(true);
    return vehStatus.get();
}

VehicleSource* DrivableVehicle::GetVehicleSource() const {
    return vehicleSource.get();
}

std::shared_ptr<Material> DrivableVehicle::GetBodyMaterial() const {
    // An empty list or an index outside it gives null, and ChangeBodyColor then leaves the paint
    // alone.
    if (bodyMaterialIndex < 0 || bodyMaterialIndex >= static_cast<int>(BodyMaterials.size())) return nullptr;
    return BodyMaterials[static_cast<std::size_t>(bodyMaterialIndex)];
}

void DrivableVehicle::ChangeSubstrate(bool isSubstrate) {
    GameObject* wheels = Wheels.get();
    GameObject* substrate = VehicleSubstrateColider.get();
    if (wheels == nullptr || substrate == nullptr) return;
    wheels->SetActive(!isSubstrate);
    substrate->SetActive(isSubstrate);
}

void DrivableVehicle::ChangeBodyColor(std::span<const Ref<MeshRenderer>> renderers) {
    if (!Tuning) return;
    const std::shared_ptr<Material> paint = GetBodyMaterial();
    if (paint == nullptr) return;
    // The materials of one drawn body are the renderers on its object, in order; the last paint slot
    // takes the colour.
    std::vector<const GameObject*> done;
    for (const Ref<MeshRenderer>& listed : renderers) {
        const MeshRenderer* renderer = listed.get();
        if (renderer == nullptr) continue;
        const GameObject* object = renderer->gameObject();
        // Several listed renderers may sit on one object, whose slots are all handled in one go,
        // so each object is done once.
        if (std::find(done.begin(), done.end(), object) != done.end()) continue;
        done.push_back(object);
        MeshRenderer* last = nullptr;
        for (MeshRenderer* slot : object->GetComponents<MeshRenderer>()) {
            if (IsColoredPaint(slot->material.get())) last = slot;
        }
        // The slot now carries the new paint's name. That name must contain "#colored" too if the
        // slot is to be found again at the next repaint.
        if (last != nullptr) last->material = paint;
    }
}

// Sets the centre of mass, then an inertia tensor for a solid box the size of the status collider.
// MagicConstant is close to the 1/12 of the box formula: for 1000 kg and a size of 2 x 1.5 x 4, m
// is 83 and the tensor about (1515, 1660, 519). A null centre skips only the first part.
void DrivableVehicle::ApplyCenterOfMass(Transform* newCenterOfMass) {
    Rigidbody* body = MainRigidbody();
    if (body == nullptr) {
        LogBadInputOnce("no body for the centre of mass");
        return;
    }
    if (newCenterOfMass != nullptr) {
        // Scaled by the vehicle's own scale: a point at y = -0.5 on a vehicle scaled by 2 becomes
        // -1.
        const Vector3 local = Vector3::Scale(newCenterOfMass->localPosition(), transform().localScale());
        if (Finite(local))
            body->SetCenterOfMass(local);
        else
            LogBadInputOnce("a non-finite centre of mass");
    }
    VehicleStatus* status = GetVehicleStatus();
    const Collider* shape = status != nullptr ? status->GetComponent<Collider>() : nullptr;
    if (shape == nullptr) {
        LogBadInputOnce("no status collider for the inertia");
        return;
    }
    // The bounds are the world box: read them with the body unturned (this moves it there and back).
    const Quaternion rotation = transform().rotation();
    transform().SetRotation(Quaternion::identity());
    const Vector3 size = shape->bounds().size();
    const float m = body->mass() * MagicConstant;
    const Vector3 tensor((size.y * size.y + size.z * size.z) * m, (size.x * size.x + size.z * size.z) * m,
                         (size.x * size.x + size.y * size.y) * m);
    if (Finite(tensor) && tensor.x > 0.0f && tensor.y > 0.0f && tensor.z > 0.0f)
        body->SetInertiaTensor(tensor);
    else
        LogBadInputOnce("a status collider without size");
    body->SetAngularVelocity(Vector3::zero());
    // Reached for a rejected tensor as well, so the vehicle gets its rotation back either way.
    transform().SetRotation(rotation);
}

void DrivableVehicle::SetDummyDriver(vc::DummyDriver* driver) {
    if (driver == nullptr) return;
    DummyDriver = driver;
    CurrentDriver = driver->GetComponentInChildren<DriverStatus>(true);
    PoolManager* pool = ScenePool();
    if (pool == nullptr) return;
    // When the dummy goes back to the pool the vehicle forgets it. The driver and faction are
    // cleared too, unless this is the vehicle the player last used, whose CurrentDriver may by
    // then be someone else.
    pool->AddBeforeReturnEvent(driver->gameObject(), [self = Ref<DrivableVehicle>(this)](GameObject*) {
        DrivableVehicle* vehicle = self.get();
        if (vehicle == nullptr) return;
        vehicle->DummyDriver.Reset();
        const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
        if (interactions != nullptr && interactions->LastDrivableVehicle.get() == vehicle) return;
        vehicle->ResetDriver();
    });
}

void DrivableVehicle::ResetDriver() {
    CurrentDriver.Reset();
    if (VehicleStatus* status = GetVehicleStatus()) status->Faction = Faction::NoneFaction;
}

void DrivableVehicle::Init() {
    if (!BodyMaterials.empty())
        bodyMaterialIndex =
            std::uniform_int_distribution<int>(0, static_cast<int>(BodyMaterials.size()) - 1)(PaintRandom());
    if (VehicleControllerPrefab.get() == nullptr)
        Log::Error(gameObject()->name() + " DrivableVehicle is missing VehicleControllerPrefab");
    if (VehicleStatus* status = GetVehicleStatus()) status->Initialization(true);
    ApplyCenterOfMass(VehiclePoints.CenterOfMass.get());
    ChangeBodyColor(BodyRenderers);
    if (WaterSensor.get() == nullptr) WaterSensor = GetComponentInChildren<vc::WaterSensor>(true);
    if (vc::WaterSensor* sensor = WaterSensor.get()) sensor->Init();
}

void DrivableVehicle::DeInit() {
    AnimateGetInOut = true;
    // A release still waiting would finish on the pooled vehicle, or on its next life.
    if (VehicleController* pending = oldController.get()) {
        pending->CompletePendingDeInit();
        // Completing the release normally runs the GetOut callback, which clears oldController and
        // returns the object itself. Only if that did not happen is it returned here, which avoids
        // a second return.
        if (oldController.get() == pending) {
            oldController.Reset();
            PoolManager::Instance()->ReturnToPool(pending->gameObject());
        }
    }
    if (VehicleController* bound = controller.get()) {
        // Cleared before the object is returned, because the event added in Drive shows the
        // low-detail model only when no controller is bound.
        controller.Reset();
        bound->DeInit();
        bound->CompletePendingDeInit();
        PoolManager::Instance()->ReturnToPool(bound->gameObject());
    }
    RemoveObstacle();
    if (vc::WaterSensor* sensor = WaterSensor.get()) sensor->Reset();
}

// Each early exit leaves the vehicle undriven. A null driver is accepted and only leaves the
// faction unchanged.
void DrivableVehicle::Drive(Player* driver) {
    GameObject* prefab = VehicleControllerPrefab.get();
    if (prefab == nullptr || controller.get() != nullptr) return;
    PoolManager* pool = ScenePool();
    if (pool == nullptr) {
        LogBadInputOnce("no pool for the controller");
        return;
    }
    ChangeSubstrate(false);
    VehicleStatus* status = vehStatus.get();
    // Reads the cached field first to notice a status found only now, which has not been through
    // Init and is initialised here. One already cached keeps its health.
    if (status == nullptr && (status = GetVehicleStatus()) != nullptr) status->Initialization(true);
    if (status != nullptr) {
        status->SetCameraIgnoreCollision();
        if (driver != nullptr) status->Faction = driver->Faction;
    }
    if (Rigidbody* body = MainRigidbody(); body != nullptr && !body->isKinematic())
        body->SetVelocity(Vector3::zero());

    GameObject* taken = pool->GetFromPool(prefab);
    VehicleController* bound = taken->GetComponent<VehicleController>();
    if (bound == nullptr) {
        Log::Error(prefab->name() + " is no VehicleController");
        pool->ReturnToPool(taken);
        // Undoes the switch to wheels made above, as no controller took over.
        ChangeSubstrate(true);
        return;
    }
    // Set before Init, so code called from there already finds the controller bound.
    controller = bound;
    // A controller released while another is bound leaves the low-detail model hidden.
    pool->AddBeforeReturnEvent(taken, [self = Ref<DrivableVehicle>(this)](GameObject*) {
        DrivableVehicle* vehicle = self.get();
        if (vehicle == nullptr || vehicle->controller.get() != nullptr) return;
        if (GameObject* model = vehicle->SimpleModel.get()) model->SetActive(true);
    });
    taken->transform().SetParent(&transform());
    taken->transform().SetLocalPosition(Vector3::zero());
    taken->transform().SetLocalRotation(Quaternion::identity());
    bound->Init(this);
    if (GameObject* model = SimpleModel.get()) model->SetActive(false);
    // A traffic driver still on the vehicle goes back to the pool, since the new controller takes
    // its place.
    if (TrafficDriver* traffic = GetComponentInChildren<TrafficDriver>(true))
        pool->ReturnToPool(traffic->gameObject());
    if (IEvent* events = IEvent::Current()) events->GetIntoVehicleEvent(this);
    AnimateGetInOut = true;
}

void DrivableVehicle::GetOut() {
    CurrentDriver.Reset();
    // With no controller bound, only the driver, the camera rule and the faction are reset.
    if (VehicleController* bound = controller.get()) {
        // One release waits at a time: an earlier one finishes first.
        if (VehicleController* pending = oldController.get()) pending->CompletePendingDeInit();
        oldController = bound;
        // Cleared before DeInit, which may call back at once: CompleteGetOut must find no
        // controller in order to bring the substrate back.
        controller.Reset();
        bound->DeInit([self = Ref<DrivableVehicle>(this), released = Ref<VehicleController>(bound),
                       done = false]() mutable {
            // The flag lives in the callback, so calling it again cannot return the controller to
            // the pool twice.
            if (done) return;
            done = true;
            if (DrivableVehicle* vehicle = self.get()) vehicle->CompleteGetOut(released.get());
        });
    }
    if (VehicleStatus* status = GetVehicleStatus()) {
        status->RemoveCameraIgnoreCollision();
        status->Faction = Faction::NoneFaction;
    }
}

void DrivableVehicle::CompleteGetOut(VehicleController* released) {
    // The slot may already hold a later release, which must stay.
    if (oldController.get() == released) oldController.Reset();
    // A driver who got in again meanwhile keeps the wheels and the hidden model.
    if (controller.get() == nullptr) ChangeSubstrate(true);
    // The return also fires the event added in Drive, which shows the low-detail model if nobody
    // is driving.
    if (released != nullptr) PoolManager::Instance()->ReturnToPool(released->gameObject());
    if (IEvent* events = IEvent::Current()) events->GetOutVehicleEvent(this);
}

void DrivableVehicle::StopVehicle() {
    for (WheelCollider* wheel : GetComponentsInChildren<WheelCollider>(true))
        wheel->brakeTorque = BrakeTorqueOnStart;
}

// Tries three ways in turn: a traffic driver handles the removal itself, else the pool takes the
// vehicle back, and only an object the pool does not accept is destroyed.
void DrivableVehicle::DestroyVehicle() {
    if (TrafficDriver* driver = GetComponentInChildren<TrafficDriver>(true)) {
        driver->DestroyVehicle();
        return;
    }
    if (PoolManager* pool = ScenePool(); pool != nullptr && pool->ReturnToPool(gameObject())) return;
    if (GameManager::ShowDebugs) Log::Info("Shouldn't happen: Vehicle Destroy on DrivableVehicle");
    Destroy(gameObject());
}

void DrivableVehicle::VerySlowUpdate() {
    // Without a sector grid every point counts as inside the active sectors.
    SectorManager* grid = sectors.get();
    if (grid != nullptr && !grid->IsInActiveSector(transform().position())) DestroyVehicle();
}

void DrivableVehicle::CheckDeepWater() {
    const Rigidbody* body = MainRigidbody();
    const Vector3 position = body != nullptr ? body->position() : transform().position();
    // The margin follows the vehicle's up axis. With water at 0 and a margin of 0.8, an upright
    // vehicle is deep below y = -0.8, but an overturned one already below y = 0.8. The starting
    // waterDepth of -1000 keeps the flag off until a sensor supplies a height.
    DeepInWater = waterDepth > position.y + transform().up().y * MaxAcceptableWaterHigh;
}

void DrivableVehicle::FixedUpdate() {
    verySlowUpdateProc.ProceedOnFixedUpdate();
    const float dt = Time::fixedDeltaTime();
    // Runs at double speed and stops once at or below -1: from 1 it reaches 0 after half a second.
    if (hitTimer > -1.0f) hitTimer -= 2.0f * dt;
    waterCheckTimer -= dt;
    if (waterCheckTimer <= 0.0f) {
        CheckDeepWater();
        // Adds the period instead of resetting to it, so the overshoot carries over and the checks
        // keep their average rate.
        waterCheckTimer += kDeepWaterCheckPeriod;
    }
    if (vc::WaterSensor* sensor = WaterSensor.get()) {
        // Read after the check above, so DeepInWater rests on the height from an earlier step.
        waterDepth = sensor->CurrWaterSurfaceHeight();
        // Must come before the dummy is dropped, because ResetDriver clears the CurrentDriver that
        // PostDrowning uses. It repeats each step while the driver stays in.
        if (sensor->InWater() && DeepInWater && CurrentDriver.get() != nullptr) PostDrowning();
        if (DeepInWater) {
            if (vc::DummyDriver* driver = DummyDriver.get()) {
                // Throws the dummy out as a ragdoll, after which the vehicle has neither driver
                // nor faction.
                driver->DropRagdoll(nullptr, Vector3::zero(), false, true, waterDepth);
                ResetDriver();
            }
        }
    }
    CheckLocationOnGround();
}

void DrivableVehicle::PostDrowning() {
    // Uses CurrentDriver unchecked, so the caller must make sure there is one.
    CurrentDriver->Drowning(waterDepth, 1.0f);
    if (IEvent* events = IEvent::Current()) events->VehicleDrawingEvent(this);
}

}  // namespace vc
