/*
 * Playing clears the stored offset; updates apply smooth noise scaled by the faded Size.
 */
#include "camera/earthquake.h"

#include "camera/smooth_random.h"

namespace vc {

void Earthquake::OnPlay() {
    diff = Vector3::zero();
}

void Earthquake::OnUpdate() {
    size = AmplitudeByFade(Size);
    ApplyWorldAngles(diff, SmoothRandom::GetVector3(Speed) * size);
}

}  // namespace vc
