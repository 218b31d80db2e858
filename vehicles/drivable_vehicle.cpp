#include "vehicles/drivable_vehicle.h"

#include <cmath>
#include <string>

#include "characters/player/player.h"
#include "characters/sensors/water_sensor.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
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

// Without a sector grid every point counts as inside the active sectors.
bool InActiveSector(Vector3 position) {
    try {
        return SectorManager::Instance()->IsInActiveSector(position);
    } catch (const NotInitializedError&) {
        return true;
    }
}

void LookUp(int& layer, std::string_view name) {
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
    StopVehicle();
    CheckDeepWater();
    waterCheckTimer = kDeepWaterCheckPeriod;
}

Rigidbody* DrivableVehicle::MainRigidbody() const {
    if (mainRigidbody.get() == nullptr) mainRigidbody = GetComponent<Rigidbody>();
    return mainRigidbody.get();
}

bool DrivableVehicle::DriverIsVulnerable() const {
    return true;
}

float DrivableVehicle::Speed() const {
    const Rigidbody* body = MainRigidbody();
    if (body == nullptr) return 0.0f;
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
    (void)renderers;
}

void DrivableVehicle::ApplyCenterOfMass(Transform* newCenterOfMass) {
    (void)newCenterOfMass;
}

void DrivableVehicle::SetDummyDriver(vc::DummyDriver* driver) {
    if (driver == nullptr) return;
    DummyDriver = driver;
    CurrentDriver = driver->GetComponentInChildren<DriverStatus>(true);
}

void DrivableVehicle::ResetDriver() {
    CurrentDriver.Reset();
    if (VehicleStatus* status = GetVehicleStatus()) status->Faction = Faction::NoneFaction;
}

void DrivableVehicle::Init() {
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
        if (oldController.get() == pending) {
            oldController.Reset();
            PoolManager::Instance()->ReturnToPool(pending->gameObject());
        }
    }
    if (VehicleController* bound = controller.get()) {
        controller.Reset();
        bound->DeInit();
        bound->CompletePendingDeInit();
        PoolManager::Instance()->ReturnToPool(bound->gameObject());
    }
    RemoveObstacle();
    if (vc::WaterSensor* sensor = WaterSensor.get()) sensor->Reset();
}

void DrivableVehicle::Drive(Player* driver) {
    GameObject* prefab = VehicleControllerPrefab.get();
    if (prefab == nullptr || controller.get() != nullptr) return;
    ChangeSubstrate(false);
    VehicleStatus* status = vehStatus.get();
    if (status == nullptr && (status = GetVehicleStatus()) != nullptr) status->Initialization(true);
    if (status != nullptr && driver != nullptr) status->Faction = driver->Faction;
    if (Rigidbody* body = MainRigidbody(); body != nullptr && !body->isKinematic())
        body->SetVelocity(Vector3::zero());

    PoolManager* pool = PoolManager::Instance();
    GameObject* taken = pool->GetFromPool(prefab);
    VehicleController* bound = taken->GetComponent<VehicleController>();
    if (bound == nullptr) {
        Log::Error(prefab->name() + " is no VehicleController");
        pool->ReturnToPool(taken);
        ChangeSubstrate(true);
        return;
    }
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
    if (TrafficDriver* traffic = GetComponentInChildren<TrafficDriver>(true))
        pool->ReturnToPool(traffic->gameObject());
    if (IEvent* events = IEvent::Current()) events->GetIntoVehicleEvent(this);
    AnimateGetInOut = true;
}

void DrivableVehicle::GetOut() {
    CurrentDriver.Reset();
    if (VehicleController* bound = controller.get()) {
        // One release waits at a time: an earlier one finishes first.
        if (VehicleController* pending = oldController.get()) pending->CompletePendingDeInit();
        oldController = bound;
        controller.Reset();
        bound->DeInit([self = Ref<DrivableVehicle>(this), released = Ref<VehicleController>(bound),
                       done = false]() mutable {
            if (done) return;
            done = true;
            if (DrivableVehicle* vehicle = self.get()) vehicle->CompleteGetOut(released.get());
        });
    }
    if (VehicleStatus* status = GetVehicleStatus()) status->Faction = Faction::NoneFaction;
}

void DrivableVehicle::CompleteGetOut(VehicleController* released) {
    if (oldController.get() == released) oldController.Reset();
    // A driver who got in again meanwhile keeps the wheels and the hidden model.
    if (controller.get() == nullptr) ChangeSubstrate(true);
    if (released != nullptr) PoolManager::Instance()->ReturnToPool(released->gameObject());
    if (IEvent* events = IEvent::Current()) events->GetOutVehicleEvent(this);
}

void DrivableVehicle::StopVehicle() {}

void DrivableVehicle::DestroyVehicle() {
    if (TrafficDriver* driver = GetComponentInChildren<TrafficDriver>(true)) {
        driver->DestroyVehicle();
        return;
    }
    if (PoolManager::Instance()->ReturnToPool(gameObject())) return;
    if (GameManager::ShowDebugs) Log::Info("Shouldn't happen: Vehicle Destroy on DrivableVehicle");
    Destroy(gameObject());
}

void DrivableVehicle::VerySlowUpdate() {
    if (!InActiveSector(transform().position())) DestroyVehicle();
}

void DrivableVehicle::CheckDeepWater() {
    const Rigidbody* body = MainRigidbody();
    const Vector3 position = body != nullptr ? body->position() : transform().position();
    DeepInWater = waterDepth > position.y + transform().up().y * MaxAcceptableWaterHigh;
}

void DrivableVehicle::FixedUpdate() {
    verySlowUpdateProc.ProceedOnFixedUpdate();
    const float dt = Time::fixedDeltaTime();
    if (hitTimer > -1.0f) hitTimer -= 2.0f * dt;
    waterCheckTimer -= dt;
    if (waterCheckTimer <= 0.0f) {
        CheckDeepWater();
        waterCheckTimer += kDeepWaterCheckPeriod;
    }
    if (vc::WaterSensor* sensor = WaterSensor.get()) {
        waterDepth = sensor->CurrWaterSurfaceHeight();
        if (sensor->InWater() && DeepInWater && CurrentDriver.get() != nullptr) PostDrowning();
        if (DeepInWater) {
            if (vc::DummyDriver* driver = DummyDriver.get()) {
                driver->DropRagdoll(nullptr, Vector3::zero(), false, true, waterDepth);
                ResetDriver();
            }
        }
    }
    CheckLocationOnGround();
}

void DrivableVehicle::PostDrowning() {
    CurrentDriver->Drowning(waterDepth, 1.0f);
    if (IEvent* events = IEvent::Current()) events->VehicleDrawingEvent(this);
}

}  // namespace vc
