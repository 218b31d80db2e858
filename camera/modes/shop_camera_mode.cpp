/*
 * Glides the camera toward a helper object placed beside the target. Init and each change of
 * target move the helper; the frame update then eases the camera's position and rotation to it,
 * and does nothing until a helper exists.
 */
#include "camera/modes/shop_camera_mode.h"

namespace vc {

void ShopCameraMode::Init() {
    CameraMode::Init();
    PlaceViewpoint();
}

void ShopCameraMode::SetCameraTarget(Transform* target) {
    Target = target;
    PlaceViewpoint();
}

void ShopCameraMode::PlaceViewpoint() {
    Transform* target = Target.get();
    // Nothing on display yet: the viewpoint waits for a target.
    if (target == nullptr) return;
    GameObject* finder = positionFinder.get();
    if (finder == nullptr) {
        finder = GameObject::Create("Position Finder");
        positionFinder = finder;
    }
    Transform& t = finder->transform();
    t.SetParent(target->parent(), false);
    t.SetLocalRotation(target->localRotation());
    const Vector3 local = target->localPosition();
    // x is fixed at -2 in the parent's frame: a target at local (0, 1, 3) gives (-2, 1, 3).
    t.SetLocalPosition(Vector3{-2.0f, local.y, local.z});
    // Aiming comes last, since it depends on the final position.
    t.LookAt(*target);
}

void ShopCameraMode::GameUpdate() {
    const GameObject* finder = positionFinder.get();
    Camera* cam = OrlenCamera.get();
    if (finder == nullptr || cam == nullptr) return;
    // Per-frame factors, not scaled by the frame time.
    const float t = Mathf::Clamp01(CameraSpeed);
    Transform& camTransform = cam->transform();
    const Transform& view = finder->transform();
    camTransform.SetPosition(Vector3::Lerp(camTransform.position(), view.position(), t));
    camTransform.SetRotation(Quaternion::Slerp(camTransform.rotation(), view.rotation(), t));
}

}  // namespace vc
