#include "camera/modes/dead_camera_mode.h"

#include <cmath>

#include "camera/collision/camera_collision.h"
#include "camera/config/dead_config.h"
#include "camera/math.h"
#include "engine/core/time.h"

namespace vc {

void DeadCameraMode::Init() {
    CameraMode::Init();
    if (Camera* cam = OrlenCamera.get()) cam->transform().LookAt(cameraTarget);
    config = GetComponent<DeadConfig>();
}

void DeadCameraMode::OnActivate() {
    // Without collision this distance is kept for the whole time the mode is current.
    if (Camera* cam = OrlenCamera.get()) targetDistance = Vector3::Distance(cam->transform().position(), cameraTarget);
}

void DeadCameraMode::PostUpdate() {
    Camera* cam = OrlenCamera.get();
    Config* cfg = config.get();
    if (cam == nullptr || cfg == nullptr) return;
    Transform& camTransform = cam->transform();

    cam->fieldOfView = cfg->GetFloat("FOV");

    Math::ToSpherical(camTransform.forward(), rotX, rotY);
    angle = cfg->GetFloat("RotationSpeed") * Time::deltaTime();
    rotX += angle;
    rotY = -cfg->GetFloat("Angle") * Mathf::Deg2Rad;

    if (cfg->GetBool("Collision")) {
        if (CameraCollision* coll = collision.get()) {
            float lookFraction = 0.0f;
            float freeDistance = 0.0f;
            const float wanted = cfg->GetFloat("Distance");
            coll->ProcessCollision(cameraTarget, GetTargetHeadPos(), camTransform.forward(), wanted, lookFraction,
                                   freeDistance);
            targetDistance = EaseDistance(targetDistance, freeDistance, wanted, *coll);
        }
    }

    Vector3 forward;
    Math::ToCartesian(rotX, rotY, forward);
    camTransform.SetRotation(Quaternion::LookRotation(forward));
    const Vector3 offset = cfg->GetVector3("TargetOffset");
    // The offset is in the camera's yaw frame: z along the flat forward, x along the flat right.
    const Vector3 flatForward{std::sin(rotX), 0.0f, std::cos(rotX)};
    const Vector3 flatRight{std::cos(rotX), 0.0f, -std::sin(rotX)};
    // A target gone (a pooled body) leaves the look point where it was.
    if (const Transform* target = Target.get()) {
        cameraTarget = target->position() + flatRight * offset.x + Vector3::up() * offset.y + flatForward * offset.z;
    }
    camTransform.SetPosition(cameraTarget - forward * targetDistance);
}

}  // namespace vc
