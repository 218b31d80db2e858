// Instantiate: copies a tree with slots reserved up front, so Refs copied inside it can be pointed
// at copies that do not exist yet.
#include "engine/core/instantiate.h"

#include "engine/core/log.h"
#include "engine/core/runtime_impl.h"

namespace engine {

namespace {
// Lists each object before its children: A with children B and D, where B holds C, gives A, B, C,
// D. CopyObjects relies on this order to find a parent's copy, and PlaceCopy on the root being
// first.
void CollectTree(GameObject* g, std::vector<GameObject*>& out) {
    out.push_back(g);
    for (Transform* child : g->transform().children()) CollectTree(child->gameObject(), out);
}
}  // namespace

Object* detail::InstantiateObject(Object* original, Transform* parent, const Vector3* position, const Quaternion* rotation) {
    return RuntimeAccess::Instantiate(original, parent, position, rotation);
}

Object* RuntimeAccess::Instantiate(Object* original, Transform* parent, const Vector3* position, const Quaternion* rotation) {
    RuntimeImpl& rt = Rt();
    if (original == nullptr || !IsAlive(original)) {
        Log::Error("Instantiate: the object to copy is null or destroyed");
        return nullptr;
    }
    // Given a component, the whole tree of its object is copied, and the matching component of the
    // copy is looked up at the end.
    Component* sourceComponent = dynamic_cast<Component*>(original);
    GameObject* sourceRoot = sourceComponent != nullptr ? sourceComponent->gameObject() : dynamic_cast<GameObject*>(original);
    if (sourceRoot == nullptr) {
        Log::Error("Instantiate: only game objects and their components can be copied");
        return nullptr;
    }
    if (parent != nullptr && parent->gameObject_->destroying_) {
        Log::Error("Instantiate: the parent is being destroyed; the copy is made without one");
        parent = nullptr;
    }

    std::vector<GameObject*> sources;
    // The list is complete before the copy is linked anywhere, so copying an object under one of
    // its own children does not make the copy part of its own source.
    CollectTree(sourceRoot, sources);
    detail::RemapTable table;
    ReserveCopySlots(sources, table);
    const int sceneHandle = parent != nullptr ? parent->gameObject()->sceneHandle_ : rt.creationScene;
    // A component's copy constructor takes only its source, so the remap table reaches it through
    // this global.
    detail::g_remap = &table;
    const std::vector<GameObject*> copies = CopyObjects(sources, sourceRoot, sceneHandle);
    // Cleared before PlaceCopy, because waking the copy runs component code, and Refs copied there
    // must not be redirected.
    detail::g_remap = nullptr;
    ReleaseUnusedSlots(table);
    GameObject* made = PlaceCopy(rt, copies, sourceRoot, parent, position, rotation);

    // Null when an Awake or OnEnable of the copy destroyed it at once.
    if (sourceComponent == nullptr) return made;
    auto it = table.bySlot.find(sourceComponent->slot_);
    if (it == table.bySlot.end()) return nullptr;
    const detail::ObjectSlot& slot = detail::CurrentState().objects.slots[it->second.index];
    // The component's copy may be gone by now and its slot in use by another object. Comparing
    // with the generation noted at reservation prevents returning that stranger.
    return slot.generation == it->second.generation ? slot.ptr : nullptr;
}

// A slot for every object of the copy, so Refs copied before their target can already point at it.
void RuntimeAccess::ReserveCopySlots(const std::vector<GameObject*>& sources, detail::RemapTable& table) {
    detail::ObjectTable& objects = detail::CurrentState().objects;
    auto reserve = [&](const Object* o) {
        const std::uint32_t index = objects.Alloc(nullptr);
        // Keyed by the source's slot: a source in slot 5, generation 2, given slot 9, generation
        // 1, is stored as bySlot[5] = {2, 9, 1}.
        table.bySlot[o->slot_] = {o->generation_, index, objects.slots[index].generation};
    };
    for (GameObject* g : sources) {
        reserve(g);
        // The Transform is a member and not in components_, so it needs its own reservation.
        reserve(&g->transform_);
        for (Component* c : g->components_) reserve(c);
    }
}

// The objects and their components, parents before children (the order of 'sources').
std::vector<GameObject*> RuntimeAccess::CopyObjects(const std::vector<GameObject*>& sources,
                                                    const GameObject* sourceRoot, int sceneHandle) {
    std::vector<GameObject*> copies;
    copies.reserve(sources.size());
    std::unordered_map<const GameObject*, GameObject*> copyOf;
    for (GameObject* src : sources) {
        auto* copy = new GameObject(*src, sceneHandle);
        copies.push_back(copy);
        copyOf[src] = copy;
        for (Component* c : src->components_) {
            // AddComponent sets copier_ only for copy-constructible types. A skipped component
            // leaves its reserved slot empty, which is how ReleaseUnusedSlots recognises it.
            if (c->copier_ == nullptr) {
                Log::Error(std::string("Instantiate: a component of ") + src->name() + " cannot be copied; the copy goes without it");
                continue;
            }
            Component* cc = c->copier_(*c);
            // The fields are set directly instead of through Attach, so no Awake runs while the
            // tree is only partly built.
            cc->gameObject_ = copy;
            cc->transform_ = &copy->transform_;
            cc->isBehaviour_ = c->isBehaviour_;
            copy->components_.push_back(cc);
        }
        // The root is linked later by PlaceCopy. Its source parent lies outside the copied tree,
        // so the lookup in copyOf would yield null.
        if (src != sourceRoot) {
            GameObject* copyParent = copyOf[src->transform_.parent_->gameObject_];
            copy->transform_.parent_ = &copyParent->transform_;
            copyParent->transform_.children_.push_back(&copy->transform_);
        }
    }
    return copies;
}

// Slots reserved for components that could not be copied go back.
void RuntimeAccess::ReleaseUnusedSlots(const detail::RemapTable& table) {
    detail::ObjectTable& objects = detail::CurrentState().objects;
    for (const auto& [from, target] : table.bySlot) {
        (void)from;
        if (objects.slots[target.index].ptr == nullptr) objects.Free(target.index);
    }
}

// Names the copy, puts it under its parent and in place, and wakes it; null when waking destroyed it.
GameObject* RuntimeAccess::PlaceCopy(RuntimeImpl& rt, const std::vector<GameObject*>& copies,
                                     const GameObject* sourceRoot, Transform* parent, const Vector3* position,
                                     const Quaternion* rotation) {
    GameObject* root = copies.front();
    root->set_name(sourceRoot->name() + "(Clone)");
    if (parent != nullptr) {
        // The parent is linked before the pose is set, so that world values are converted against
        // it: under an unrotated, unscaled parent at (10, 0, 0), position (12, 0, 0) becomes local
        // (2, 0, 0).
        root->transform_.parent_ = parent;
        parent->children_.push_back(&root->transform_);
        parent->NoteChangeIfWatched();
    }
    if (position != nullptr) root->transform_.SetPosition(*position);
    if (rotation != nullptr) root->transform_.SetRotation(*rotation);
    // Every copy is listed and has its flags before any is woken, so an Awake that searches the
    // scene can find the whole tree.
    for (GameObject* g : copies) AddToList(rt, g);
    SetHierarchyFlags(root, parent == nullptr || parent->gameObject_->hierarchyActive_);
    // Waking may destroy the root, so it is held through a Ref, which then gives null where a
    // plain pointer would dangle.
    const Ref<GameObject> made(root);
    if (Running(root)) ActivateTree(rt, root);
    return made.get();
}

}  // namespace engine
