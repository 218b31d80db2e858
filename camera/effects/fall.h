#pragma once
// Fall: the dip of the camera when the player lands hard; deeper for a faster impact, at most 2 m.
#include "camera/effects/spring_effect.h"

namespace vc {

class Fall : public SpringEffect {
public:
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
