#pragma once
// DrivableHelicopter: a helicopter. It is entered only while it does not float in water; getting out
// steps down on the ground or jumps out in the air (IsGrounded). Its rotor span carves extra
// path-finding obstacles while the player walks up to it.
#include <vector>

#include "vehicles/drivable_vehicle.h"

namespace vc {

class DrivableHelicopter : public DrivableVehicle {
public:
    // The helicopter rests on the ground.
    bool IsGrounded = true;
    // Obstacle objects beside the body's own, shown by AddObstacle and hidden by RemoveObstacle.
    std::vector<Ref<GameObject>> AdditionalObstacles;

    VehicleType GetVehicleType() const override { return VehicleType::Copter; }
    // The base rule, and never while the water sensor reports water.
    bool IsAbleToEnter() const override;
    bool AddObstacle() override;
    void RemoveObstacle() override;

private:
    void ShowAdditionalObstacles(bool show);
};

}  // namespace vc
