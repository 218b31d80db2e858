#pragma once
// Yes: a nod of the camera (a pitch swing) with the camera held where it was when the nod began.
#include "camera/camera_effect.h"

namespace vc {

class Yes : public CameraEffect {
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
