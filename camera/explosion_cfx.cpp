/*
 * Combines a fading noise shake of the camera's angles with a spring push toward the explosion
 * point. OnPlay fixes the direction and restarts the spring; OnUpdate applies the rotation first,
 * then the displacement.
 */
#include "camera/explosion_cfx.h"

#include "camera/smooth_random.h"

namespace vc {

void ExplosionCFX::Init() {
    CameraEffect::Init();
    posSpring = Spring();
}

void ExplosionCFX::OnPlay() {
    posSpring.Setup(Mass, Distance, Strength, Damping);
    direction = Vector3::zero();
    if (Camera* cam = camera()) {
        const Vector3 toPoint = position - cam->transform().position();
        const float length = toPoint.Magnitude();
        // A point 5 units ahead along z gives (0, 0, 1); a point almost at the camera keeps the
        // zero direction, which avoids dividing by a tiny length.
        if (length >= 0.00001f) direction = toPoint / length;
    }
    diff = Vector3::zero();
}

void ExplosionCFX::OnUpdate() {
    size = AmplitudeByFade(Size);
    ApplyWorldAngles(diff, SmoothRandom::GetVector3(Speed) * size);
    const float d = posSpring.Calculate(Time::deltaTime());
    const float w = SpringWeight(d);
    if (Camera* cam = camera()) {
        Transform& t = cam->transform();
        t.SetPosition(t.position() + direction * d * w);
    }
}

}  // namespace vc
