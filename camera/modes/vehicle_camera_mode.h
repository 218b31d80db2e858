#pragma once
// VehicleCameraMode: the camera that follows the vehicle being driven (kind ThirdPersonVehicle), with
// the CarConfig table on its own object; velocities are measured in the physics step.
#include "camera/modes/follow_camera_mode.h"

namespace vc {

class VehicleCameraMode : public FollowCameraMode {
public:
    Modes::Type Type() const override { return Modes::Type::ThirdPersonVehicle; }
    void Init() override;
    void FixedStepUpdate() override;

protected:
    float HeldPitch() const override;
    float GoalPitch() const override { return HeldPitch(); }
};

}  // namespace vc
