// Runtime: the frame loop and the lifecycle of objects, components, delayed calls and routines.
#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/runtime_impl.h"
#include "engine/core/time.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"

namespace engine {

namespace {

Runtime* g_current = nullptr;

constexpr double kTimeEpsilon = 1e-6;
constexpr float kMaxFrameSeconds = 0.1f;
constexpr int kMaxFixedStepsPerFrame = 8;

}  // namespace

// ---- PhaseList ------------------------------------------------------------------------------------

void PhaseList::Insert(const Entry& e) {
    auto it = std::upper_bound(entries_.begin(), entries_.end(), e, [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
    entries_.insert(it, e);
}

void PhaseList::Add(GameBehaviour* c, int order, std::uint64_t seq) {
    if (iterating_) pending_.push_back({order, seq, c});
    else Insert({order, seq, c});
}

void PhaseList::Remove(GameBehaviour* c, int order, std::uint64_t seq) {
    const Entry key{order, seq, c};
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key, [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
    if (it != entries_.end() && it->c == c) {
        if (iterating_) {
            it->c = nullptr;
            holes_ = true;
        } else {
            entries_.erase(it);
        }
        return;
    }
    for (auto p = pending_.begin(); p != pending_.end(); ++p) {
        if (p->c == c) {
            pending_.erase(p);
            return;
        }
    }
}

void PhaseList::Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.c == nullptr; });
    holes_ = false;
}

void PhaseList::Merge() {
    if (pending_.empty()) return;
    for (const Entry& e : pending_) Insert(e);
    pending_.clear();
}

// ---- access ---------------------------------------------------------------------------------------

RuntimeImpl* RuntimeAccess::RtOrNull() { return g_current != nullptr ? &g_current->impl() : nullptr; }

RuntimeImpl& RuntimeAccess::Rt() {
    if (g_current == nullptr) {
        Log::Error("engine: objects and scenes need a Runtime; none exists");
        std::abort();
    }
    return g_current->impl();
}

void RuntimeAccess::SafeCall(GameBehaviour* mb, const char* what, void (*call)(GameBehaviour*)) {
    try {
        call(mb);
    } catch (const std::exception& e) {
        CallFailed(what, " of ", mb, e.what());
    } catch (...) {
        CallFailed(what, " of ", mb, nullptr);
    }
}

void RuntimeAccess::CallFailed(const char* what, const char* on, const Object* o, const char* reason) {
    // The callback may have destroyed the object it ran on.
    const std::string name = IsAlive(o) ? o->name() : std::string("a destroyed object");
    Log::Error(std::string(what) + on + name + " failed" +
               (reason != nullptr ? std::string(": ") + reason : std::string()));
}

// ---- objects --------------------------------------------------------------------------------------

void RuntimeAccess::AddToList(RuntimeImpl& rt, GameObject* g) {
    g->listIndex_ = static_cast<std::int32_t>(rt.objects.size());
    rt.objects.push_back(g);
}

void RuntimeAccess::RemoveFromList(RuntimeImpl& rt, GameObject* g) {
    if (g->listIndex_ >= 0 && g->listIndex_ < static_cast<std::int32_t>(rt.objects.size()) &&
        rt.objects[static_cast<std::size_t>(g->listIndex_)] == g) {
        rt.objects[static_cast<std::size_t>(g->listIndex_)] = nullptr;
        ++rt.objectHoles;
    }
    g->listIndex_ = -1;
}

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
        Log::Error("GameObject::Create: the parent of " + name + " is being destroyed; it is made without one");
        parent = nullptr;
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

void RuntimeAccess::SetSceneHandle(GameObject* g, int handle) {
    g->sceneHandle_ = handle;
    for (Transform* child : g->transform_.children_) SetSceneHandle(child->gameObject_, handle);
}

void RuntimeAccess::SetHierarchyFlags(GameObject* g, bool parentActive) {
    g->hierarchyActive_ = parentActive && g->activeSelf_;
    for (Transform* child : g->transform_.children_) SetHierarchyFlags(child->gameObject_, g->hierarchyActive_);
}

// ---- lifecycle ------------------------------------------------------------------------------------

bool RuntimeAccess::Attach(GameObject* g, Component* c) {
    c->gameObject_ = g;
    c->transform_ = &g->transform_;
    auto* mb = dynamic_cast<GameBehaviour*>(c);
    c->isBehaviour_ = mb != nullptr;
    g->components_.push_back(c);
    if (mb == nullptr || !Running(g)) return true;
    RuntimeImpl& rt = Rt();
    const Ref<Component> added(c);
    {
        const CallbackScope scope(rt);
        AwakeOnce(mb);
        if (mb->enabled() && Running(g) && mb->gameObject_ == g) Enable(rt, mb);
    }
    return static_cast<bool>(added);
}

void RuntimeAccess::AwakeOnce(GameBehaviour* mb) {
    if (mb->awoken_) return;
    mb->awoken_ = true;
    if (mb->callbacks_ & detail::kAwake) SafeCall(mb, "Awake", [](GameBehaviour* m) { m->Awake(); });
}

void RuntimeAccess::Enable(RuntimeImpl& rt, GameBehaviour* mb) {
    if (mb->live_) return;
    mb->live_ = true;
    mb->phaseOrder_ = mb->executionOrder;
    mb->phaseSeq_ = ++rt.phaseSeq;
    const std::uint16_t m = mb->callbacks_;
    if (m & detail::kFixedUpdate) rt.fixedList.Add(mb, mb->phaseOrder_, mb->phaseSeq_);
    if (m & detail::kUpdate) rt.updateList.Add(mb, mb->phaseOrder_, mb->phaseSeq_);
    if (m & detail::kLateUpdate) rt.lateList.Add(mb, mb->phaseOrder_, mb->phaseSeq_);
    if (!mb->started_) {
        if (m & detail::kStart) {
            if (!mb->startQueued_) {
                mb->startQueued_ = true;
                rt.startQueue.emplace_back(mb);
            }
        } else {
            mb->started_ = true;
        }
    }
    if (m & detail::kOnEnable) SafeCall(mb, "OnEnable", [](GameBehaviour* x) { x->OnEnable(); });
}

void RuntimeAccess::Disable(RuntimeImpl& rt, GameBehaviour* mb) {
    if (!mb->live_) return;
    mb->live_ = false;
    const std::uint16_t m = mb->callbacks_;
    if (m & detail::kFixedUpdate) rt.fixedList.Remove(mb, mb->phaseOrder_, mb->phaseSeq_);
    if (m & detail::kUpdate) rt.updateList.Remove(mb, mb->phaseOrder_, mb->phaseSeq_);
    if (m & detail::kLateUpdate) rt.lateList.Remove(mb, mb->phaseOrder_, mb->phaseSeq_);
    if (m & detail::kOnDisable) SafeCall(mb, "OnDisable", [](GameBehaviour* x) { x->OnDisable(); });
}

void RuntimeAccess::ActivateTree(RuntimeImpl& rt, GameObject* g) {
    const CallbackScope scope(rt);
    ActivateWalk(rt, g);
}

void RuntimeAccess::DeactivateTree(RuntimeImpl& rt, GameObject* g) {
    const CallbackScope scope(rt);
    DeactivateWalk(rt, g);
}

void RuntimeAccess::ActivateWalk(RuntimeImpl& rt, GameObject* g) {
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
        if (!Running(g)) return;
        GameBehaviour* mb = AsBehaviour(g->components_[i]);
        if (mb == nullptr) continue;
        AwakeOnce(mb);
        if (mb->enabled() && Running(g) && i < g->components_.size() && g->components_[i] == mb) Enable(rt, mb);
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
        StopRoutines(rt, mb, 0);
    }
    for (std::size_t i = 0; i < g->transform_.children_.size(); ++i) {
        GameObject* child = g->transform_.children_[i]->gameObject_;
        if (child->activeSelf_) DeactivateWalk(rt, child);
    }
}

