#pragma once
// Earthquake: a rotation shake of the camera on all three angles.
#include "camera/effects/shake_effect.h"

namespace vc {

class Earthquake : public ShakeEffect {};

}  // namespace vc
