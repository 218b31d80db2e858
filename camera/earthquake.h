#pragma once
// Earthquake: a rotation shake of the camera on all three angles.
#include "camera/camera_effect.h"

namespace vc {

class Earthquake : public CameraEffect {
public:
    float Size = 1.0f;
    float Speed = 10.0f;
    Vector3 diff{};
    float size = 0.0f;

protected:
    void OnPlay() override;
    void OnUpdate() override;
};

}  // namespace vc
