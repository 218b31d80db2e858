#pragma once
// DrivableBike: a bicycle. It animates its rider itself: the player's skeleton is moved onto the
// bicycle's rider rig (`metarig`), which the bicycle's own animator poses while pedalling.
#include "vehicles/drivable_vehicle.h"

namespace engine {
class Animator;
}

namespace vc {

class DrivableBike : public DrivableVehicle {
public:
    // The rider skeleton the bicycle animates.
    Ref<Transform> metarig;
    // The bicycle's animator; it rebinds when the rider's skeleton joins or leaves the rig.
    Ref<Animator> animator;

    VehicleType GetVehicleType() const override { return VehicleType::Bicycle; }
    bool IsControlsPlayerAnimations() const override { return true; }
};

}  // namespace vc
