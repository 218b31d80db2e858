#pragma once
// ThirdPersonCameraModeBIG: the orbiting camera that follows the player on foot (kind ThirdPersonBig):
// rotate input turns yaw and pitch, the yaw swings behind a moving player, the pitch returns home,
// the view swings back behind the player after a while without rotation, the follow point is
// spring-smoothed with an optional dead zone, the collision pulls the camera in front of occluders,
// and an aim press briefly steers the view toward the auto-aim target. Tuned by ThirdPersonConfigBIG
// on the same object.
#include "camera/modes/follow_point_camera_mode.h"
#include "engine/prelude.h"

namespace vc {

class ThirdPersonCameraModeBIG : public FollowPointCameraMode {
public:
    Modes::Type Type() const override { return Modes::Type::ThirdPersonBig; }
    void Init() override;
    void OnActivate() override;
    void GameUpdate() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    float AutoResetTimeout = 1.0f;
    float AutoResetSpeed = 1.0f;
    bool AutoReset = true;
    bool hasRotated = false;
    float targetVelocity = 0.0f;
    float AutoAimSensitivity = 1.0f;
    float AutoAimDuration = 0.2f;
    float currentAutoAimDuration = 0.0f;
    bool currentAutoAimPerformed = false;

private:
    void UpdateFollow();
    void UpdateYRotation();
    void UpdateDir();
    void UpdateAutoReset(Vector3& dir);
    void UpdateAutoAim();
};

}  // namespace vc
