/*
 * Shakes the camera's world angles with smooth random noise, scaled by the effect's fade.
 */
#include "camera/sprint_shake.h"

#include "camera/smooth_random.h"

namespace vc {

void SprintShake::OnPlay() {
    diff = Vector3::zero();
}

void SprintShake::OnUpdate() {
    size = AmplitudeByFade(Size);
    ApplyWorldAngles(diff, SmoothRandom::GetVector3(Speed) * size);
}

}  // namespace vc
