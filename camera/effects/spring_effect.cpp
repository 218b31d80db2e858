/*
 * Gives spring effects their fade weight and adds their displacement to the camera's current
 * position, not to a stored one.
 */
#include "camera/effects/spring_effect.h"

namespace vc {

float SpringEffect::SpringWeight() const {
    return AmplitudeByFade(1.0f);
}

void SpringEffect::MoveCamera(Vector3 offset) {
    if (Camera* cam = camera()) {
        Transform& t = cam->transform();
        t.SetPosition(t.position() + offset);
    }
}

}  // namespace vc
