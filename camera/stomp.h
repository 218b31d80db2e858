#pragma once
// Stomp: a spring bounce of the camera along the world up axis.
#include "camera/camera_effect.h"
#include "camera/spring.h"

namespace vc {

class Stomp : public CameraEffect {
public:
    float Mass = 0.0f;
    float Distance = 0.0f;
    float Strength = 0.0f;
    float Damping = 0.0f;
    Spring spring;

    void Init() override;

protected:
    void OnPlay() override;
    void OnUpdate() override;
};

}  // namespace vc
