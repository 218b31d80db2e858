#include "camera/effects/fall.h"

#include "engine/core/time.h"

namespace vc {

void Fall::Init() {
    CameraEffect::Init();
    spring = Spring();
    SetupSpring(spring);
}

void Fall::OnPlay() {
    frameCounter = ForceFrames;
    SetupSpring(spring);
}

void Fall::OnUpdate() {
    // The landing pushes the spring for a few frames, one push per frame.
    if (frameCounter > 0) {
        spring.AddForce(Force);
        --frameCounter;
    }
    const float d = spring.Calculate(Time::deltaTime());
    DistanceMax = ImpactVelocity < 0.0f ? 0.0f : 2.0f * Mathf::Min(ImpactVelocity / 10.0f, 1.0f);
    MoveCamera(-Vector3::up() * Mathf::Min(d, DistanceMax) * SpringWeight());
}

}  // namespace vc
