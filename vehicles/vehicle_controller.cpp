/*
 * Binds a pooled controller to a vehicle, runs it during the drive and releases it again. Init
 * takes the detailed part from the pool and sets up controls, camera, player and engine sound;
 * DeInit stops the sound, clears the vehicle references and gives the part back. In between,
 * FixedUpdate advances the player's stats and chooses between drowning and a running engine.
 * SetDanger remembers what the HUD shows, so it can be called every step.
 */
#include "vehicles/vehicle_controller.h"

#include "camera/camera_manager.h"
#include "camera/modes/camera_mode.h"
#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "characters/sensors/water_sensor.h"
#include "characters/stats/player_stat_displays.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "framework/controls/controls.h"
#include "framework/pool/pool_manager.h"
#include "vehicles/car_specific.h"
#include "vehicles/drivable_vehicle.h"
#include "vehicles/vehicle_sound.h"
#include "vehicles/vehicle_specific.h"
#include "vehicles/vehicle_status.h"

namespace vc {

void VehicleController::Init(vc::DrivableVehicle* drivableVehicle) {
    if (drivableVehicle == nullptr) return;
    if (vc::VehicleSpecific* prefab = drivableVehicle->VehicleSpecificPrefab.get()) {
        GameObject* part = PoolManager::Instance()->GetFromPool(prefab->gameObject());
        // The part is parented first, because the zero position and identity rotation are relative
        // to the controller.
        part->transform().SetParent(&transform());
        part->transform().SetLocalPosition(Vector3::zero());
        part->transform().SetLocalRotation(Quaternion::identity());
        VehicleSpecific = part->GetComponent<vc::VehicleSpecific>();
    }
    MainRigidbody = drivableVehicle->MainRigidbody();
    // Has to be read before ApplyCenterOfMass below, so that it holds the value from before that
    // call.
    if (Rigidbody* body = MainRigidbody.get()) primordialCenterOfMass = body->centerOfMass();
    DrivableVehicle = drivableVehicle;
    Controls::SetControlsByVehicle(GetVehicleType());
    SetCameraFollowTarget(drivableVehicle);
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    player = interactions != nullptr ? interactions->GetPlayer() : nullptr;
    drivableVehicle->ApplyCenterOfMass(drivableVehicle->VehiclePoints.CenterOfMass.get());
    StartEngineSound(*drivableVehicle);
    IsInitialized = true;
}

// Both the vehicle's sound set and the car's specific prefab need a first engine sound, but the
// clip played is the car's. A vehicle whose specific prefab is not a CarSpecific starts no sound
// here.
void VehicleController::StartEngineSound(const vc::DrivableVehicle& drivableVehicle) {
    AudioSource* engine = EngineAudioSource.get();
    const VehicleSound* sounds = drivableVehicle.SoundsPrefab.get();
    const auto* car = dynamic_cast<const CarSpecific*>(drivableVehicle.VehicleSpecificPrefab.get());
    if (engine == nullptr || sounds == nullptr || sounds->EngineSounds.empty() ||
        !sounds->EngineSounds.front())
        return;
    if (car == nullptr || car->EngineSounds.empty() || !car->EngineSounds.front()) return;
    engine->clip = car->EngineSounds.front();
    engine->Play();
}

void VehicleController::DeInit() {
    // Goes through the virtual overload, so a derived controller that overrides it also handles
    // this call.
    DeInit({});
}

void VehicleController::DeInit(std::function<void()> callbackAfterDeInit) {
    IsInitialized = false;
    if (AudioSource* engine = EngineAudioSource.get()) {
        engine->Stop();
        engine->clip = nullptr;
    }
    MainRigidbody.Reset();
    DrivableVehicle.Reset();
    if (vc::VehicleSpecific* part = VehicleSpecific.get())
        PoolManager::Instance()->ReturnToPool(part->gameObject());
    VehicleSpecific.Reset();
    // Works after the vehicle is unbound because it needs the player reference, which DeInit
    // leaves set.
    SetDanger(false);
    // Runs last, when the references are cleared and the part has been returned, so the callback
    // finds the controller already released.
    if (callbackAfterDeInit) callbackAfterDeInit();
}

void VehicleController::SetCameraFollowTarget(vc::DrivableVehicle* drivableVehicle) {
    CameraManager* cameras = CameraManager::Instance();
    if (cameras == nullptr || drivableVehicle == nullptr) return;
    cameras->SetCameraTarget(&drivableVehicle->transform());
    if (CameraMode* mode = cameras->SetMode(CameraModeType, false)) mode->SetCameraConfigMode(ConfigName);
}

void VehicleController::FixedUpdate() {
    // The player's own step is off while he drives.
    if (vc::Player* driver = player.get()) {
        driver->stats.stamina.DoFixedUpdate();
        driver->Health.DoFixedUpdate();
    }
    vc::DrivableVehicle* vehicle = DrivableVehicle.get();
    // An unbound controller has no vehicle and stops here, after the player's stats have advanced.
    if (vehicle == nullptr) return;
    const vc::WaterSensor* sensor = vehicle->WaterSensor.get();
    // Touching water is not enough: the vehicle must also be marked as deep in it. Drowning then
    // runs on every physics step until that ends.
    if (sensor != nullptr && sensor->InWater() && vehicle->DeepInWater) {
        Drowning();
        SetDanger(true);
    } else {
        // A burning vehicle keeps its engine off until it is repaired.
        const VehicleStatus* status = vehicle->vehStatus.get();
        if (status == nullptr || !status->IsBurning()) EnableEngine();
        SetDanger(false);
    }
}

void VehicleController::SetDanger(bool show) {
    // Only a change of state goes further, so the HUD is not called again on every step.
    if (show == dangerShown || player.get() == nullptr) return;
    PlayerStatDisplays* hud = PlayerStatDisplays::Instance();
    if (hud == nullptr) return;
    // Stored only once a HUD exists; until then the next call with the same value tries again.
    dangerShown = show;
    if (show && hud->ActivateDanger)
        hud->ActivateDanger(DrowningWarning);
    else if (!show && hud->DeactivateDanger)
        hud->DeactivateDanger();
}

}  // namespace vc
