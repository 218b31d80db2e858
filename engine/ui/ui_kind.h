#pragma once
// The kind bits of the UI's component types (Component::kindBits) and the lookups the UI's walks
// make with them, so layout, drawing and hit tests find a RectTransform, a graphic or a canvas
// group on an object without a cast.
#include <cstdint>

#include "engine/core/game_object.h"

namespace engine::ui_kind {

enum : std::uint16_t {
    kRectTransform = 1u << 0,
    kGraphic = 1u << 1,
    kCanvasGroup = 1u << 2,
    kRectMask = 1u << 3,
    kLayoutGroup = 1u << 4,
    kSelectable = 1u << 5,
    kCanvas = 1u << 6,
};

// The first component on the object with the bit, as the type that owns the bit, or null.
template <class T>
T* First(const GameObject& object, std::uint16_t bit) {
    for (Component* c : object.components()) {
        if ((c->kindBits() & bit) != 0) return static_cast<T*>(c);
    }
    return nullptr;
}

// Calls fn(T&) for every component on the object with the bit, in order.
template <class T, class Fn>
void ForEach(const GameObject& object, std::uint16_t bit, Fn fn) {
    for (Component* c : object.components()) {
        if ((c->kindBits() & bit) != 0) fn(*static_cast<T*>(c));
    }
}

}  // namespace engine::ui_kind
