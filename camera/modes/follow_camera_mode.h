#pragma once
// FollowCameraMode: the shared design of the camera modes that chase a fast mover (flying, driving):
// a spring-smoothed follow point, right-stick orbit, pull-back with speed, collision with rollback,
// and the automatic turn toward the direction of travel when the stick is left alone.
#include "camera/modes/follow_point_camera_mode.h"
#include "camera/modes/modes.h"
#include "camera/input/position_filter.h"
#include "engine/prelude.h"

namespace vc {

class FollowCameraMode : public FollowPointCameraMode {
public:
    void OnActivate() override;
    void PostUpdate() override;

    Vector3 targetVelocity;
    float rollbackDistance = 0.0f;
    PositionFilter velocityFilter{10, 1.0f};
    bool autoCameraVelocityTurn = false;
    float autoRotSpeed = 0.0f;

protected:
    // The initialisation after the table is known (steps from the follow point on).
    void InitFollow();
    // The pitch (radians, positive up) the view is held at after activation and turned back to.
    virtual float HeldPitch() const = 0;
    virtual float GoalPitch() const = 0;
    // Called at the end of the late update, after the camera is placed.
    virtual void AfterPlacement() {}

    // The elevation of the filtered velocity, level for a (near) zero velocity.
    float VelocityPitch() const;
    bool DeadZoneIsZero() const;
    // Distance + rollback: what the collision is asked for.
    float WantedDistance() const;
    // The collision update with the rollback added to the wanted distance.
    void UpdateCollision() { FollowPointCameraMode::UpdateCollision(WantedDistance()); }

    // The right stick read straight from the controls, as rotation input.
    void RotateCamera();
    void UpdateAutoReset();
    void UpdateDir();
};

}  // namespace vc
