/*
 * Bounces the camera vertically: Init makes a fresh spring, OnPlay loads its tuning and OnUpdate
 * steps it once per frame.
 */
#include "camera/effects/stomp.h"

#include "engine/core/time.h"

namespace vc {

void Stomp::Init() {
    CameraEffect::Init();
    spring = Spring();
}

void Stomp::OnPlay() {
    SetupSpring(spring);
}

void Stomp::OnUpdate() {
    const float d = spring.Calculate(Time::deltaTime());
    MoveCamera(Vector3::up() * d * SpringWeight());
}

}  // namespace vc
