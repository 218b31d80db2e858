/*
 * Looks up or creates the shared camera root, searching by name only when the cached reference is
 * empty.
 */
#include "camera/camera_instance.h"

namespace vc {

GameObject* CameraInstance::GetCameraRoot() {
    if (GameObject* kept = cameraRoot.get()) return kept;
    GameObject* root = GameObject::Find(RootName);
    if (root == nullptr) root = GameObject::Create(RootName);
    cameraRoot = root;
    return root;
}

}  // namespace vc
