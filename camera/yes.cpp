#include "camera/yes.h"

#include <cmath>

#include "camera/interpolation.h"

namespace vc {

void Yes::OnPlay() {
    diff = Vector3::zero();
    if (Camera* cam = camera()) origPos = cam->transform().position();
}

void Yes::OnUpdate() {
    Camera* cam = camera();
    if (cam == nullptr) return;
    Transform& t = cam->transform();
    size = AmplitudeByFade(Angle);
    // The camera holds still while nodding and is let go back to the mode's pose as the nod fades.
    currPos = fadeState == FadeState::FadeOut ? Interpolation::LerpS2(origPos, t.position(), fadeOutNormalized) : origPos;
    t.SetPosition(currPos);
    ApplyWorldAngles(diff, Vector3(size * std::sin(timeout * Speed), 0.0f, 0.0f));
}

}  // namespace vc
