#pragma once
// DrivableMotorcycle: a motorbike. The rider plays get-in and get-out animations on either side
// (door point 0 the left, 1 the right); driving comes with the motorbike's own controller.
#include "vehicles/drivable_vehicle.h"

namespace vc {

class DrivableMotorcycle : public DrivableVehicle {
public:
    VehicleType GetVehicleType() const override { return VehicleType::Motorbike; }
    bool HasEnterAnimation() const override { return true; }
    bool HasExitAnimation() const override { return true; }
};

}  // namespace vc
