/*
 * Swings the camera's local yaw on a sine of the effect's time, pinned at the position taken in
 * OnPlay until the fade-out blends it back to the current one.
 */
#include "camera/no.h"

#include <cmath>

#include "camera/interpolation.h"

namespace vc {

void No::OnPlay() {
    diff = Vector3::zero();
    if (Camera* cam = camera()) origPos = cam->transform().position();
}

void No::OnUpdate() {
    Camera* cam = camera();
    if (cam == nullptr) return;
    Transform& t = cam->transform();
    size = AmplitudeByFade(Angle);
    currPos = fadeState == FadeState::FadeOut ? Interpolation::LerpS2(origPos, t.position(), fadeOutNormalized) : origPos;
    t.SetPosition(currPos);
    ApplyLocalAngles(diff, Vector3(0.0f, size * std::sin(timeout * Speed), 0.0f));
}

}  // namespace vc
