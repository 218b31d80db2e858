#include "framework/extension_methods.h"

namespace vc {

void ExtensionMethods::DestroyChildrens(Transform& transform) {
    // Detached first, so the loop ends although the objects live on until the end of the frame.
    while (transform.childCount() > 0) {
        Transform* child = transform.GetChild(0);
        child->SetParent(nullptr);
        Object::Destroy(child->gameObject());
    }
}

}  // namespace vc
