#pragma once
// Internal to engine/core: the state a Runtime owns (objects, scenes, the frame phases, delayed
// calls, routines and the systems it steps) and the lifecycle operations over it. Game code never
// includes this.
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/game_behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"
#include "engine/core/runtime_state.h"
#include "engine/core/scene_manager.h"

namespace engine {

class PhysicsSystem;

namespace detail {

struct RemapTable {
    struct Target {
        std::uint32_t originalGeneration;
        std::uint32_t index;
        std::uint32_t generation;
    };
    std::unordered_map<std::uint32_t, Target> bySlot;
};

}  // namespace detail

// Components of one frame phase, sorted by (execution order, time of joining). Changes while the
// phase runs wait in 'pending' or leave holes, so the loop never sees a moved vector.
class PhaseList {
public:
    void Add(GameBehaviour* c, int order, std::uint64_t seq);
    void Remove(GameBehaviour* c, int order, std::uint64_t seq);
    template <class F>
    void Run(F&& f) {
        Merge();
        iterating_ = true;
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i) {
            GameBehaviour* c = entries_[i].c;
            if (c != nullptr) f(c);
        }
        iterating_ = false;
        if (holes_) Compact();
        Merge();
    }
    std::size_t size() const { return entries_.size() + pending_.size(); }

private:
    struct Entry {
        int order;
        std::uint64_t seq;
        GameBehaviour* c;
    };
    void Insert(const Entry& e);
    void Compact();
    void Merge() {
        if (!pending_.empty()) MergePending();
    }
    void MergePending();

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    bool iterating_ = false;
    bool holes_ = false;
};

struct InvokeEntry {
    GameBehaviour* owner;
    int invocable;
    double due;
    float rate;
    bool repeating;
    bool cancelled;
};

struct RoutineEntry {
    std::uint64_t id = 0;
    GameBehaviour* owner = nullptr;
    Routine::Handle root;
    RoutineState state;
    double until = 0.0;
    std::uint64_t stamp = 0;
    int frame = 0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

struct SceneRecord {
    int handle;
    std::string name;
    int buildIndex;
};

struct RegisteredScene {
    std::string name;
    std::function<void()> builder;
};

struct LoadRequest {
    int sceneIndex;
    LoadSceneMode mode;
    AsyncOperation* operation;
};

struct AsyncLoad {
    std::unique_ptr<AsyncOperation> operation;
    int sceneIndex;
    LoadSceneMode mode;
    bool queued = false;
};

struct RuntimeImpl {
    RuntimeOptions options;
    Runtime* owner = nullptr;
    // What the hot paths reach through detail::CurrentState(): handles, the clock, change counters.
    detail::RuntimeState state;
    // The systems the frame steps by name besides the component phases (see FrameStep).
    std::unique_ptr<PhysicsSystem> physics;

    FrameStep step = FrameStep::None;  // the step running now

    std::vector<GameObject*> objects;
    int objectHoles = 0;

    PhaseList fixedList, updateList, lateList;
    std::uint64_t phaseSeq = 0;
    std::vector<Ref<GameBehaviour>> startQueue, startBatch;

    std::vector<InvokeEntry> invokes;
    int invokeDepth = 0;
    bool invokeHoles = false;

    std::vector<std::unique_ptr<RoutineEntry>> routines;
    int routineDepth = 0;
    bool routineHoles = false;
    std::uint64_t nextRoutineId = 1;
    std::uint64_t passStamp = 1;

    std::vector<std::pair<Ref<Object>, double>> delayedDestroys;
    std::vector<Ref<Object>> pendingDestroys;
    // Open CallbackScopes, and the DestroyImmediate calls waiting for the outermost to close.
    int callbackDepth = 0;
    std::vector<Ref<Object>> heldDestroys;

    std::vector<SceneRecord> scenes;
    int activeScene = 0;
    int creationScene = 0;
    int nextSceneHandle = 1;
    std::vector<RegisteredScene> registry;
    std::vector<std::pair<std::string, std::string>> aliases;
    std::vector<LoadRequest> loadRequests;
    std::vector<AsyncLoad> asyncLoads;

    bool paused = false;
    bool quitRequested = false;
    bool quitSent = false;
    bool shuttingDown = false;
    std::string lastOpenedURL;
    std::chrono::steady_clock::time_point lastFrameClock;
    std::chrono::steady_clock::time_point startClock;
};

// Every operation that reaches into the private state of objects, by concern: runtime.cpp (access),
// runtime_objects.cpp (objects, activation and the hierarchy), runtime_destruction.cpp,
// instantiate.cpp, runtime_routines.cpp (delayed calls and routines), runtime_frame.cpp (the frame).
struct RuntimeAccess {
    static RuntimeImpl& Rt();  // aborts with a message when no Runtime exists
    static RuntimeImpl* RtOrNull();

    // Objects.
    static GameObject* NewGameObject(std::string name, GameObject* parent, int sceneHandle);
    static void AddToList(RuntimeImpl& rt, GameObject* g);
    static void RemoveFromList(RuntimeImpl& rt, GameObject* g);
    static void CompactObjects(RuntimeImpl& rt);
    static bool Running(const GameObject* g) { return g->hierarchyActive_ && !g->isTemplate() && !g->destroying_; }
    static void SetSceneHandle(GameObject* g, int handle);
    static void SetHierarchyFlags(GameObject* g, bool parentActive);

