#pragma once
// DrivableMech: a two-legged mech. The player climbs in without walking to a door and without get-in
// or get-out animations: the character's model hides while it drives.
#include "vehicles/drivable_vehicle.h"

namespace vc {

class DrivableMech : public DrivableVehicle {
public:
    VehicleType GetVehicleType() const override { return VehicleType::Mech; }
    bool HasEnterAnimation() const override { return false; }
    bool HasExitAnimation() const override { return false; }
};

}  // namespace vc
