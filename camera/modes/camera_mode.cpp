/*
 * Supplies the groundwork that camera modes build on. Init links a mode to the camera, input,
 * collision and target; GameUpdate then handles the developer keys and advances the config each
 * frame. The config itself comes from the derived mode, as DeadCameraMode does after calling the
 * base Init, and without one the config steps are skipped. The remaining helpers switch
 * projection, find the head position and ease the camera distance.
 */
#include "camera/modes/camera_mode.h"

#include <algorithm>

#include "camera/collision/camera_collision.h"
#include "camera/camera_manager.h"
#include "camera/config/config.h"
#include "camera/input/input_manager.h"
#include "camera/interpolation.h"
#include "engine/input/input_devices.h"

namespace vc {

void CameraMode::Init() {
    OrlenCamera = CameraManager::DrivenCamera();
    InputManager = ::vc::InputManager::Instance();
    if (Target.get() == nullptr) {
        // A target fetched here is not measured: cameraTarget and targetDistance are filled only
        // when Target was set before Init.
        if (CameraManager* manager = CameraManager::Instance()) Target = manager->CameraTarget;
    } else {
        cameraTarget = Target->position();
        if (Camera* cam = OrlenCamera.get()) {
            targetDistance = Vector3::Distance(cam->transform().position(), cameraTarget);
        }
    }
    collision = CameraCollision::Instance();
}

void CameraMode::SetCameraTarget(Transform* target) { Target = target; }

void CameraMode::SetCameraConfigMode(std::string_view modeName) {
    // An unknown name leaves the config where it was.
    if (Config* cfg = config.get()) cfg->SetCameraMode(modeName);
}

void CameraMode::GameUpdate() {
    // Developer keys (off unless --dev-keys): O flips the projection, Tab the live tuning window.
    if (InputDevices::GetDeveloperKeyDown(KeyCode::O)) EnableOrthoCamera(!IsOrthoCamera());
    if (InputDevices::GetDeveloperKeyDown(KeyCode::Tab)) EnableLiveGUI = !EnableLiveGUI;
    Config* cfg = config.get();
    if (cfg == nullptr) return;
    cfg->enableLiveGUI = EnableLiveGUI;
    // Qualified: the blend step only, never a table's own per-frame override.
    cfg->Config::Update();
    // Applied every frame after the key check, so a config that defines this entry overrides the O
    // key.
    if (cfg->IsBool("Orthographic")) EnableOrthoCamera(cfg->GetBool("Orthographic"));
}

Config* CameraMode::Configuration() const { return config.get(); }

void CameraMode::EnableOrthoCamera(bool ortho) {
    Camera* cam = OrlenCamera.get();
    // Leaving early when nothing changes means the size below is computed only at the moment of
    // switching, even though GameUpdate may call this every frame.
    if (cam == nullptr || cam->orthographic == ortho) return;
    if (ortho) {
        // Scales the flat view with the current distance: a camera 10 units from the target gets
        // size 5.
        cam->orthographicSize = 0.5f * Vector3::Distance(cam->transform().position(), cameraTarget);
    }
    cam->orthographic = ortho;
}

bool CameraMode::IsOrthoCamera() const {
    const Camera* cam = OrlenCamera.get();
    return cam != nullptr && cam->orthographic;
}

Vector3 CameraMode::GetTargetHeadPos() const {
    const Transform* target = Target.get();
    Vector3 base = target != nullptr ? target->position() : cameraTarget;
    const CameraCollision* coll = collision.get();
    // A held crouch replaces this height outright instead of lowering it, and does so even without
    // a collision object.
    float height = coll != nullptr ? coll->GetHeadOffset() : 0.0f;
    const ::vc::InputManager* input = InputManager.get();
    // A crouching player's head sits lower.
    if (input != nullptr && input->GetInput<bool>(InputType::Crouch, false)) height = 1.2f;
    return base + Vector3::up() * height;
}

float CameraMode::EaseDistance(float current, float freeDistance, float wanted, const CameraCollision& coll) {
    // The speed is used directly as the blend fraction of one call, with no time step applied
    // here.
    const float k = freeDistance < current ? coll.GetClipSpeed() : coll.GetReturnSpeed();
    const float eased = Interpolation::Lerp(current, freeDistance, k);
    // With current 5, free 2, wanted 6 and a clip speed of 0.5, easing gives 3.5 and the cap pulls
    // it to 2 at once. With the view clear, current 2, free 6 and a return speed of 0.1 give 2.4,
    // so moving out stays gradual.
    return freeDistance < wanted ? std::min(eased, freeDistance) : eased;
}

}  // namespace vc
