#pragma once
// VehicleController: the pooled driving controller a vehicle binds while the player drives it, the
// base of every kind's controller. It takes the model's detailed part from the pool, switches the
// controls panel and the camera to the vehicle, and runs the engine until the vehicle sinks.
#include <functional>
#include <string>

#include "camera/modes/modes.h"
#include "engine/prelude.h"
#include "framework/controls/vehicle_type.h"

namespace engine {
class AudioSource;
class Rigidbody;
struct Collision;
}  // namespace engine

namespace vc {

class DrivableVehicle;
class Player;
class VehicleSpecific;

class VehicleController : public GameBehaviour {
public:
    Modes::Type CameraModeType = Modes::Type::ThirdPersonVehicle;
    std::string ConfigName = "Default";
    vc::VehicleType VehicleType = vc::VehicleType::None;
    Ref<AudioSource> EngineAudioSource, BrakeAudioSource;
    Ref<vc::Player> player;
    bool IsInitialized = false;
    Ref<Rigidbody> MainRigidbody;
    Ref<vc::DrivableVehicle> DrivableVehicle;
    Vector3 primordialCenterOfMass;
    Ref<vc::VehicleSpecific> VehicleSpecific;
    bool engineEnabled = true;

    virtual vc::VehicleType GetVehicleType() const { return VehicleType; }
    virtual void Init(vc::DrivableVehicle* drivableVehicle);
    virtual void Animate(vc::DrivableVehicle* drivableVehicle) { (void)drivableVehicle; }
    // DeInit with a callback that does nothing.
    virtual void DeInit();
    // Unbinds; the callback runs once the controller is done (at once here).
    virtual void DeInit(std::function<void()> callbackAfterDeInit);
    virtual void StopVehicle(bool inMoment) { (void)inMoment; }
    virtual void Particles(const Collision& collision) { (void)collision; }
    virtual void EnableEngine() { engineEnabled = true; }
    virtual void DisableEngine() { engineEnabled = false; }
    virtual bool EnabledToExit() { return true; }
    virtual void DropFrom() {}
    // The base stops the engine.
    virtual void Drowning() { DisableEngine(); }
    // Camera onto the vehicle in this controller's mode and tuning set.
    virtual void SetCameraFollowTarget(vc::DrivableVehicle* drivableVehicle);
    // A release still waiting (a car's get-out animation) finishes now: callback run, specific part
    // pooled, the late step cancelled. Nothing when none waits.
    virtual void CompletePendingDeInit() {}

    static constexpr const char* DrowningWarning = "You are drowning.";

protected:
    // Regeneration; drowning or the engine (never restarts a burning engine).
    void FixedUpdate() override;

private:
    // The model's first engine loop, when every part it needs is there.
    void StartEngineSound(const vc::DrivableVehicle& drivableVehicle);
    void SetDanger(bool show);
    bool dangerShown = false;
};

}  // namespace vc
