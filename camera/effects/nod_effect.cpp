#include "camera/effects/nod_effect.h"

#include <cmath>

#include "camera/interpolation.h"

namespace vc {

void NodEffect::OnPlay() {
    diff = Vector3::zero();
    if (Camera* cam = camera()) origPos = cam->transform().position();
}

void NodEffect::OnUpdate() {
    Camera* cam = camera();
    if (cam == nullptr) return;
    Transform& t = cam->transform();
    size = AmplitudeByFade(Angle);
    // The camera holds still while swinging and is let go back to the mode's pose as the swing fades.
    currPos = fadeState == FadeState::FadeOut ? Interpolation::LerpS2(origPos, t.position(), fadeOutNormalized) : origPos;
    t.SetPosition(currPos);
    ApplySwing(size * std::sin(timeout * Speed));
}

}  // namespace vc
