#pragma once
// FlyCameraMode: the camera that follows the player gliding or flying on the rope (kind Fly), with
// the FlyConfig table on its own object.
#include "camera/modes/follow_camera_mode.h"

namespace vc {

class FlyCameraMode : public FollowCameraMode {
public:
    Modes::Type Type() const override { return Modes::Type::Fly; }
    void Init() override;
    void GameUpdate() override;
    void FixedStepUpdate() override;

protected:
    float HeldPitch() const override { return VelocityPitch(); }
    float GoalPitch() const override { return VelocityPitch(); }
    void AfterPlacement() override { lastTargetPos = targetPos; }
};

}  // namespace vc
