#include "camera/fall.h"

namespace vc {

void Fall::Init() {
    CameraEffect::Init();
    spring = Spring();
    spring.Setup(Mass, Distance, Strength, Damping);
}

void Fall::OnPlay() {
    frameCounter = ForceFrames;
    spring.Setup(Mass, Distance, Strength, Damping);
}

void Fall::OnUpdate() {
    // The landing pushes the spring for a few frames, one push per frame.
    if (frameCounter > 0) {
        spring.AddForce(Force);
        --frameCounter;
    }
    const float d = spring.Calculate(Time::deltaTime());
    const float w = SpringWeight(d);
    DistanceMax = ImpactVelocity < 0.0f ? 0.0f : 2.0f * Mathf::Min(ImpactVelocity / 10.0f, 1.0f);
    if (Camera* cam = camera()) {
        Transform& t = cam->transform();
        t.SetPosition(t.position() - Vector3::up() * Mathf::Min(d, DistanceMax) * w);
    }
}

}  // namespace vc
