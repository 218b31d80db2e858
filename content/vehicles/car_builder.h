#pragma once
// The car templates the city parks: "Universal" and "Jeep", drawn from boxes and cylinders.
// A car's root is on "BigDynamic" with its interpolated rigid body, DrivableCar and the front
// SteeringWheels; under it "Body" (the hull's box and the VehicleStatus with its smoke, wreck and
// explosion), "VehicleSource" (the trigger box others find the car by), "Substrate" (the box it
// rests on while parked, its bottom where the wheels touch), "Wheels" (four ray-cast wheels with
// spinning tyres, on while driven), "Model" (the painted body), "SimpleModel" (the closed doors and
// still wheels a parked car shows) and the seat, door and exit points. The templates share one car
// controller; each model has its pooled specific part.
#include "engine/prelude.h"

namespace vc {

class DrivableCar;

struct CarTemplates {
    DrivableCar* universal = nullptr;
    DrivableCar* jeep = nullptr;
    GameObject* explosion = nullptr;
};

// The car controller template, the specific parts, smoke, wreck, sparks and explosion templates, and
// one ExplosionSFX under 'parent'.
CarTemplates BuildCarTemplates(GameObject* parent);

}  // namespace vc
