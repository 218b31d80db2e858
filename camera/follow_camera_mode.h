#pragma once
// FollowCameraMode: the shared design of the camera modes that chase a fast mover (flying, driving):
// a spring-smoothed follow point, right-stick orbit, pull-back with speed, collision with rollback,
// and the automatic turn toward the direction of travel when the stick is left alone.
#include <limits>

#include "camera/camera_mode.h"
#include "camera/modes.h"
#include "camera/position_filter.h"
#include "engine/prelude.h"

namespace vc {

class FollowCameraMode : public CameraMode {
public:
    void OnActivate() override;
    void Reset() override;
    void PostUpdate() override;

    bool LerpFromLastPos = true;
    bool dbgRing = false;
    bool rotationInput = false;
    float rotationInputTimeout = 0.0f;
    float rotX = 0.0f;
    float rotY = 0.0f;
    Vector3 targetVelocity;
    float collisionDistance = 0.0f;
    float rollbackDistance = 0.0f;
    float currCollisionTargetDist = 1.0f;
    float collisionTargetDist = 1.0f;
    float collisionTargetVelocity = 0.0f;
    Vector3 targetPos;
    Vector3 lastTargetPos;
    Vector3 springVelocity;
    Ref<GameObject> debugRing;
    float activateTimeout = 0.0f;
    float resetTimeout = 0.0f;
    PositionFilter targetFilter{10, 1.0f};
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

    // The target's position; the follow point while there is no target.
    Vector3 TargetPosition() const;
    // The elevation of the filtered velocity, level for a (near) zero velocity.
    float VelocityPitch() const;
    Vector3 GetOffsetPos() const;
    bool DeadZoneIsZero() const;
    // Distance + rollback: what the collision is asked for.
    float WantedDistance() const;

    void UpdateCollision();
    // The dead-zone rule toward the filter average; false when the zone is zero (nothing done).
    bool UpdateDeadZone();
    void UpdateDebugRing(Vector2 zone);
    void RotateCamera();
    void UpdateAutoReset();
    void UpdateDir();
};

}  // namespace vc
