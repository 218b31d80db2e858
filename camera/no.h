#pragma once
// No: a head shake of the camera (a swing of its local yaw) with the camera held in place.
#include "camera/camera_effect.h"

namespace vc {

class No : public CameraEffect {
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
};

}  // namespace vc
