#pragma once
// SteeringWheels: on the vehicle root, the wheels that steer.
#include <vector>

#include "engine/prelude.h"

namespace engine {
class WheelCollider;
}

namespace vc {

class SteeringWheels : public GameBehaviour {
public:
    std::vector<Ref<WheelCollider>> Wheels;
};

}  // namespace vc
