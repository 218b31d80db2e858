#include "camera/effects/fire_kick.h"

#include "camera/interpolation.h"
#include "engine/core/log.h"

namespace vc {

void FireKick::OnPlay() {
    diff = Vector3::zero();
    KickTime = Mathf::Clamp(KickTime, 0.0f, Mathf::Max(Length, 0.0f));
}

void FireKick::OnUpdate() {
    float a = 0.0f;
    if (timeout < KickTime) {
        kickTimeout = timeout / KickTime;
        a = Interpolation::LerpS2(0.0f, KickAngle, kickTimeout);
    } else {
        const float back = Length - KickTime;
        if (back > 0.0f) {
            kickTimeout = (timeout - KickTime) / back;
            a = Interpolation::LerpS(KickAngle, 0.0f, kickTimeout);
        } else {
            // The whole length is spent kicking up: there is no way back to ease over, so it ends at rest.
            if (!warned_) {
                Log::Warning("FireKick: KickTime fills the whole Length; the kick ends at rest");
                warned_ = true;
            }
            kickTimeout = 1.0f;
        }
    }
    ApplyWorldAngles(diff, Vector3(-a, 0.0f, 0.0f));
}

}  // namespace vc