void RuntimeAccess::SetActive(GameObject* g, bool active) {
    if (g->activeSelf_ == active || g->destroying_) return;
    const bool wasRunning = Running(g);
    g->activeSelf_ = active;
    g->transform_.NoteChangeIfWatched();
    const Transform* parent = g->transform_.parent_;
    SetHierarchyFlags(g, parent == nullptr || parent->gameObject_->hierarchyActive_);
    const bool nowRunning = Running(g);
    if (wasRunning == nowRunning) return;
    g->transform_.Changed();  // what mirrors the tree (its colliders) looks at it again
    RuntimeImpl& rt = Rt();
    if (nowRunning) ActivateTree(rt, g);
    else DeactivateTree(rt, g);
}

void RuntimeAccess::SetParent(Transform* t, Transform* parent, bool worldPositionStays) {
    if (t->parent_ == parent) return;
    if (t->gameObject_->destroying_ || (parent != nullptr && parent->gameObject_->destroying_)) {
        Log::Error("SetParent: " + t->gameObject()->name() + " or its new parent is being destroyed");
        return;
    }
    if (parent != nullptr && parent->IsChildOf(*t)) {
        Log::Error("SetParent: " + t->gameObject()->name() + " cannot become a child of its own child");
        return;
    }
    GameObject* g = t->gameObject_;
    const bool wasRunning = Running(g);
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
        const Vector3 parentScale = parent != nullptr ? parent->lossyScale() : Vector3::one();
        t->localScale_ = {parentScale.x != 0.0f ? worldScale.x / parentScale.x : worldScale.x,
                          parentScale.y != 0.0f ? worldScale.y / parentScale.y : worldScale.y,
                          parentScale.z != 0.0f ? worldScale.z / parentScale.z : worldScale.z};
    }
    SetHierarchyFlags(g, parent == nullptr || parent->gameObject_->hierarchyActive_);
    const bool nowRunning = Running(g);
    if (wasRunning == nowRunning) return;
    RuntimeImpl& rt = Rt();
    if (nowRunning) ActivateTree(rt, g);
    else DeactivateTree(rt, g);
}

