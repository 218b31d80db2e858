#include "camera/modes/vehicle_camera_mode.h"

#include "camera/config/car_config.h"
#include "camera/math.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"

namespace vc {

void VehicleCameraMode::Init() {
    CameraMode::Init();
    if (LerpFromLastPos) targetPos = TargetPosition();
    if (Camera* cam = OrlenCamera.get()) cam->transform().LookAt(cameraTarget);
    CarConfig* table = GetComponent<CarConfig>();
    config = table;
    if (table == nullptr) Log::Error("VehicleCameraMode: no CarConfig on \"" + gameObject()->name() + "\"");
    InitFollow();
}

float VehicleCameraMode::HeldPitch() const { return -config->GetFloat("DefaultYRotation") * Mathf::Deg2Rad; }

void VehicleCameraMode::FixedStepUpdate() {
    if (!config || !Target) return;
    const Vector3 pos = TargetPosition();
    targetFilter.AddSample(pos);
    UpdateCollision();
    const float dt = Time::deltaTime();
    if (dt > 0.0f) {
        targetVelocity = (pos - lastTargetPos) / dt;
        velocityFilter.AddSample(targetVelocity);
    }
    if (!UpdateDeadZone()) {
        targetPos = Math::SmoothDamp(lastTargetPos, pos, springVelocity, config->GetFloat("Spring"),
                                     Mathf::Infinity, dt);
        lastTargetPos = targetPos;
    } else {
        // The follow point trails the target by the zone's edge here, so the next step measures the
        // target's own travel: a per-step velocity, as in the spring branch.
        lastTargetPos = pos;
    }
}

}  // namespace vc
