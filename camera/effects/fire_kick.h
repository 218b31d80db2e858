#pragma once
// FireKick: the quick upward tip of the view when the player fires, easing back down over the length.
#include "camera/effects/camera_effect.h"

namespace vc {

class FireKick : public CameraEffect {
public:
    float KickTime = 0.0f;
    // The kick's angle in degrees; set before Play.
    float KickAngle = 0.0f;
    Vector3 diff{};
    float kickTimeout = 0.0f;

protected:
    void OnPlay() override;
    void OnUpdate() override;

private:
    bool warned_ = false;
};

}  // namespace vc
