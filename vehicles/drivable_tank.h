#pragma once
// DrivableTank: a tank as a vehicle; it drives like the base until tanks get their own controller.
#include "vehicles/drivable_vehicle.h"

namespace vc {

class DrivableTank : public DrivableVehicle {
public:
    VehicleType GetVehicleType() const override { return VehicleType::Tank; }
};

}  // namespace vc
