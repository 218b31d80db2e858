#pragma once
// FollowPointCameraMode: what the on-foot, fly and vehicle cameras share: a follow point that trails
// the filtered target (spring or dead zone), its offset in the camera's yaw frame, the collision
// update that eases the distance and the look point, the rotation step with its pitch limits, the
// look point pulled toward the head, and the placement of the camera behind the look point.
#include "camera/modes/camera_mode.h"
#include "camera/input/position_filter.h"
#include "engine/prelude.h"

namespace vc {

class FollowPointCameraMode : public CameraMode {
public:
    // Selects the mode's default tuning and holds the view behind the target for a second.
    void OnActivate() override;
    void Reset() override;

    // Offset of the follow point in the camera's yaw frame ("TargetOffset"; zero when absent).
    Vector3 GetOffsetPos() const;

    bool LerpFromLastPos = true;
    bool dbgRing = false;
    bool rotationInput = false;
    float rotationInputTimeout = 0.0f;
    float rotX = 0.0f;
    float rotY = 0.0f;
    float collisionDistance = 0.0f;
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

protected:
    // The target's position; the follow point while there is no target.
    Vector3 TargetPosition() const;
    // The target's forward; world forward while there is no target.
    Vector3 TargetForward() const;
    // The zone's squared size is not above the smallest positive float.
    static bool DeadZoneIsZero(Vector2 zone);

    // The initialisation once the table is known: the follow record starts on the target, the
    // debug ring is made (when asked for), the target filter restarts and the turn-back countdown is
    // cleared.
    void InitFollowPoint();
    // The dead-zone rule toward the filter average; false (nothing done) when the zone is zero.
    bool UpdateDeadZone();
    // The physics step's follow point: the dead-zone rule, or a spring toward the filter average.
    void UpdateFollowPoint();
    // Asks the collision for 'distance', caps the look-point fraction by the free share of it and
    // eases the camera distance and the fraction toward what it found.
    void UpdateCollision(float distance);
    // The new input counts as rotation when non-zero; then the angles start from the camera's actual
    // forward, take x and y times the rotation speeds, and the pitch is set to a limit it crosses.
    void RotateCamera(float x, float y);
    // Counts the hold down; while it lasts, the view faces the target's way at 'pitch' (radians).
    void UpdateHeldView(float pitch);
    // The look point slides from the offset follow point to the head as the collision pulls it in.
    void UpdateLookPoint();
    // Faces the camera along 'dir' and stands it targetDistance back from the look point.
    void PlaceCamera(Vector3 dir);

private:
    void UpdateDebugRing(Vector2 zone);
};

}  // namespace vc
