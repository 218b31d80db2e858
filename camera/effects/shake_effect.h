#pragma once
// ShakeEffect: the shared rotation shake (smooth noise on all three world angles, scaled by the fade)
// behind Earthquake and SprintShake.
#include "camera/effects/camera_effect.h"

namespace vc {

class ShakeEffect : public CameraEffect {
public:
    float Size = 1.0f;
    float Speed = 10.0f;
    // The offset applied last frame.
    Vector3 diff{};
    // The amplitude of this frame.
    float size = 0.0f;

protected:
    void OnPlay() override;
    void OnUpdate() override;
};

}  // namespace vc
