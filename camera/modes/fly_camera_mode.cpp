/*
 * Drives the follow camera for a flying target, split over three updates. The frame update samples
 * the velocity of the follow point, the fixed step samples the target and solves collision before
 * the follow point moves, and the inherited late update places the camera, then stores the follow
 * point for the next velocity sample.
 */
#include "camera/modes/fly_camera_mode.h"

#include "camera/config/fly_config.h"
#include "characters/player_interactions_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"

namespace vc {

void FlyCameraMode::Init() {
    CameraMode::Init();
    if (LerpFromLastPos) {
        if (!Target) {
            if (PlayerInteractionsManager* player = PlayerInteractionsManager::Instance()) Target = player->Player;
        }
        targetPos = TargetPosition();
    }
    if (Camera* cam = OrlenCamera.get()) cam->transform().LookAt(cameraTarget);
    FlyConfig* table = GetComponent<FlyConfig>();
    config = table;
    if (table == nullptr) {
        Log::Error("FlyCameraMode: no FlyConfig on \"" + gameObject()->name() + "\"");
    } else {
        // Re-running the creation hook rebuilds the table and puts it back on "Default" without a blend.
        table->LoadDefault();
    }
    InitFollow();
}

void FlyCameraMode::GameUpdate() {
    CameraMode::GameUpdate();
    if (!config) return;
    if (config->GetFloat("Spring") <= 0.0f && DeadZoneIsZero()) targetPos = TargetPosition();
    const float dt = Time::deltaTime();
    // A zero frame time would divide by zero and feed the filter a bad sample, so the last
    // velocity stands.
    if (dt > 0.0f) {
        targetVelocity = (targetPos - lastTargetPos) / dt;
        velocityFilter.AddSample(targetVelocity);
    }
}

void FlyCameraMode::FixedStepUpdate() {
    if (!config || !Target) return;
    targetFilter.AddSample(TargetPosition());
    UpdateCollision();
    UpdateFollowPoint();
}

}  // namespace vc