    // Lifecycle.
    // False when the component did not outlive its Awake and OnEnable.
    static bool Attach(GameObject* g, Component* c);
    static void AwakeOnce(GameBehaviour* mb);
    static void Enable(RuntimeImpl& rt, GameBehaviour* mb);
    static void Disable(RuntimeImpl& rt, GameBehaviour* mb);
    // The walks over a tree that (de)activates; destroys asked for during them wait until they end.
    static void ActivateTree(RuntimeImpl& rt, GameObject* g);
    static void DeactivateTree(RuntimeImpl& rt, GameObject* g);
    static void ActivateWalk(RuntimeImpl& rt, GameObject* g);
    static void DeactivateWalk(RuntimeImpl& rt, GameObject* g);
    static void SetActive(GameObject* g, bool active);
    static void SetParent(Transform* t, Transform* parent, bool worldPositionStays);
    static void BehaviourEnabledChanged(Behaviour* b);

    // Destruction.
    static void RequestDestroy(Object* o, float delay);
    // At once, or held until the outermost CallbackScope closes.
    static void DestroyNow(Object* o);
    static void DestroyLive(RuntimeImpl& rt, Object* o);
    static void LeaveCallbacks(RuntimeImpl& rt) {
        if (rt.callbackDepth == 1 && !rt.heldDestroys.empty()) DestroyHeld(rt);
        --rt.callbackDepth;
    }
    static void DestroyHeld(RuntimeImpl& rt);
    static void DestroyGameObject(RuntimeImpl& rt, GameObject* g);
    static void DestroyComponent(RuntimeImpl& rt, Component* c);
    // Disables a dying behaviour, stops its routines and delayed calls, and sends OnDestroy.
    static void RetireBehaviour(RuntimeImpl& rt, GameBehaviour* mb);
    static void ProcessDestroys(RuntimeImpl& rt);
    static void DontDestroyOnLoad(Object* o);
    static void DestroyEverything(RuntimeImpl& rt);
    static void MarkDestroying(GameObject* g, std::vector<GameObject*>& order);

    // Copies (Instantiate and its steps).
    static Object* Instantiate(Object* original, Transform* parent, const Vector3* position, const Quaternion* rotation);
    static void ReserveCopySlots(const std::vector<GameObject*>& sources, detail::RemapTable& table);
    static std::vector<GameObject*> CopyObjects(const std::vector<GameObject*>& sources,
                                                const GameObject* sourceRoot, int sceneHandle);
    static void ReleaseUnusedSlots(const detail::RemapTable& table);
    static GameObject* PlaceCopy(RuntimeImpl& rt, const std::vector<GameObject*>& copies,
                                 const GameObject* sourceRoot, Transform* parent, const Vector3* position,
                                 const Quaternion* rotation);

    // Delayed calls and routines.
    static void ScheduleInvoke(GameBehaviour* mb, int invocable, float delay, float rate, bool repeating);
    // -1: all. The walks over a tree call these for every component: the check is inline.
    static void CancelInvokes(RuntimeImpl& rt, GameBehaviour* mb, int invocable) {
        if (mb->invokeCount_ != 0) CancelInvokesOf(rt, mb, invocable);
    }
    static void CancelInvokesOf(RuntimeImpl& rt, GameBehaviour* mb, int invocable);
    static bool IsInvoking(const GameBehaviour* mb, int invocable);
    static void ProcessInvokes(RuntimeImpl& rt);
    static Coroutine StartRoutine(GameBehaviour* mb, Routine routine);
    static void StopRoutine(RuntimeImpl& rt, RoutineEntry& e);
    // id 0: all.
    static void StopRoutines(RuntimeImpl& rt, GameBehaviour* mb, std::uint64_t id) {
        if (mb->routineCount_ != 0) StopRoutinesOf(rt, mb, id);
    }
    static void StopRoutinesOf(RuntimeImpl& rt, GameBehaviour* mb, std::uint64_t id);
    static void ResumeEntry(RuntimeImpl& rt, RoutineEntry& e);
    enum class Pass { Fixed, Frame, EndOfFrame };
    static void ResumePass(RuntimeImpl& rt, Pass pass);
    static bool RoutineReady(RoutineEntry& e, Pass pass, int frame, const detail::TimeState& t);
    static void CompactRoutines(RuntimeImpl& rt);

    // The frame, step by step (runtime_frame.cpp).
    static void Frame(RuntimeImpl& rt, float rawSeconds);
    // Advances the clock by one frame; returns the frame's scaled time.
    static float AdvanceClock(RuntimeImpl& rt, float rawSeconds);
    static void FixedSteps(RuntimeImpl& rt, float scaled);
    static void RunStarts(RuntimeImpl& rt);
    static void ProcessSceneLoads(RuntimeImpl& rt);
    static void LoadNow(RuntimeImpl& rt, int sceneIndex, LoadSceneMode mode);
    static void Broadcast(RuntimeImpl& rt, std::uint16_t bit, const std::function<void(GameBehaviour*)>& call);
    static void SendQuit(RuntimeImpl& rt);

    static GameBehaviour* AsBehaviour(Component* c) { return c->isBehaviour_ ? static_cast<GameBehaviour*>(c) : nullptr; }
    // Runs one callback; one that throws is logged and the frame goes on.
    template <class Call>
    static void SafeCall(GameBehaviour* mb, const char* what, Call call) {
        try {
            call(mb);
        } catch (const std::exception& e) {
            CallFailed(what, " of ", mb, e.what());
        } catch (...) {
            CallFailed(what, " of ", mb, nullptr);
        }
    }
    // Logs "<what><on><name> failed[: reason]" for a callback that threw.
    [[gnu::cold]] static void CallFailed(const char* what, const char* on, const Object* o,
                                         const char* reason);
};

namespace detail {
// Game times closer than this count as equal (due calls, waits, delayed destruction).
inline constexpr double kTimeEpsilon = 1e-6;
}  // namespace detail

}  // namespace engine
