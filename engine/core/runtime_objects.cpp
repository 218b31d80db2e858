// RuntimeAccess: objects, their components' lifecycle (Awake, OnEnable, OnDisable), activation and
// the hierarchy.
#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/runtime_impl.h"

namespace engine {

// ---- objects --------------------------------------------------------------------------------------

void RuntimeAccess::AddToList(RuntimeImpl& rt, GameObject* g) {
    g->listIndex_ = static_cast<std::int32_t>(rt.objects.size());
    rt.objects.push_back(g);
}

// Leaves a null hole instead of erasing, so the listIndex_ of the other objects stays right and a
// loop by index does not skip anyone. CompactObjects closes the holes later. The slot is compared
// with g first: after one removal the index is -1, so a second call changes nothing and counts no
// second hole.
void RuntimeAccess::RemoveFromList(RuntimeImpl& rt, GameObject* g) {
    if (g->listIndex_ >= 0 && g->listIndex_ < static_cast<std::int32_t>(rt.objects.size()) &&
        rt.objects[static_cast<std::size_t>(g->listIndex_)] == g) {
        rt.objects[static_cast<std::size_t>(g->listIndex_)] = nullptr;
        ++rt.objectHoles;
    }
    g->listIndex_ = -1;
}

// Slides the remaining objects down in their old order and rewrites each listIndex_. The write
// position never passes the read position, so the list can be rewritten while it is read. Example:
// [A, null, B] becomes [A, B], and B's index goes from 2 to 1. Objects change slots here, so no
// loop by index may be under way.
void RuntimeAccess::CompactObjects(RuntimeImpl& rt) {
    if (rt.objectHoles == 0) return;
    std::size_t w = 0;
    for (GameObject* g : rt.objects) {
        if (g == nullptr) continue;
        g->listIndex_ = static_cast<std::int32_t>(w);
        rt.objects[w++] = g;
    }
    rt.objects.resize(w);
    rt.objectHoles = 0;
}

GameObject* RuntimeAccess::NewGameObject(std::string name, GameObject* parent, int sceneHandle) {
    RuntimeImpl& rt = Rt();
    if (parent != nullptr && parent->destroying_) {
        Log::Error("GameObject::Create: the parent of " + name +
                   " is being destroyed; it is made without one");
        parent = nullptr;
        // Without its parent the object goes to the scene now being filled, but a template stays a
        // template.
        if (sceneHandle != GameObject::kTemplateScene) sceneHandle = rt.creationScene;
    }
    auto* g = new GameObject(std::move(name));
    g->sceneHandle_ = sceneHandle;
    AddToList(rt, g);
    if (parent != nullptr) {
        g->transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&g->transform_);
        parent->transform_.NoteChangeIfWatched();
        g->hierarchyActive_ = parent->hierarchyActive_;
    }
    return g;
}

// Covers the whole subtree, so an object and its descendants share one scene handle after a move.
void RuntimeAccess::SetSceneHandle(GameObject* g, int handle) {
    g->sceneHandle_ = handle;
    for (Transform* child : g->transform_.children_) SetSceneHandle(child->gameObject_, handle);
}

// An object is active in the hierarchy only if it and all its ancestors are switched on. Under an
// inactive parent a child gets false even though its own activeSelf_ stays true. Only flags change
// here; the callers run the callbacks afterwards.
void RuntimeAccess::SetHierarchyFlags(GameObject* g, bool parentActive) {
    g->hierarchyActive_ = parentActive && g->activeSelf_;
    for (Transform* child : g->transform_.children_)
        SetHierarchyFlags(child->gameObject_, g->hierarchyActive_);
}

// ---- lifecycle ------------------------------------------------------------------------------------

bool RuntimeAccess::Attach(GameObject* g, Component* c) {
    c->gameObject_ = g;
    c->transform_ = &g->transform_;
    auto* mb = dynamic_cast<GameBehaviour*>(c);
    c->isBehaviour_ = mb != nullptr;
    g->components_.push_back(c);
    // On an object that is not running nothing is called yet: ActivateWalk does Awake and Enable
    // once the object starts to run.
    if (mb == nullptr || !Running(g)) return true;
    RuntimeImpl& rt = Rt();
    // Awake or OnEnable may destroy the component that is being added. The Ref notices this, and a
    // false result tells the caller not to use the pointer. The inner block ends the callback
    // scope before the Ref is tested.
    const Ref<Component> added(c);
    {
        const CallbackScope scope(rt);
        AwakeOnce(mb);
        // Awake is user code: it may have disabled the component, deactivated the object or
        // detached the component, so all three are tested again.
        if (mb->enabled() && Running(g) && mb->gameObject_ == g) Enable(rt, mb);
    }
    return static_cast<bool>(added);
}

