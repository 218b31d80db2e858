#pragma once
// DrivableCar: a vehicle on wheels. It keeps the body level with an anti-roll torque (used by every
// driver: the player's controller, traffic and the autopilot), opens its doors through a pooled
// specific part, and is flung forward by a "Booster" trigger.
#include <vector>

#include "engine/prelude.h"
#include "vehicles/drivable_vehicle.h"

namespace engine {
class WheelCollider;
}

namespace vc {

class Player;
class SteeringWheels;
class VehicleSpecific;

class DrivableCar : public DrivableVehicle {
public:
    static constexpr float BoosterSpeed = 40.0f;  // m/s

    Ref<SteeringWheels> steeringWheels;
    // The door part attached while a door opens with no controller bound.
    Ref<vc::VehicleSpecific> vehicleSpecific;
    bool whileDoorOpenLock = false;
    std::vector<Ref<WheelCollider>> wheels;
    bool HasEnterAnim = true, HasExitAnim = true;

    VehicleType GetVehicleType() const override { return VehicleType::Car; }
    bool HasExitAnimation() const override { return HasExitAnim; }
    bool HasEnterAnimation() const override { return HasEnterAnim; }
    void ApplyStabilization(float force) override;
    void CheckLocationOnGround() override;
    void DeInit() override;
    bool IsAbleToEnter() const override;
    void Drive(Player* driver) override;
    void OpenVehicleDoor(VehicleDoor door, bool isGettingIn) override;

protected:
    void Awake() override;
    void OnTriggerEnter(Collider* other) override;

private:
    // Gives an attached door part back to the pool (its before-return event clears the lock).
    void ReturnDoorPart();
};

}  // namespace vc
