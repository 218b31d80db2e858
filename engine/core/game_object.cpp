// GameObject: creation, searches, activation and messages.
#include "engine/core/game_object.h"

#include "engine/core/log.h"
#include "engine/core/runtime_impl.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {
    static_cast<Component&>(transform_).gameObject_ = this;
    static_cast<Component&>(transform_).transform_ = &transform_;
}

// Components, the hierarchy flag and the list position are not taken from the source and start at
// their defaults. CopyObjects fills in the components, and PlaceCopy lists the object and sets its
// flags.
GameObject::GameObject(const GameObject& source, int sceneHandle)
    : Object(source),
      transform_(source.transform_),
      tag_(source.tag_),
      layer_(source.layer_),
      activeSelf_(source.activeSelf_),
      sceneHandle_(sceneHandle) {
    // The transform must name its new owner, since tree walks go from a transform to its object
    // through gameObject_.
    static_cast<Component&>(transform_).gameObject_ = this;
    static_cast<Component&>(transform_).transform_ = &transform_;
}

GameObject::~GameObject() {
    // The object owns its components and deletes them last to first. The Transform is a member, so
    // it still exists while their destructors run.
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) delete *it;
    components_.clear();
}

// A child joins its parent's scene, so creating one under a template makes it part of that
// template.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
    RuntimeImpl& rt = RuntimeAccess::Rt();
    return RuntimeAccess::NewGameObject(std::move(name), parent, parent != nullptr ? parent->sceneHandle_ : rt.creationScene);
}

GameObject* GameObject::CreateTemplate(std::string name) {
    RuntimeAccess::Rt();
    return RuntimeAccess::NewGameObject(std::move(name), nullptr, kTemplateScene);
}

namespace {
bool InScene(const GameObject* g) { return g != nullptr && !g->isTemplate(); }
}  // namespace

// For "/UI/Canvas/Game" the slash sets fromRoot, 'first' is "UI" and 'rest' is "Canvas/Game". An
// empty name finds nothing.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    RuntimeImpl* rt = RuntimeAccess::RtOrNull();
    if (rt == nullptr || nameOrPath.empty()) return nullptr;
    bool fromRoot = false;
    if (nameOrPath.front() == '/') {
        fromRoot = true;
        nameOrPath.remove_prefix(1);
    }
    const std::size_t slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    // Without a slash the npos test is needed: npos + 1 wraps to 0, so "Game" would get itself as
    // 'rest' and be searched for among its own children.
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    for (GameObject* g : rt->objects) {
        if (!InScene(g) || !g->activeInHierarchy() || g->name() != first) continue;
        if (fromRoot && g->transform_.parent_ != nullptr) continue;
        if (rest.empty()) return g;
        // When the rest of the path fails under this object the loop goes on, so a later object
        // with the same first name can still match.
        Transform* t = g->transform_.Find(rest);
        // An active ancestor does not make the target active, so the target is tested on its own.
        if (t != nullptr && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    RuntimeImpl* rt = RuntimeAccess::RtOrNull();
    if (rt == nullptr) return nullptr;
    for (GameObject* g : rt->objects) {
        if (InScene(g) && g->activeInHierarchy() && g->tag_ == tag) return g;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    RuntimeImpl* rt = RuntimeAccess::RtOrNull();
    if (rt == nullptr) return out;
    for (GameObject* g : rt->objects) {
        if (InScene(g) && g->activeInHierarchy() && g->tag_ == tag) out.push_back(g);
    }
    return out;
}

void GameObject::SetActive(bool active) { RuntimeAccess::SetActive(this, active); }

Scene GameObject::scene() const {
    RuntimeImpl* rt = RuntimeAccess::RtOrNull();
    if (rt == nullptr) return {};
    if (sceneHandle_ == kDontDestroyScene) return Scene(kDontDestroyScene, "DontDestroyOnLoad", -1);
    // A handle that matches no scene record falls through to an empty Scene.
    for (const SceneRecord& s : rt->scenes) {
        if (s.handle == sceneHandle_) return Scene(s.handle, s.name, s.buildIndex);
    }
    return {};
}

bool GameObject::Attach(Component* component) {
    return RuntimeAccess::Attach(this, component);
}

void GameObject::SendMessage(std::string_view name) {
    const CallbackScope scope;
    bool handled = false;
    // The size is read again on each pass and entries are reached by index because an operation
    // may add components, and growth of the vector would invalidate iterators.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        // The static_cast below does no check of its own, so only components with this flag may
        // reach it.
        if (!c->isBehaviour_) continue;
        // The |= evaluates its right side even once 'handled' is true, so every component with the
        // operation gets the call.
        handled |= static_cast<GameBehaviour*>(c)->CallInvocable(name);
    }
    if (!handled) Log::Warning("SendMessage " + std::string(name) + " on " + this->name() + " has no receiver");
}

namespace detail {
// The result is a separate list, so callers do not walk the runtime's own one. Templates stay out
// even when includeInactive is true.
std::vector<GameObject*> SceneObjects(bool includeInactive) {
    std::vector<GameObject*> out;
    RuntimeImpl* rt = RuntimeAccess::RtOrNull();
    if (rt == nullptr) return out;
    for (GameObject* g : rt->objects) {
        if (!InScene(g)) continue;
        if (!includeInactive && !g->activeInHierarchy()) continue;
        out.push_back(g);
    }
    return out;
}
}  // namespace detail

}  // namespace engine