void RuntimeAccess::BehaviourEnabledChanged(Behaviour* b) {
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

// ---- destruction ----------------------------------------------------------------------------------

void RuntimeAccess::RequestDestroy(Object* o, float delay) {
    if (o == nullptr) return;
    RuntimeImpl* rt = RtOrNull();
    if (rt == nullptr) return;
    if (delay > 0.0f) {
        rt->delayedDestroys.emplace_back(Ref<Object>(o), detail::g_time.time + delay);
        return;
    }
    if (o->destroyRequested_) return;
    o->destroyRequested_ = true;
    rt->pendingDestroys.emplace_back(o);
}

void RuntimeAccess::DestroyNow(Object* o) {
    if (o == nullptr || !IsAlive(o)) return;
    RuntimeImpl& rt = Rt();
    // Asked for inside a callback whose caller still holds pointers into objects.
    if (rt.callbackDepth > 0) {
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

void RuntimeAccess::DestroyHeld(RuntimeImpl& rt) {
    // Still inside the outermost scope, so destroys asked for by these go behind them in this pass.
    for (std::size_t i = 0; i < rt.heldDestroys.size(); ++i) {
        if (Object* o = rt.heldDestroys[i].get()) DestroyLive(rt, o);
    }
    rt.heldDestroys.clear();
}

void RuntimeAccess::MarkDestroying(GameObject* g, std::vector<GameObject*>& order) {
    g->destroying_ = true;
    order.push_back(g);
    for (Transform* child : g->transform_.children_) MarkDestroying(child->gameObject_, order);
}

void RuntimeAccess::RetireBehaviour(RuntimeImpl& rt, GameBehaviour* mb) {
    Disable(rt, mb);
    StopRoutines(rt, mb, 0);
    CancelInvokes(rt, mb, -1);
    if (mb->awoken_ && (mb->callbacks_ & detail::kOnDestroy)) {
        SafeCall(mb, "OnDestroy", [](GameBehaviour* x) { x->OnDestroy(); });
    }
    // OnDestroy may have started routines or delayed calls on a dying object.
    StopRoutines(rt, mb, 0);
    CancelInvokes(rt, mb, -1);
}

void RuntimeAccess::DestroyGameObject(RuntimeImpl& rt, GameObject* g) {
    if (g->destroying_) return;
    const CallbackScope scope(rt);
    if (Running(g)) {
        // OnDisable over the tree first, as for a deactivation.
        SetHierarchyFlags(g, false);
        DeactivateTree(rt, g);
    }
    std::vector<GameObject*> tree;
    MarkDestroying(g, tree);
    for (GameObject* node : tree) {
        for (std::size_t i = 0; i < node->components_.size(); ++i) {
            if (GameBehaviour* mb = AsBehaviour(node->components_[i])) RetireBehaviour(rt, mb);
        }
    }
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
        node->transform_.children_.clear();
        delete node;
    }
}

void RuntimeAccess::DestroyComponent(RuntimeImpl& rt, Component* c) {
    if (c == static_cast<Component*>(&c->transform())) {
        Log::Error("Destroy: a Transform cannot be removed; destroy its game object instead");
        return;
    }
    const CallbackScope scope(rt);
    GameObject* g = c->gameObject_;
    if (GameBehaviour* mb = AsBehaviour(c)) RetireBehaviour(rt, mb);
    if (g != nullptr) {
        auto& list = g->components_;
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
    }
    delete c;
}

void RuntimeAccess::ProcessDestroys(RuntimeImpl& rt) {
    if (!rt.delayedDestroys.empty()) {
        for (std::size_t i = 0; i < rt.delayedDestroys.size();) {
            auto& [ref, due] = rt.delayedDestroys[i];
            if (!ref) {
                rt.delayedDestroys.erase(rt.delayedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
            } else if (due <= detail::g_time.time + kTimeEpsilon) {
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
    GameObject* root = g->transform_.root()->gameObject_;
    SetSceneHandle(root, GameObject::kDontDestroyScene);
}

// ---- delayed calls --------------------------------------------------------------------------------

void RuntimeAccess::ScheduleInvoke(GameBehaviour* mb, int invocable, float delay, float rate, bool repeating) {
    RuntimeImpl& rt = Rt();
    if (mb->gameObject_ != nullptr && mb->gameObject_->destroying_) return;
    rt.invokes.push_back({mb, invocable, detail::g_time.time + std::max(0.0f, delay), rate, repeating, false});
    ++mb->invokeCount_;
}

void RuntimeAccess::CancelInvokes(RuntimeImpl& rt, GameBehaviour* mb, int invocable) {
    if (mb->invokeCount_ == 0) return;
    for (std::size_t i = 0; i < rt.invokes.size(); ++i) {
        InvokeEntry& e = rt.invokes[i];
        if (e.cancelled || e.owner != mb || (invocable >= 0 && e.invocable != invocable)) continue;
        e.cancelled = true;
        --mb->invokeCount_;
        rt.invokeHoles = true;
    }
    if (rt.invokeDepth == 0 && rt.invokeHoles) {
        std::erase_if(rt.invokes, [](const InvokeEntry& e) { return e.cancelled; });
        rt.invokeHoles = false;
    }
}

bool RuntimeAccess::IsInvoking(const GameBehaviour* mb, int invocable) {
    if (mb->invokeCount_ == 0) return false;
    RuntimeImpl* rt = RtOrNull();
    if (rt == nullptr) return false;
    for (const InvokeEntry& e : rt->invokes) {
        if (!e.cancelled && e.owner == mb && e.invocable == invocable) return true;
    }
    return false;
}

void RuntimeAccess::ProcessInvokes(RuntimeImpl& rt) {
    if (rt.invokes.empty()) return;
    ++rt.invokeDepth;
    const std::size_t n = rt.invokes.size();
    for (std::size_t i = 0; i < n; ++i) {
        InvokeEntry& e = rt.invokes[i];
        if (e.cancelled || e.due > detail::g_time.time + kTimeEpsilon) continue;
        GameBehaviour* owner = e.owner;
        const int index = e.invocable;
        if (e.repeating) {
            // At most one call per frame: a rate shorter than the frame catches up over later frames.
            e.due += std::max(0.0f, e.rate);
        } else {
            e.cancelled = true;
            --owner->invokeCount_;
            rt.invokeHoles = true;
        }
        try {
            auto call = owner->invocables_[static_cast<std::size_t>(index)].call;
            call(*owner);
        } catch (const std::exception& ex) {
            CallFailed("delayed call", " on ", owner, ex.what());
        } catch (...) {
            CallFailed("delayed call", " on ", owner, nullptr);
        }
    }
    if (--rt.invokeDepth == 0 && rt.invokeHoles) {
        std::erase_if(rt.invokes, [](const InvokeEntry& e) { return e.cancelled; });
        rt.invokeHoles = false;
    }
}

// ---- routines -------------------------------------------------------------------------------------

Coroutine RuntimeAccess::StartRoutine(GameBehaviour* mb, Routine routine) {
    RuntimeImpl& rt = Rt();
    if (!routine.valid()) return {};
    if (mb->gameObject_ == nullptr || !Running(mb->gameObject_)) {
        Log::Error("StartCoroutine: " + mb->name() + " is inactive; the routine does not start");
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = rt.nextRoutineId++;
    entry->owner = mb;
    entry->root = routine.release();
    entry->root.promise().state = &entry->state;
    entry->state.current = entry->root;
    RoutineEntry& e = *entry;
    rt.routines.push_back(std::move(entry));
    ++mb->routineCount_;
    const Coroutine handle(e.id);
    ResumeEntry(rt, e);
    return handle;
}

void RuntimeAccess::StopRoutine(RuntimeImpl& rt, RoutineEntry& e) {
    if (e.finished) return;
    if (!e.stopRequested) {
        e.stopRequested = true;
        --e.owner->routineCount_;
    }
    rt.routineHoles = true;
    if (e.running) return;  // freed when its resume returns
    e.finished = true;
    // The frame's destructors are user code: the entry is settled before they run.
    if (Routine::Handle root = std::exchange(e.root, {})) root.destroy();
}

void RuntimeAccess::StopRoutines(RuntimeImpl& rt, GameBehaviour* mb, std::uint64_t id) {
    if (mb->routineCount_ == 0) return;
    // Freeing a frame runs its destructors: they must not free the owner or compact the list
    // under this loop.
    const CallbackScope scope(rt);
    ++rt.routineDepth;
    for (std::size_t i = 0; i < rt.routines.size(); ++i) {
        RoutineEntry& e = *rt.routines[i];
        if (e.owner != mb || e.finished || e.stopRequested || (id != 0 && e.id != id)) continue;
        StopRoutine(rt, e);
    }
    if (--rt.routineDepth == 0) CompactRoutines(rt);
}

void RuntimeAccess::ResumeEntry(RuntimeImpl& rt, RoutineEntry& e) {
    e.state.kind = WaitKind::None;
    e.running = true;
    ++rt.routineDepth;
    e.state.current.resume();
    --rt.routineDepth;
    e.running = false;
    if (e.state.done || e.state.aborted || e.stopRequested || e.root.done()) {
        if (!e.stopRequested) {
            e.stopRequested = true;
            --e.owner->routineCount_;
        }
        e.finished = true;
        rt.routineHoles = true;
        std::exchange(e.root, {}).destroy();
        if (rt.routineDepth == 0) CompactRoutines(rt);
        return;
    }
    e.stamp = rt.passStamp;
    e.frame = detail::g_time.frameCount;
    switch (e.state.kind) {
        case WaitKind::Seconds: e.until = detail::g_time.time + e.state.seconds; break;
        case WaitKind::SecondsRealtime: e.until = detail::g_time.realtime + e.state.seconds; break;
        case WaitKind::None: e.state.kind = WaitKind::NextFrame; break;
        default: break;
    }
}

void RuntimeAccess::CompactRoutines(RuntimeImpl& rt) {
    if (!rt.routineHoles) return;
    std::erase_if(rt.routines, [](const std::unique_ptr<RoutineEntry>& e) { return e->finished; });
    rt.routineHoles = false;
}

void RuntimeAccess::ResumePass(RuntimeImpl& rt, Pass pass) {
    if (rt.routines.empty()) return;
    const std::uint64_t stamp = ++rt.passStamp;
    const int frame = detail::g_time.frameCount;
    ++rt.routineDepth;
    // Index loop: routines started during the pass are appended, and carry this pass's stamp.
    for (std::size_t i = 0; i < rt.routines.size(); ++i) {
        RoutineEntry& e = *rt.routines[i];
        if (e.finished || e.stopRequested || e.running || e.stamp >= stamp) continue;
        bool ready = false;
        switch (e.state.kind) {
            case WaitKind::FixedUpdate: ready = pass == Pass::Fixed; break;
            case WaitKind::EndOfFrame: ready = pass == Pass::EndOfFrame; break;
            case WaitKind::NextFrame: ready = pass == Pass::Frame && e.frame < frame; break;
            case WaitKind::Seconds:
                ready = pass == Pass::Frame && e.frame < frame && detail::g_time.time + kTimeEpsilon >= e.until;
                break;
            case WaitKind::SecondsRealtime:
                ready = pass == Pass::Frame && e.frame < frame && detail::g_time.realtime + kTimeEpsilon >= e.until;
                break;
            case WaitKind::Until:
            case WaitKind::While:
                if (pass == Pass::Frame && e.frame < frame) {
                    bool value = false;
                    try {
                        value = e.state.predicate ? e.state.predicate() : true;
                    } catch (const std::exception& ex) {
                        Log::Error(std::string("routine wait condition failed: ") + ex.what());
                        value = e.state.kind == WaitKind::Until;
                    }
                    ready = e.state.kind == WaitKind::Until ? value : !value;
                }
                break;
            case WaitKind::None: break;
        }
        if (ready) ResumeEntry(rt, *rt.routines[i]);
    }
    --rt.routineDepth;
    CompactRoutines(rt);
}

// ---- the frame ------------------------------------------------------------------------------------

void RuntimeAccess::RunStarts(RuntimeImpl& rt) {
    while (!rt.startQueue.empty()) {
        rt.startBatch.swap(rt.startQueue);
        for (std::size_t i = 0; i < rt.startBatch.size(); ++i) {
            GameBehaviour* mb = rt.startBatch[i].get();
            if (mb == nullptr) continue;
            mb->startQueued_ = false;
            if (mb->started_ || !mb->live_) continue;  // queued again when next enabled
            // An object that destroyed itself (a duplicate singleton in its Awake) does nothing more.
            if (mb->destroyRequested_ || mb->gameObject_->destroyRequested_) continue;
            mb->started_ = true;
            SafeCall(mb, "Start", [](GameBehaviour* x) { x->Start(); });
        }
        rt.startBatch.clear();
    }
}

void RuntimeAccess::Frame(RuntimeImpl& rt, float rawSeconds) {
    detail::TimeState& t = detail::g_time;
    const float raw = std::isfinite(rawSeconds) && rawSeconds > 0.0f ? rawSeconds : 0.0f;
    ++t.frameCount;
    t.unscaledDeltaTime = raw;
    t.unscaledTime += raw;
    if (rt.options.headless) {
        t.realtime = t.unscaledTime;
    } else {
        t.realtime = std::chrono::duration<double>(std::chrono::steady_clock::now() - rt.startClock).count();
    }
    // Clamp before accumulating, so a stall is not replayed as a burst of fixed steps.
    const float scaled = std::min(raw, kMaxFrameSeconds) * t.timeScale;
    t.deltaTime = scaled;
    t.time += scaled;

    rt.owner->frameBegin.Invoke();
    RunStarts(rt);

    t.accumulator += scaled;
    int steps = 0;
    while (t.accumulator + kTimeEpsilon >= t.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        t.accumulator -= t.fixedDeltaTime;
        ++steps;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixed = true;
        rt.fixedList.Run([](GameBehaviour* mb) {
            if (mb->started_) SafeCall(mb, "FixedUpdate", [](GameBehaviour* x) { x->FixedUpdate(); });
        });
        rt.owner->physicsStep.Invoke();
        ResumePass(rt, Pass::Fixed);
        t.inFixed = false;
    }
    // Past the cap the game clock falls behind instead of spiralling.
    if (t.accumulator >= t.fixedDeltaTime) t.accumulator = std::fmod(t.accumulator, static_cast<double>(t.fixedDeltaTime));
    if (t.accumulator < 0.0) t.accumulator = 0.0;

    RunStarts(rt);
    rt.updateList.Run([](GameBehaviour* mb) {
        if (mb->started_) SafeCall(mb, "Update", [](GameBehaviour* x) { x->Update(); });
    });
    ProcessInvokes(rt);
    ResumePass(rt, Pass::Frame);
    rt.lateList.Run([](GameBehaviour* mb) {
        if (mb->started_) SafeCall(mb, "LateUpdate", [](GameBehaviour* x) { x->LateUpdate(); });
    });
    rt.owner->renderFrame.Invoke();
    ResumePass(rt, Pass::EndOfFrame);
    ProcessSceneLoads(rt);
    ProcessDestroys(rt);
    CompactObjects(rt);
    if (rt.quitRequested && !rt.quitSent) SendQuit(rt);
}

void RuntimeAccess::LoadNow(RuntimeImpl& rt, int sceneIndex, LoadSceneMode mode) {
    const RegisteredScene& reg = rt.registry[static_cast<std::size_t>(sceneIndex)];
    Scene previous = SceneManager::GetActiveScene();
    if (mode == LoadSceneMode::Single) {
        // Every root outside the kept and template sets goes, children with it.
        std::vector<Ref<GameObject>> roots;
        for (GameObject* g : rt.objects) {
            if (g != nullptr && g->transform_.parent_ == nullptr && g->sceneHandle_ > 0) roots.emplace_back(g);
        }
        for (auto& r : roots) {
            if (GameObject* g = r.get()) DestroyGameObject(rt, g);
        }
        std::vector<SceneRecord> unloaded = std::move(rt.scenes);
        rt.scenes.clear();
        for (const SceneRecord& s : unloaded) SceneManager::sceneUnloaded.Invoke(Scene(s.handle, s.name, s.buildIndex));
    }
    const int handle = rt.nextSceneHandle++;
    rt.scenes.push_back({handle, reg.name, sceneIndex});
    const Scene scene(handle, reg.name, sceneIndex);
    const int savedCreation = rt.creationScene;
    rt.creationScene = handle;
    if (mode == LoadSceneMode::Single) {
        rt.activeScene = handle;
        detail::g_time.levelLoadTime = detail::g_time.time;
    }
    // Copied: a builder may register scenes and move the registry.
    auto builder = reg.builder;
    try {
        if (builder) builder();
    } catch (const std::exception& e) {
        Log::Error("scene " + scene.name() + " failed to build: " + e.what());
    }
    rt.creationScene = mode == LoadSceneMode::Single ? handle : savedCreation;
    if (mode == LoadSceneMode::Single) SceneManager::activeSceneChanged.Invoke(previous, scene);
    SceneManager::sceneLoaded.Invoke(scene, mode);
}

void RuntimeAccess::ProcessSceneLoads(RuntimeImpl& rt) {
    for (AsyncLoad& load : rt.asyncLoads) {
        AsyncOperation* op = load.operation.get();
        if (op->done_ || load.queued) continue;
        if (op->progress_ < 0.9f) {
            op->progress_ = std::min(0.9f, op->progress_ + 0.3f);
        } else if (op->allowSceneActivation) {
            load.queued = true;
            rt.loadRequests.push_back({load.sceneIndex, load.mode, op});
        }
    }
    if (rt.loadRequests.empty()) return;
    // Loads asked for while these run wait for the next frame.
    std::vector<LoadRequest> requests = std::move(rt.loadRequests);
    rt.loadRequests.clear();
    for (const LoadRequest& r : requests) {
        LoadNow(rt, r.sceneIndex, r.mode);
        if (r.operation != nullptr) {
            r.operation->progress_ = 1.0f;
            r.operation->done_ = true;
            r.operation->completed.Invoke(r.operation);
        }
    }
}

void RuntimeAccess::Broadcast(RuntimeImpl& rt, std::uint16_t bit, const std::function<void(GameBehaviour*)>& call) {
    std::vector<Ref<GameBehaviour>> targets;
    for (GameObject* g : rt.objects) {
        if (g == nullptr || !Running(g)) continue;
        for (Component* c : g->components_) {
            GameBehaviour* mb = AsBehaviour(c);
            if (mb != nullptr && mb->live_ && (mb->callbacks_ & bit)) targets.emplace_back(mb);
        }
    }
    for (auto& r : targets) {
        if (GameBehaviour* mb = r.get()) {
            try {
                call(mb);
            } catch (const std::exception& e) {
                Log::Error(mb->name() + ": " + e.what());
            }
        }
    }
}

void RuntimeAccess::SendQuit(RuntimeImpl& rt) {
    rt.quitSent = true;
    Broadcast(rt, detail::kOnApplicationQuit, [](GameBehaviour* mb) { mb->OnApplicationQuit(); });
    rt.owner->applicationQuitting.Invoke();
}

void RuntimeAccess::DestroyEverything(RuntimeImpl& rt) {
    rt.shuttingDown = true;
    constexpr int kPasses = 4;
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

// ---- Runtime --------------------------------------------------------------------------------------

Runtime::Runtime(RuntimeOptions options) : impl_(std::make_unique<RuntimeImpl>()) {
    if (g_current != nullptr) Log::Error("Runtime: another Runtime is still running; the new one takes over");
    impl_->options = std::move(options);
    impl_->owner = this;
    impl_->startClock = impl_->lastFrameClock = std::chrono::steady_clock::now();
    if (!(impl_->options.frameTime > 0.0f)) impl_->options.frameTime = 1.0f / 60.0f;
    g_current = this;
    detail::g_time = {};
    SceneManager::sceneLoaded.Clear();
    SceneManager::sceneUnloaded.Clear();
    SceneManager::activeSceneChanged.Clear();
    Application::targetFrameRate = -1;
    QualitySettings::vSyncCount = 1;
    Screen::sleepTimeout = SleepTimeout::SystemSetting;
    if (!impl_->options.dataDir.empty()) DataFolder::SetPath(impl_->options.dataDir);
    // The start-up scene, before any registered one is loaded.
    const int handle = impl_->nextSceneHandle++;
    impl_->scenes.push_back({handle, "", -1});
    impl_->activeScene = impl_->creationScene = handle;
}

Runtime::~Runtime() {
    RuntimeImpl& rt = *impl_;
    if (!rt.quitSent) RuntimeAccess::SendQuit(rt);
    RuntimeAccess::DestroyEverything(rt);
    SceneManager::sceneLoaded.Clear();
    SceneManager::sceneUnloaded.Clear();
    SceneManager::activeSceneChanged.Clear();
    PlayerPrefs::Close();
    if (g_current == this) g_current = nullptr;
}

Runtime* Runtime::Current() { return g_current; }

void Runtime::Step() {
    if (impl_->options.headless) {
        StepFrame(impl_->options.frameTime);
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    const float seconds = std::chrono::duration<float>(now - impl_->lastFrameClock).count();
    impl_->lastFrameClock = now;
    StepFrame(seconds);
}

void Runtime::StepFrame(float frameSeconds) { RuntimeAccess::Frame(*impl_, frameSeconds); }

void Runtime::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void Runtime::StepSeconds(float seconds) {
    const float frame = impl_->options.frameTime;
    const int frames = static_cast<int>(std::ceil(static_cast<double>(seconds) / frame - 1e-4));
    StepFrames(std::max(0, frames));
}

void Runtime::SetPaused(bool paused) {
    RuntimeImpl& rt = *impl_;
    if (rt.paused == paused) return;
    rt.paused = paused;
    RuntimeAccess::Broadcast(rt, detail::kOnApplicationPause, [paused](GameBehaviour* mb) { mb->OnApplicationPause(paused); });
    applicationPaused.Invoke(paused);
    // Going to the background is the last chance a phone gives: commit what the pause handlers
    // wrote and fold the journal into the store.
    if (paused && PlayerPrefs::IsOpen()) {
        PlayerPrefs::Save();
        PlayerPrefs::Checkpoint();
    }
}

bool Runtime::paused() const { return impl_->paused; }

void Runtime::Quit() { impl_->quitRequested = true; }

bool Runtime::quitRequested() const { return impl_->quitRequested; }

const RuntimeOptions& Runtime::options() const { return impl_->options; }

}  // namespace engine
