#pragma once
// DrivableTank: a tank as a vehicle; it drives like the base until tanks get their own controller.
// The player climbs in without walking to a door and without get-in or get-out animations: the
// character's model hides while it drives.
#include "vehicles/drivable_vehicle.h"

namespace vc {

class DrivableTank : public DrivableVehicle {
public:
    VehicleType GetVehicleType() const override { return VehicleType::Tank; }
    bool HasEnterAnimation() const override { return false; }
    bool HasExitAnimation() const override { return false; }
};

}  // namespace vc