// The flag is set before the call, so an Awake that leads back here, for example by switching its
// object off and on, does not run twice.
void RuntimeAccess::AwakeOnce(GameBehaviour* mb) {
    if (mb->awoken_) return;
    mb->awoken_ = true;
    if (mb->callbacks_ & detail::kAwake) SafeCall(mb, "Awake", [](GameBehaviour* m) { m->Awake(); });
}

void RuntimeAccess::Enable(RuntimeImpl& rt, GameBehaviour* mb) {
    if (mb->live_) return;
    mb->live_ = true;
    // The sort keys are copied while the component is live. Disable must pass the same keys to
    // Remove, so a change of executionOrder in the meantime takes effect only at the next Enable.
    mb->phaseOrder_ = mb->executionOrder;
    mb->lateOrder_ = mb->lateUpdateOrder.value_or(mb->executionOrder);
    mb->phaseSeq_ = ++rt.phaseSeq;
    const std::uint16_t m = mb->callbacks_;
    if (m & detail::kFixedUpdate) rt.fixedList.Add(mb, mb->phaseOrder_, mb->phaseSeq_);
    if (m & detail::kUpdate) rt.updateList.Add(mb, mb->phaseOrder_, mb->phaseSeq_);
    if (m & detail::kLateUpdate) rt.lateList.Add(mb, mb->lateOrder_, mb->phaseSeq_);
    if (!mb->started_) {
        if (m & detail::kStart) {
            // Start is queued once: a component that is disabled and enabled again before its
            // Start has run does not get a second entry. One without a Start callback counts as
            // started at once.
            if (!mb->startQueued_) {
                mb->startQueued_ = true;
                rt.startQueue.emplace_back(mb);
            }
        } else {
            mb->started_ = true;
        }
    }
    // OnEnable comes last, when the lists and the start queue are settled, so a callback that
    // disables its own component finds a complete registration to undo.
    if (m & detail::kOnEnable) SafeCall(mb, "OnEnable", [](GameBehaviour* x) { x->OnEnable(); });
}

void RuntimeAccess::Disable(RuntimeImpl& rt, GameBehaviour* mb) {
    if (!mb->live_) return;
    // Cleared before OnDisable runs, so a callback that disables the component again returns at
    // the guard above. A pending Start entry stays in the queue.
    mb->live_ = false;
    const std::uint16_t m = mb->callbacks_;
    if (m & detail::kFixedUpdate) rt.fixedList.Remove(mb, mb->phaseOrder_, mb->phaseSeq_);
    if (m & detail::kUpdate) rt.updateList.Remove(mb, mb->phaseOrder_, mb->phaseSeq_);
    if (m & detail::kLateUpdate) rt.lateList.Remove(mb, mb->lateOrder_, mb->phaseSeq_);
    if (m & detail::kOnDisable) SafeCall(mb, "OnDisable", [](GameBehaviour* x) { x->OnDisable(); });
}

void RuntimeAccess::ActivateTree(RuntimeImpl& rt, GameObject* g) {
    // One scope spans the whole recursive walk, not one per object.
    const CallbackScope scope(rt);
    ActivateWalk(rt, g);
}

void RuntimeAccess::DeactivateTree(RuntimeImpl& rt, GameObject* g) {
    const CallbackScope scope(rt);
    DeactivateWalk(rt, g);
}

void RuntimeAccess::ActivateWalk(RuntimeImpl& rt, GameObject* g) {
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
        // A callback may have switched g off. The rest of the walk is then dropped, children
        // included. The loops go by index because callbacks may add components or children, which
        // would invalidate iterators.
        if (!Running(g)) return;
        GameBehaviour* mb = AsBehaviour(g->components_[i]);
        if (mb == nullptr) continue;
        AwakeOnce(mb);
        // Awake may have removed the component or shifted the array, so the slot must still hold
        // the same pointer before it is enabled.
        if (mb->enabled() && Running(g) && i < g->components_.size() && g->components_[i] == mb)
            Enable(rt, mb);
    }
    for (std::size_t i = 0; i < g->transform_.children_.size(); ++i) {
        GameObject* child = g->transform_.children_[i]->gameObject_;
        if (Running(child)) ActivateWalk(rt, child);
    }
}

