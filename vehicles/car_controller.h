#pragma once
// CarController: the pooled controller that drives a car for the player. It reads the throttle and
// steering axes, pulls the body by the current gear, drives and brakes the wheels, turns the body,
// shifts through six gears by speed, bends the engine pitch, lights the taillights and plays the
// brake loop while braking, and throws sparks on grazing contacts. It keeps its gears between drives.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/physics/physic_material.h"
#include "engine/prelude.h"
#include "framework/save/stats_list.h"
#include "vehicles/vehicle_controller.h"

namespace engine {
class WheelCollider;
}

namespace vc {

class CarSpecific;
class VehicleSound;
class VehicleStatus;

class CarController : public VehicleController {
public:
    static constexpr std::string_view SteerAxeName = "Horizontal";
    static constexpr std::string_view ThrottleAxeName = "Vertical";
    static constexpr float SteerMaxAngle = 30.0f;
    static constexpr float EngineTorque = 30000.0f;
    // Also the wheels' brake torque while braking.
    static constexpr float PullForce = 800000.0f;
    static constexpr float RotateForce = 1000.0f;
    static constexpr float StabilizationForce = 3000000.0f;
    static constexpr int GearsCount = 6;
    // Held on the wheels once stopped or drowning.
    static constexpr float BrakeTorque = 100.0f;
    static constexpr float normalizedImpactAngle = 0.7f;
    static constexpr float minScratchVelocity = 3.0f;
    static constexpr float lastGearOverallPercentage = 0.3f;
    static constexpr float StartPitch = 0.7f;
    static constexpr float ScratchParticlesLifetime = 1.0f;

    CarController();

    Ref<GameObject> ScratchParticles;
    float speed = 0.0f;  // signed forward speed, km/h
    PhysicMaterial standartFrictionMaterial;
    Ref<CarSpecific> carSpecific;
    Ref<VehicleStatus> vehicleStatus;
    std::vector<Ref<WheelCollider>> wheels, steerWheels;
    std::function<void()> deInitAction;
    Ref<VehicleSound> vehicleSound;
    int currGear = 0;
    float speedToNextGear = 0.0f;  // width of one gear band, km/h
    float gearEffect = 0.0f;       // pull of the current gear: 0.5 right after a shift up, easing to 1
    float shiftGearTimer = 0.0f;
    float shiftGearTimeOut = 0.9f;
    float averageSpeed = 0.0f;
    bool reducePitch = false;
    bool isBraking = false;
    bool inited = false;

    vc::VehicleType GetVehicleType() const override { return vc::VehicleType::Car; }
    void Init(vc::DrivableVehicle* drivableVehicle) override;
    void Animate(vc::DrivableVehicle* drivableVehicle) override;
    using VehicleController::DeInit;
    void DeInit(std::function<void()> callbackAfterDeInit) override;
    void StopVehicle(bool inMoment) override;
    void Particles(const Collision& collision) override;
    bool EnabledToExit() override;
    void Drowning() override;
    void CompletePendingDeInit() override;

    virtual void ProceedEnginePitchSound(float throttle);
    virtual void ShiftGears(float throttle);
    virtual void BrakeEffect();

    // Top speed in km/h (half of it backwards), scaled by the player's driving stat.
    float CalcMaxSpeed(bool isReverse) const;
    float CalcSpeedKmh() const;
    // Every wheel on the ground.
    bool OnGround() const;
    int GroundedWheels() const;
    // Puts the engine loop of that gear on, clicking when it changes.
    void ProceedEngineSound(int id);
    void OnHit(Vector3 point);
    void DeferredDeInit();
    // A release is waiting for the get-out animation.
    bool IsDeInitPending() const { return deInitPending_; }

protected:
    void FixedUpdate() override;
    void Update() override;

private:
    void Drive(float throttle, float steer);
    void SetWheelTorques(float motor, float brake);
    // The player's stat; 1 without a player.
    float PlayerStat(StatsList stat) const;

    bool deInitPending_ = false;
    mutable bool warnedTopSpeed_ = false;
};

}  // namespace vc
