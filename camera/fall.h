#pragma once
// Fall: the dip of the camera when the player lands hard; deeper for a faster impact, at most 2 m.
#include "camera/camera_effect.h"
#include "camera/spring.h"

namespace vc {

class Fall : public CameraEffect {
public:
    float Mass = 0.0f;
    float Distance = 0.0f;
    float Strength = 0.0f;
    float Damping = 0.0f;
    float Force = 0.0f;
    int ForceFrames = 0;
    // The landing speed; set before Play.
    float ImpactVelocity = 0.0f;
    Spring spring;
    int frameCounter = 0;
    float DistanceMax = 0.0f;

    void Init() override;

protected:
    void OnPlay() override;
    void OnUpdate() override;
};

}  // namespace vc
