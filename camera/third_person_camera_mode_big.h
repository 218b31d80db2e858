#pragma once
// ThirdPersonCameraModeBIG: the orbiting camera that follows the player on foot (kind ThirdPersonBig):
// rotate input turns yaw and pitch, the yaw swings behind a moving player, the pitch returns home,
// the view swings back behind the player after a while without rotation, the follow point is
// spring-smoothed with an optional dead zone, the collision pulls the camera in front of occluders,
// and an aim press briefly steers the view toward the auto-aim target. Tuned by ThirdPersonConfigBIG
// on the same object.
#include "camera/camera_mode.h"
#include "camera/position_filter.h"
#include "engine/prelude.h"

namespace vc {

class ThirdPersonCameraModeBIG : public CameraMode {
public:
    Modes::Type Type() const override { return Modes::Type::ThirdPersonBig; }
    void Init() override;
    void OnActivate() override;
    void Reset() override;
    void GameUpdate() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    float AutoResetTimeout = 1.0f;
    float AutoResetSpeed = 1.0f;
    bool AutoReset = true;
    bool LerpFromLastPos = true;
    bool dbgRing = false;
    bool rotationInput = false;
    float rotationInputTimeout = 0.0f;
    bool hasRotated = false;
    float rotX = 0.0f;
    float rotY = 0.0f;
    float targetVelocity = 0.0f;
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
    float AutoAimSensitivity = 1.0f;
    float AutoAimDuration = 0.2f;
    float currentAutoAimDuration = 0.0f;
    bool currentAutoAimPerformed = false;

    // Offset of the follow point in the camera's yaw frame ("TargetOffset").
    Vector3 GetOffsetPos() const;

private:
    Vector3 TargetPosition() const;
    Vector3 TargetForward() const;
    // The zone's squared size is not above the smallest positive float.
    bool DeadZoneIsZero(Vector2 zone) const;
    void UpdateDeadZone(Vector2 zone);
    void UpdateDebugRing(Vector2 zone);
    void UpdateCollision();
    void RotateCamera(float x, float y);
    void UpdateFollow();
    void UpdateYRotation();
    void UpdateDir();
    void UpdateAutoReset(Vector3& dir);
    void UpdateAutoAim();
};

}  // namespace vc
