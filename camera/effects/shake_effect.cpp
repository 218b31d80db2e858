/*
 * Clears the applied offset on play, then renews the noise shake each frame.
 */
#include "camera/effects/shake_effect.h"

namespace vc {

void ShakeEffect::OnPlay() {
    diff = Vector3::zero();
}

void ShakeEffect::OnUpdate() {
    size = ShakeAngles(diff, Size, Speed);
}

}  // namespace vc
