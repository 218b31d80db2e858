#pragma once
// Component: a part attached to one game object (Transform, GameBehaviour, later colliders and
// renderers). Behaviour adds the enabled flag. The GetComponent family here forwards to the game
// object and is defined in game_object.h.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const { return *transform_; }

    // A component shares its game object's name and tag.
    const std::string& name() const override;
    void set_name(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    using Copier = Component* (*)(const Component&);

    // Bits a subsystem gives its own component types (engine/ui: ui_kind.h), so the walks it runs
    // every frame tell them apart without a cast. 0 for every other type.
    std::uint16_t kindBits() const { return kindBits_; }

protected:
    Component() = default;
    // The copy is not attached anywhere until Instantiate attaches it.
    Component(const Component& other) : Object(other), copier_(other.copier_), kindBits_(other.kindBits_) {}
    // Called by the constructors of a type that has kind bits.
    void AddKindBits(std::uint16_t bits) { kindBits_ = static_cast<std::uint16_t>(kindBits_ | bits); }

private:
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;
    Copier copier_ = nullptr;
    std::uint16_t kindBits_ = 0;
    bool isBehaviour_ = false;

    friend class GameObject;
    friend class Runtime;
    friend struct RuntimeAccess;
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    // Enabling a GameBehaviour on an active object calls OnEnable (and Start before its next Update);
    // disabling calls OnDisable. Routines and delayed calls go on either way.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

private:
    bool enabled_ = true;
    friend class Runtime;
    friend struct RuntimeAccess;
};

}  // namespace engine
