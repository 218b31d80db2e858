#pragma once
// SprintShake: the looping rotation shake of the camera while the player sprints.
#include "camera/effects/shake_effect.h"

namespace vc {

class SprintShake : public ShakeEffect {};

}  // namespace vc
