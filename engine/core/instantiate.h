#pragma once
// Instantiate: deep copy of a game object tree (or of the tree holding a component) through the
// components' copy constructors. Refs that point inside the copied tree are pointed at the copies;
// Events in the copies start empty; the copy's root is named "<name>(Clone)". The copy goes into the
// active scene; when it is active there, its Awake and OnEnable run before Instantiate returns (and
// when they destroy the copy at once, Instantiate returns null).
#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

namespace detail {
// Returns the copy of 'original' (a game object or one of its components) or null.
Object* InstantiateObject(Object* original, Transform* parent, const Vector3* position, const Quaternion* rotation);
}  // namespace detail

// The copy keeps its local pose, now relative to 'parent' (or to the world without one).
template <class T>
T* Instantiate(T* original, Transform* parent = nullptr) {
    static_assert(std::is_base_of_v<Object, T>, "Instantiate copies objects");
    return static_cast<T*>(detail::InstantiateObject(original, parent, nullptr, nullptr));
}

// The copy is placed at the world position and rotation, then put under 'parent'.
template <class T>
T* Instantiate(T* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
    static_assert(std::is_base_of_v<Object, T>, "Instantiate copies objects");
    return static_cast<T*>(detail::InstantiateObject(original, parent, &position, &rotation));
}

}  // namespace engine
