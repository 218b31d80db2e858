#pragma once
// TrafficDriver: what drives a traffic vehicle along its lanes. So far it only takes its vehicle back
// to the pool when the vehicle is done with.
#include "engine/prelude.h"

namespace vc {

class TrafficDriver : public GameBehaviour {
public:
    // The vehicle it drives goes back to the pool (and this driver with it).
    void DestroyVehicle();
};

}  // namespace vc
