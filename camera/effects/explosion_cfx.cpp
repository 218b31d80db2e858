/*
 * Shakes the camera's angles while a spring displaces it along a line fixed when play starts.
 * OnPlay loads the spring and takes the direction; OnUpdate advances both.
 */
#include "camera/effects/explosion_cfx.h"

#include "engine/core/time.h"

namespace vc {

void ExplosionCFX::Init() {
    CameraEffect::Init();
    posSpring = Spring();
}

void ExplosionCFX::OnPlay() {
    SetupSpring(posSpring);
    direction = Vector3::zero();
    if (Camera* cam = camera()) {
        const Vector3 toPoint = position - cam->transform().position();
        const float length = toPoint.Magnitude();
        // At a near-zero length the direction stays zero, so the spring moves nothing and only the
        // shake shows.
        if (length >= 0.00001f) direction = toPoint / length;
    }
    diff = Vector3::zero();
}

void ExplosionCFX::OnUpdate() {
    size = ShakeAngles(diff, Size, Speed);
    const float d = posSpring.Calculate(Time::deltaTime());
    MoveCamera(direction * d * SpringWeight());
}

}  // namespace vc
