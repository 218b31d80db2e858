/*
 * Matches the current camera mode against the marked object's list; with a filled list but no
 * manager or no current mode the answer is false, so the marker has no effect.
 */
#include "camera/collision/ignore_collision.h"

#include <algorithm>

#include "camera/camera_manager.h"
#include "camera/modes/camera_mode.h"

namespace vc {

bool IgnoreCollision::IsWorkingForCurrentCamera() const {
    if (NeededCameraMods.empty()) return true;
    CameraManager* manager = CameraManager::Instance();
    if (manager == nullptr) return false;
    const CameraMode* mode = manager->GetCurrentCameraMode();
    if (mode == nullptr) return false;
    return std::find(NeededCameraMods.begin(), NeededCameraMods.end(), mode->Type()) != NeededCameraMods.end();
}

}  // namespace vc
