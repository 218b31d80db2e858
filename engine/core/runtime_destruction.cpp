// RuntimeAccess: destruction, deferred to the end of the frame or held until the outermost
// CallbackScope closes, and the destruction of everything when the Runtime ends.
#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/runtime_impl.h"

namespace engine {

// ---- destruction ----------------------------------------------------------------------------------

void RuntimeAccess::RequestDestroy(Object* o, float delay) {
    if (o == nullptr) return;
    RuntimeImpl* rt = RtOrNull();
    if (rt == nullptr) return;
    // A delayed request leaves destroyRequested_ unset, so an immediate request can still overtake
    // it; the Ref is then empty when ProcessDestroys reaches it. The due time is game time, so it
    // stands still while timeScale is 0.
    if (delay > 0.0f) {
        rt->delayedDestroys.emplace_back(Ref<Object>(o), rt->state.time.time + delay);
        return;
    }
    // However often it is asked for, an object is queued once. RunStarts reads the same flag to
    // withhold Start.
    if (o->destroyRequested_) return;
    o->destroyRequested_ = true;
    rt->pendingDestroys.emplace_back(o);
}

void RuntimeAccess::DestroyNow(Object* o) {
    if (o == nullptr || !IsAlive(o)) return;
    RuntimeImpl& rt = Rt();
    // Asked for inside a callback whose caller still holds pointers into objects.
    if (rt.callbackDepth > 0) {
        // Duplicates are allowed here: a Ref whose object went with an earlier entry reads as
        // null, and DestroyHeld skips it.
        rt.heldDestroys.emplace_back(o);
        return;
    }
    DestroyLive(rt, o);
}

void RuntimeAccess::DestroyLive(RuntimeImpl& rt, Object* o) {
    if (auto* g = dynamic_cast<GameObject*>(o)) {
        DestroyGameObject(rt, g);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        DestroyComponent(rt, c);
    }
}

// LeaveCallbacks calls this while callbackDepth is still 1, so a DestroyNow from an OnDestroy
// lands in heldDestroys rather than recursing. The list can grow and reallocate under the loop,
// hence the index and the size read each time round.
void RuntimeAccess::DestroyHeld(RuntimeImpl& rt) {
    // Still inside the outermost scope, so destroys asked for by these go behind them in this pass.
    for (std::size_t i = 0; i < rt.heldDestroys.size(); ++i) {
        if (Object* o = rt.heldDestroys[i].get()) DestroyLive(rt, o);
    }
    rt.heldDestroys.clear();
}

// Appends parents before their children: A with children B (holding C) and D gives A, B, C, D.
// DestroyGameObject deletes in reverse, D, C, B, A. Setting destroying_ also makes Running() false
// for the node.
void RuntimeAccess::MarkDestroying(GameObject* g, std::vector<GameObject*>& order) {
    g->destroying_ = true;
    order.push_back(g);
    for (Transform* child : g->transform_.children_) MarkDestroying(child->gameObject_, order);
}

void RuntimeAccess::RetireBehaviour(RuntimeImpl& rt, GameBehaviour* mb) {
    Disable(rt, mb);
    StopRoutines(rt, mb, 0);
    CancelInvokes(rt, mb, -1);
    // A behaviour that never had its Awake gets no OnDestroy. DestroyEverything silences its last
    // pass by zeroing callbacks_, which this test reads.
    if (mb->awoken_ && (mb->callbacks_ & detail::kOnDestroy)) {
        SafeCall(mb, "OnDestroy", [](GameBehaviour* x) { x->OnDestroy(); });
    }
    // OnDestroy may have started routines or delayed calls on a dying object.
    StopRoutines(rt, mb, 0);
    CancelInvokes(rt, mb, -1);
}

void RuntimeAccess::DestroyGameObject(RuntimeImpl& rt, GameObject* g) {
    // The tree may already be on its way out, marked by a destruction further up the stack.
    if (g->destroying_) return;
    // Keeps DestroyNow calls made by the callbacks below from deleting nodes that 'tree' still
    // points to; they are held until the outermost scope closes.
    const CallbackScope scope(rt);
    // Has to be tested before MarkDestroying, which would make it false and skip the OnDisable
    // walk.
    if (Running(g)) {
        // OnDisable over the tree first, as for a deactivation.
        SetHierarchyFlags(g, false);
        DeactivateTree(rt, g);
    }
    std::vector<GameObject*> tree;
    MarkDestroying(g, tree);
    // Every OnDestroy in the tree runs before the first delete, so a handler can still reach the
    // other objects of its tree. Indexed because a handler may change components_.
    for (GameObject* node : tree) {
        for (std::size_t i = 0; i < node->components_.size(); ++i) {
            if (GameBehaviour* mb = AsBehaviour(node->components_[i])) RetireBehaviour(rt, mb);
        }
    }
    // Only the top of the tree has a parent that survives, so only this link has to be cut.
    if (Transform* parent = g->transform_.parent_) {
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &g->transform_), siblings.end());
        parent->NoteChangeIfWatched();
        g->transform_.parent_ = nullptr;
    }
    // Children go first so no object outlives its parent.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* node = *it;
        RemoveFromList(rt, node);
        // The children were deleted earlier in this reverse walk, so these pointers already dangle
        // and must not be met by the destructor.
        node->transform_.children_.clear();
        delete node;
    }
}

