#pragma once
// No: a head shake of the camera (a swing of its local yaw) with the camera held in place.
#include "camera/effects/nod_effect.h"

namespace vc {

class No : public NodEffect {
protected:
    void ApplySwing(float angle) override { ApplyLocalAngles(diff, Vector3(0.0f, angle, 0.0f)); }
};

}  // namespace vc
