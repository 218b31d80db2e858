#pragma once
// TrafficLight: the light pack of a crossroad. For now a marker the sector stashes switch with their
// sector; the phases come with the traffic system.
#include "engine/prelude.h"

namespace vc {

class TrafficLight : public GameBehaviour {};

}  // namespace vc