void RuntimeAccess::DestroyComponent(RuntimeImpl& rt, Component* c) {
    // The Transform is part of its game object, not a component to delete on its own.
    if (c == static_cast<Component*>(&c->transform())) {
        Log::Error("Destroy: a Transform cannot be removed; destroy its game object instead");
        return;
    }
    const CallbackScope scope(rt);
    GameObject* g = c->gameObject_;
    if (GameBehaviour* mb = AsBehaviour(c)) RetireBehaviour(rt, mb);
    // Taken off the list after OnDestroy but before the delete, so no later walk over components_
    // meets a freed pointer.
    if (g != nullptr) {
        auto& list = g->components_;
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
    }
    delete c;
}

void RuntimeAccess::ProcessDestroys(RuntimeImpl& rt) {
    if (!rt.delayedDestroys.empty()) {
        // An erase moves the next entry into slot i, so i advances only past an entry that stays.
        for (std::size_t i = 0; i < rt.delayedDestroys.size();) {
            auto& [ref, due] = rt.delayedDestroys[i];
            if (!ref) {
                rt.delayedDestroys.erase(rt.delayedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
            } else if (due <= rt.state.time.time + detail::kTimeEpsilon) {
                // 'ref' refers into the vector, so the object is read out before the erase
                // invalidates it. Asked for at time 10 with a delay of 2, it is due at 12 and goes
                // in the first frame to reach that time.
                Object* o = ref.get();
                rt.delayedDestroys.erase(rt.delayedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
                if (!o->destroyRequested_) {
                    o->destroyRequested_ = true;
                    rt.pendingDestroys.emplace_back(o);
                }
            } else {
                ++i;
            }
        }
    }
    // Destroying may request more (OnDestroy handlers): those go in the same pass.
    for (std::size_t i = 0; i < rt.pendingDestroys.size(); ++i) {
        // Null when the object already went, for example as a child of an earlier entry.
        Object* o = rt.pendingDestroys[i].get();
        if (o != nullptr) DestroyNow(o);
    }
    rt.pendingDestroys.clear();
}

void RuntimeAccess::DontDestroyOnLoad(Object* o) {
    if (o == nullptr) return;
    GameObject* g = dynamic_cast<GameObject*>(o);
    if (g == nullptr) {
        if (auto* c = dynamic_cast<Component*>(o)) g = c->gameObject_;
    }
    if (g == nullptr || g->isTemplate()) return;
    // LoadNow judges a whole tree by its root's scene handle, so marking a child alone would not
    // keep it.
    GameObject* root = g->transform_.root()->gameObject_;
    SetSceneHandle(root, GameObject::kDontDestroyScene);
}

void RuntimeAccess::DestroyEverything(RuntimeImpl& rt) {
    rt.shuttingDown = true;
    constexpr int kPasses = 4;
    // Passes 0 to 3 run callbacks, each taking the roots that OnDestroy created in the one before;
    // pass 4 is the silent one. Unlike LoadNow there is no test of the scene handle, so kept
    // objects go too.
    for (int pass = 0; pass <= kPasses; ++pass) {
        std::vector<Ref<GameObject>> roots;
        for (GameObject* g : rt.objects) {
            if (g == nullptr || g->transform_.parent_ != nullptr) continue;
            roots.emplace_back(g);
            if (pass == kPasses) {
                // Objects that OnDestroy handlers keep creating go without callbacks at the last pass.
                std::vector<GameObject*> tree;
                MarkDestroying(g, tree);
                for (GameObject* node : tree) {
                    for (Component* c : node->components_) {
                        if (GameBehaviour* mb = AsBehaviour(c)) mb->callbacks_ = 0;
                    }
                    // MarkDestroying served only to list the tree; left set, the flag would make
                    // DestroyGameObject return at once.
                    node->destroying_ = false;
                }
            }
        }
        if (roots.empty()) break;
        for (auto& r : roots) {
            if (GameObject* g = r.get()) DestroyGameObject(rt, g);
        }
        CompactObjects(rt);
    }
    for (auto& e : rt.routines) {
        if (!e->finished && e->root) e->root.destroy();
        e->finished = true;
    }
    rt.routines.clear();
    rt.invokes.clear();
}

}  // namespace engine