void RuntimeAccess::DeactivateWalk(RuntimeImpl& rt, GameObject* g) {
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
        GameBehaviour* mb = AsBehaviour(g->components_[i]);
        if (mb == nullptr) continue;
        Disable(rt, mb);
        // Runs even if the component was not live, since Disable returns early for those. A
        // component that is merely disabled keeps its routines: BehaviourEnabledChanged does not
        // stop them.
        StopRoutines(rt, mb, 0);
    }
    for (std::size_t i = 0; i < g->transform_.children_.size(); ++i) {
        GameObject* child = g->transform_.children_[i]->gameObject_;
        // A child that is switched off itself was already inactive, and so was everything below
        // it. Its own flag is tested because the hierarchy flags have already been cleared by now.
        if (child->activeSelf_) DeactivateWalk(rt, child);
    }
}

void RuntimeAccess::SetActive(GameObject* g, bool active) {
    if (g->activeSelf_ == active || g->destroying_) return;
    const bool wasRunning = Running(g);
    g->activeSelf_ = active;
    g->transform_.NoteChangeIfWatched();
    const Transform* parent = g->transform_.parent_;
    // The flags of the whole subtree are updated before any callback runs, so user code sees the
    // final state everywhere.
    SetHierarchyFlags(g, parent == nullptr || parent->gameObject_->hierarchyActive_);
    const bool nowRunning = Running(g);
    // Nothing more to do if the effective state is the same, as when a child is switched on under
    // an inactive parent.
    if (wasRunning == nowRunning) return;
    g->transform_.Changed();  // what mirrors the tree (its colliders) looks at it again
    RuntimeImpl& rt = Rt();
    if (nowRunning)
        ActivateTree(rt, g);
    else
        DeactivateTree(rt, g);
}

void RuntimeAccess::SetParent(Transform* t, Transform* parent, bool worldPositionStays) {
    if (t->parent_ == parent) return;
    if (t->gameObject_->destroying_ || (parent != nullptr && parent->gameObject_->destroying_)) {
        Log::Error("SetParent: " + t->gameObject()->name() + " or its new parent is being destroyed");
        return;
    }
    // A cycle would make the recursive walks over children endless.
    if (parent != nullptr && parent->IsChildOf(*t)) {
        Log::Error("SetParent: " + t->gameObject()->name() + " cannot become a child of its own child");
        return;
    }
    GameObject* g = t->gameObject_;
    const bool wasRunning = Running(g);
    // The world pose depends on the old parent, so it must be read before the links change.
    const Vector3 worldPos = t->position();
    const Quaternion worldRot = t->rotation();
    const Vector3 worldScale = t->lossyScale();
    t->NoteChangeIfWatched();
    if (t->parent_ != nullptr) {
        auto& siblings = t->parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
        t->parent_->NoteChangeIfWatched();
    }
    t->parent_ = parent;
    t->Changed();  // its world pose now comes from the new parent
    if (parent != nullptr) {
        parent->children_.push_back(t);
        parent->NoteChangeIfWatched();
        SetSceneHandle(g, parent->gameObject_->sceneHandle_);
    }
    if (worldPositionStays) {
        t->SetPosition(worldPos);
        t->SetRotation(worldRot);
        // The local scale is the world scale divided by the parent's, axis by axis: 6 under a
        // parent of 2 gives 3. Where the parent's scale is 0 the world value is taken as it is,
        // which avoids a division by zero.
        const Vector3 parentScale = parent != nullptr ? parent->lossyScale() : Vector3::one();
        t->localScale_ = {parentScale.x != 0.0f ? worldScale.x / parentScale.x : worldScale.x,
                          parentScale.y != 0.0f ? worldScale.y / parentScale.y : worldScale.y,
                          parentScale.z != 0.0f ? worldScale.z / parentScale.z : worldScale.z};
    }
    SetHierarchyFlags(g, parent == nullptr || parent->gameObject_->hierarchyActive_);
    const bool nowRunning = Running(g);
    if (wasRunning == nowRunning) return;
    RuntimeImpl& rt = Rt();
    if (nowRunning)
        ActivateTree(rt, g);
    else
        DeactivateTree(rt, g);
}

void RuntimeAccess::BehaviourEnabledChanged(Behaviour* b) {
    // While the object is not running the change needs no action, because ActivateWalk reads
    // enabled() later. isBehaviour_ was set by the dynamic_cast in Attach, which is what makes the
    // static_cast below valid.
    if (!b->isBehaviour_ || b->gameObject_ == nullptr || !Running(b->gameObject_)) return;
    auto* mb = static_cast<GameBehaviour*>(b);
    RuntimeImpl& rt = Rt();
    if (b->enabled_) {
        AwakeOnce(mb);
        Enable(rt, mb);
    } else {
        Disable(rt, mb);
    }
}

}  // namespace engine
