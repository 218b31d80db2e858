#pragma once
// GameObject: a named node of the scene with a tag, a layer, an active flag, a Transform and its
// components. Created in the active scene (GameObject::Create) or as a template outside every scene
// (CreateTemplate: a prefab that never runs and is copied with Instantiate).
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

namespace detail {
template <class T>
Component* CopyComponent(const Component& source) {
    return new T(static_cast<const T&>(source));
}
}  // namespace detail

class GameObject final : public Object {
public:
    ~GameObject() override;

    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    static GameObject* CreateTemplate(std::string name);

    // Active objects of the loaded scenes only. A path ("UI/Canvas/Game") starts at an object named
    // like its first part and walks down the children.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer) {
        if (layer_ == layer) return;
        layer_ = layer;
        transform_.Changed();  // what mirrors the object (its colliders) looks at it again
    }

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    // Itself and every ancestor active, in a loaded scene (templates never are).
    bool activeInHierarchy() const { return hierarchyActive_ && !isTemplate(); }
    bool isTemplate() const { return sceneHandle_ == kTemplateScene; }
    Scene scene() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
        static_assert(!std::is_same_v<T, Transform>, "every game object already has its Transform");
        T* component = new T(std::forward<A>(args)...);
        if constexpr (std::is_base_of_v<GameBehaviour, T>) {
            static_cast<GameBehaviour*>(component)->callbacks_ = detail::CallbackMaskOf<T>();
        }
        if constexpr (std::is_copy_constructible_v<T>) {
            static_cast<Component*>(component)->copier_ = &detail::CopyComponent<T>;
        }
        // Null when the component's Awake or OnEnable destroyed it (or its object) at once.
        return Attach(component) ? component : nullptr;
    }

    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_base_of_v<T, Transform>) {
            return const_cast<Transform*>(&transform_);
        } else {
            for (Component* c : components_) {
                if (auto* t = dynamic_cast<T*>(c)) return t;
            }
            return nullptr;
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }
    // Itself first, then the children depth first in order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !hierarchyActive_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children_) {
            if (T* t = child->gameObject_->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // Itself first, then up the parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* g = this; g != nullptr;
             g = g->transform_.parent_ != nullptr ? g->transform_.parent_->gameObject_ : nullptr) {
            if (!includeInactive && !g->hierarchyActive_) continue;
            if (T* t = g->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    // Calls the operation of that name on every GameBehaviour that registered one.
    void SendMessage(std::string_view name);

    const std::vector<Component*>& components() const { return components_; }

    static constexpr int kTemplateScene = 0;
    static constexpr int kDontDestroyScene = -1;

private:
    explicit GameObject(std::string name);
    GameObject(const GameObject& source, int sceneHandle);

    bool Attach(Component* component);

    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        if constexpr (std::is_base_of_v<T, Transform>) out.push_back(const_cast<Transform*>(&transform_));
        else {
            for (Component* c : components_) {
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
            }
        }
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !hierarchyActive_) return;
        AppendComponents(out);
        for (Transform* child : transform_.children_) child->gameObject_->CollectInChildren(out, includeInactive);
    }

    Transform transform_;
    std::vector<Component*> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool hierarchyActive_ = true;  // activeSelf of itself and every ancestor
    bool destroying_ = false;
    int sceneHandle_ = kTemplateScene;
    std::int32_t listIndex_ = -1;  // position in the runtime's object list

    friend class Runtime;
    friend struct RuntimeAccess;
    friend class Transform;
};

// --- the component forwards --------------------------------------------------------------------

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

// --- scene-wide searches -----------------------------------------------------------------------

namespace detail {
// The game objects of the loaded scenes, in creation order.
std::vector<GameObject*> SceneObjects(bool includeInactive);
}  // namespace detail

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    for (GameObject* g : detail::SceneObjects(includeInactive)) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return g;
        } else if (T* t = g->GetComponent<T>()) {
            if constexpr (std::is_base_of_v<Behaviour, T>) {
                if (!includeInactive && !static_cast<Behaviour*>(t)->enabled()) continue;
            }
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* g : detail::SceneObjects(includeInactive)) {
        if constexpr (std::is_same_v<T, GameObject>) {
            out.push_back(g);
        } else {
            for (T* t : g->GetComponents<T>()) {
                if constexpr (std::is_base_of_v<Behaviour, T>) {
                    if (!includeInactive && !static_cast<Behaviour*>(t)->enabled()) continue;
                }
                out.push_back(t);
            }
        }
    }
    return out;
}

}  // namespace engine
