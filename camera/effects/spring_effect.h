#pragma once
// SpringEffect: the shared part of the spring-driven effects (Stomp, Fall, ExplosionCFX): the spring's
// tuning, its set-up and the fade weight of its displacement.
#include "camera/effects/camera_effect.h"
#include "camera/effects/spring.h"

namespace vc {

class SpringEffect : public CameraEffect {
public:
    float Mass = 0.0f;
    float Distance = 0.0f;
    float Strength = 0.0f;
    float Damping = 0.0f;

protected:
    // Sets `spring` to this effect's tuning, at rest velocity.
    void SetupSpring(Spring& spring) const { spring.Setup(Mass, Distance, Strength, Damping); }
    // The fade weight of the spring's displacement: 0 to 1 while fading, 1 at full strength. It weighs
    // the displacement, never the displacement times itself, which would snap the camera at each fade
    // boundary and turn a swing below rest into a push above it.
    float SpringWeight() const;
    // Moves the camera by `offset` (nothing without a camera).
    void MoveCamera(Vector3 offset);
};

}  // namespace vc
