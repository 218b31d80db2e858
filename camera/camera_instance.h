#pragma once
// CameraInstance: the camera root "GameCamera" and the on-demand singletons made under it (the input
// record "CameraInput", the occluder fader "TransparencyManager").
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/prelude.h"

namespace vc {

class CameraInstance {
public:
    static constexpr const char* RootName = "GameCamera";

    // The cached root while alive, else the scene object "GameCamera", else a new one.
    static GameObject* GetCameraRoot();

    // The first active T on the root or below it; else a new child `name` of the root holding a new T.
    template <class T>
    static T* CreateInstance(std::string_view name) {
        GameObject* root = GetCameraRoot();
        if (T* found = root->GetComponentInChildren<T>(false)) return found;
        GameObject* host = GameObject::Create(std::string(name), root);
        return host->AddComponent<T>();
    }

private:
    static inline Ref<GameObject> cameraRoot;
};

}  // namespace vc
