#pragma once
// Yes: a nod of the camera (a pitch swing) with the camera held where it was when the nod began.
#include "camera/effects/nod_effect.h"

namespace vc {

class Yes : public NodEffect {
protected:
    void ApplySwing(float angle) override { ApplyWorldAngles(diff, Vector3(angle, 0.0f, 0.0f)); }
};

}  // namespace vc
