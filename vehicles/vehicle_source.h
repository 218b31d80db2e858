#pragma once
// VehicleSource: the marker box on a child of every vehicle, the thing sensors and triggers find to
// learn which vehicle they touch.
#include "engine/physics/box_collider.h"
#include "engine/prelude.h"

namespace vc {

class DrivableVehicle;

class VehicleSource : public GameBehaviour {
public:
    Ref<BoxCollider> sourceCollider;
    // Set by the vehicle when it wakes.
    Ref<DrivableVehicle> owner;

    // The box on its own object, looked up on first use.
    BoxCollider* SourceCollider();
    // The vehicle among its parents, looked up on first use.
    DrivableVehicle* RootVehicle();
};

}  // namespace vc
