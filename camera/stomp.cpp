/*
 * Bounces the camera along world up by a weighted spring displacement; OnPlay sets the spring up
 * again.
 */
#include "camera/stomp.h"

namespace vc {

void Stomp::Init() {
    CameraEffect::Init();
    spring = Spring();
}

void Stomp::OnPlay() {
    spring.Setup(Mass, Distance, Strength, Damping);
}

void Stomp::OnUpdate() {
    // The spring advances even without a camera.
    const float d = spring.Calculate(Time::deltaTime());
    const float w = SpringWeight(d);
    if (Camera* cam = camera()) {
        Transform& t = cam->transform();
        t.SetPosition(t.position() + Vector3::up() * d * w);
    }
}

}  // namespace vc
