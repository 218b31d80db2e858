#pragma once
// NodEffect: the shared swing of one camera angle (size × sin(timeout × Speed)) with the camera held
// where it was when the swing began, behind Yes (pitch) and No (local yaw).
#include "camera/effects/camera_effect.h"

namespace vc {

class NodEffect : public CameraEffect {
public:
    float Angle = 1.0f;
    float Speed = 10.0f;
    Vector3 diff{};
    float size = 0.0f;
    Vector3 origPos{};
    Vector3 currPos{};

protected:
    void OnPlay() override;
    void OnUpdate() override;
    // Puts this frame's swing angle (degrees) on the camera.
    virtual void ApplySwing(float angle) = 0;
};

}  // namespace vc
