#pragma once
// ExtensionMethods: small helpers on transforms, layer masks and components.
#include <cstdint>

#include "engine/prelude.h"

namespace vc {

class ExtensionMethods {
public:
    // Removes every child: each is detached and its object destroyed at the end of the frame.
    static void DestroyChildrens(Transform& transform);

    // Whether bit 'layer' of the mask is set; false for a layer outside 0..31.
    static constexpr bool LayerInMask(std::uint32_t mask, int layer) {
        return layer >= 0 && layer < 32 && (mask & (std::uint32_t{1} << layer)) != 0;
    }

    // The object's component of type T; null for a null object or when it has none.
    template <class T>
    static T* MyGetComponent(const GameObject* object) {
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
};

}  // namespace vc
