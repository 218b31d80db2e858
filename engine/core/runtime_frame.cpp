// RuntimeAccess: the frame loop. Frame() is the written order of the systems a frame steps; each
// step is named (FrameStep) for the docs, profiles and tests. Then the scene loads and the quit.
#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/runtime_impl.h"
#include "engine/physics/physics_system.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

constexpr float kMaxFrameSeconds = 0.1f;
// With fixedDeltaTime 0.02, a full 0.1 s frame at timeScale 1 needs 5 steps. At timeScale 2.5 it
// brings 0.25 s: 8 steps use 0.16, and of the 0.09 left FixedSteps keeps the 0.01 short of a whole
// step.
constexpr int kMaxFixedStepsPerFrame = 8;

}  // namespace

void RuntimeAccess::RunStarts(RuntimeImpl& rt) {
    // A Start that enables other components fills startQueue while startBatch is being walked; the
    // loop repeats until nothing new was queued, so those start in the same call.
    while (!rt.startQueue.empty()) {
        rt.startBatch.swap(rt.startQueue);
        for (std::size_t i = 0; i < rt.startBatch.size(); ++i) {
            GameBehaviour* mb = rt.startBatch[i].get();
            if (mb == nullptr) continue;
            mb->startQueued_ = false;
            if (mb->started_ || !mb->live_) continue;  // queued again when next enabled
            // An object that destroyed itself (a duplicate singleton in its Awake) does nothing more.
            if (mb->destroyRequested_ || mb->gameObject_->destroyRequested_) continue;
            // Set before the call, so a Start that throws is not repeated and the component still
            // gets its updates.
            mb->started_ = true;
            SafeCall(mb, "Start", [](GameBehaviour* x) { x->Start(); });
        }
        rt.startBatch.clear();
    }
}

float RuntimeAccess::AdvanceClock(RuntimeImpl& rt, float rawSeconds) {
    detail::TimeState& t = rt.state.time;
    // NaN, infinite or negative lengths become 0: the frame is counted but the clock stands still.
    const float raw = std::isfinite(rawSeconds) && rawSeconds > 0.0f ? rawSeconds : 0.0f;
    ++t.frameCount;
    t.unscaledDeltaTime = raw;
    t.unscaledTime += raw;
    // Headless real time is the sum of the frame lengths, so it repeats exactly from run to run.
    if (rt.options.headless) {
        t.realtime = t.unscaledTime;
    } else {
        t.realtime = std::chrono::duration<double>(std::chrono::steady_clock::now() - rt.startClock).count();
    }
    Log::SetClock(t.realtime);
    // Clamp before accumulating, so a stall is not replayed as a burst of fixed steps.
    const float scaled = std::min(raw, kMaxFrameSeconds) * t.timeScale;
    // A raw 0.5 s at timeScale 2 gives unscaledDeltaTime 0.5 but deltaTime 0.2.
    t.deltaTime = scaled;
    t.time += scaled;
    return scaled;
}

void RuntimeAccess::FixedSteps(RuntimeImpl& rt, float scaled) {
    detail::TimeState& t = rt.state.time;
    PhysicsSystem& physics = *rt.physics;
    t.accumulator += scaled;
    int steps = 0;
    // The epsilon keeps rounding from delaying a due step by a frame. With 0.005 left over,
    // fixedDeltaTime 0.02 and a scaled 0.04, two steps run and 0.005 remains, so Interpolate gets
    // 0.25.
    while (t.accumulator + detail::kTimeEpsilon >= t.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        rt.step = FrameStep::FixedUpdate;
        // Interpolate left shown poses on the bodies last frame, and physics must not start from
        // those. Later steps of this frame begin from what Simulate wrote.
        if (steps == 0) physics.RestoreTruePoses();
        t.accumulator -= t.fixedDeltaTime;
        ++steps;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixed = true;
        rt.step = FrameStep::FixedUpdate;
        rt.fixedList.Run([](GameBehaviour* mb) {
            // A component enabled since the last RunStarts may be in the list already; it waits
            // until its Start has run.
            if (mb->started_) SafeCall(mb, "FixedUpdate", [](GameBehaviour* x) { x->FixedUpdate(); });
        });
        rt.step = FrameStep::Physics;
        physics.Simulate();
        rt.step = FrameStep::Contacts;
        physics.DispatchContacts();
        rt.step = FrameStep::FixedRoutines;
        ResumePass(rt, Pass::Fixed);
        t.inFixed = false;
    }
    // Past the cap the game clock falls behind instead of spiralling.
    if (t.accumulator >= t.fixedDeltaTime)
        t.accumulator = std::fmod(t.accumulator, static_cast<double>(t.fixedDeltaTime));
    // A step let through by the epsilon can leave the accumulator just below zero, which would
    // give a negative interpolation fraction.
    if (t.accumulator < 0.0) t.accumulator = 0.0;
    rt.step = FrameStep::Interpolation;
    physics.Interpolate(static_cast<float>(t.accumulator / t.fixedDeltaTime));
}

void RuntimeAccess::Frame(RuntimeImpl& rt, float rawSeconds) {
    // The clock moves first, so frameBegin handlers already see this frame's time.
    const float scaled = AdvanceClock(rt, rawSeconds);
    rt.step = FrameStep::Input;
    rt.owner->frameBegin.Invoke();
    rt.step = FrameStep::Start;
    RunStarts(rt);
    FixedSteps(rt, scaled);
    rt.step = FrameStep::Update;
    // Components enabled during the fixed steps get their Start here, ahead of their first Update.
    RunStarts(rt);
    rt.updateList.Run([](GameBehaviour* mb) {
        if (mb->started_) SafeCall(mb, "Update", [](GameBehaviour* x) { x->Update(); });
    });
    rt.step = FrameStep::DelayedCalls;
    ProcessInvokes(rt);
    rt.step = FrameStep::Routines;
    ResumePass(rt, Pass::Frame);
    rt.step = FrameStep::LateUpdate;
    rt.lateList.Run([](GameBehaviour* mb) {
        // A component enabled during Update has not started yet, so its first LateUpdate comes
        // next frame.
        if (mb->started_) SafeCall(mb, "LateUpdate", [](GameBehaviour* x) { x->LateUpdate(); });
    });
    rt.step = FrameStep::Ui;
    if (rt.state.uiInstalled) {
        // Immediate destroys asked for by UI code wait until RenderFrame returns.
        const CallbackScope scope(rt);
        UiSystem::RenderFrame();
    }
    rt.step = FrameStep::Render;
    rt.owner->renderFrame.Invoke();
    rt.step = FrameStep::EndOfFrame;
    ResumePass(rt, Pass::EndOfFrame);
    rt.step = FrameStep::SceneLoads;
    ProcessSceneLoads(rt);
    rt.step = FrameStep::Destruction;
    // Runs after the scene loads, so whatever a scene builder or a sceneLoaded handler asks to
    // destroy goes in this same frame.
    ProcessDestroys(rt);
    CompactObjects(rt);
    rt.step = FrameStep::None;
    if (rt.quitRequested && !rt.quitSent) SendQuit(rt);
}

void RuntimeAccess::LoadNow(RuntimeImpl& rt, int sceneIndex, LoadSceneMode mode) {
    const RegisteredScene& reg = rt.registry[static_cast<std::size_t>(sceneIndex)];
    // Taken before the scene list is emptied, for activeSceneChanged below.
    Scene previous = SceneManager::GetActiveScene();
    if (mode == LoadSceneMode::Single) {
        // Every root outside the kept and template sets goes, children with it.
        std::vector<Ref<GameObject>> roots;
        for (GameObject* g : rt.objects) {
            if (g != nullptr && g->transform_.parent_ == nullptr && g->sceneHandle_ > 0)
                roots.emplace_back(g);
        }
        // Destroyed at once, not deferred, so the old scene's OnDestroy calls come before the new
        // builder. The Refs cover roots that go during an earlier one's callbacks.
        for (auto& r : roots) {
            if (GameObject* g = r.get()) DestroyGameObject(rt, g);
        }
        // Moved out first, so sceneUnloaded handlers find the old scenes gone and cannot disturb
        // the list being walked.
        std::vector<SceneRecord> unloaded = std::move(rt.scenes);
        rt.scenes.clear();
        for (const SceneRecord& s : unloaded)
            SceneManager::sceneUnloaded.Invoke(Scene(s.handle, s.name, s.buildIndex));
    }
    const int handle = rt.nextSceneHandle++;
    rt.scenes.push_back({handle, reg.name, sceneIndex});
    const Scene scene(handle, reg.name, sceneIndex);
    const int savedCreation = rt.creationScene;
    rt.creationScene = handle;
    // Set before the builder runs, so it already sees its own scene as the active one.
    if (mode == LoadSceneMode::Single) {
        rt.activeScene = handle;
        rt.state.time.levelLoadTime = rt.state.time.time;
    }
    // Copied: a builder may register scenes and move the registry.
    auto builder = reg.builder;
    try {
        // A builder that throws leaves a partly built scene, which stays listed; the events below
        // are still sent.
        if (builder) builder();
    } catch (const std::exception& e) {
        Log::Error("scene " + scene.name() + " failed to build: " + e.what());
    }
    // An additive load hands creationScene back: with scene 3 current, adding scene 4 uses 4
    // during the build and then returns to 3. A single load keeps its own handle.
    rt.creationScene = mode == LoadSceneMode::Single ? handle : savedCreation;
    if (mode == LoadSceneMode::Single) SceneManager::activeSceneChanged.Invoke(previous, scene);
    SceneManager::sceneLoaded.Invoke(scene, mode);
}

void RuntimeAccess::ProcessSceneLoads(RuntimeImpl& rt) {
    for (AsyncLoad& load : rt.asyncLoads) {
        AsyncOperation* op = load.operation.get();
        if (op->done_ || load.queued) continue;
        // From 0 the progress goes 0.3, 0.6, 0.9 over three frames and the load is queued on the
        // fourth. It rests at 0.9 for as long as allowSceneActivation is false.
        if (op->progress_ < 0.9f) {
            op->progress_ = std::min(0.9f, op->progress_ + 0.3f);
        } else if (op->allowSceneActivation) {
            load.queued = true;
            // The pointer is to the heap object that asyncLoads owns, so it holds even if a
            // builder adds loads and the vector moves.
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
            // Progress and done are set before the event, so a completed handler sees a finished
            // operation.
            r.operation->progress_ = 1.0f;
            r.operation->done_ = true;
            r.operation->completed.Invoke(r.operation);
        }
    }
}

void RuntimeAccess::Broadcast(RuntimeImpl& rt, std::uint16_t bit,
                              const std::function<void(GameBehaviour*)>& call) {
    // Targets are gathered before the first call, because a callback may create or destroy objects
    // and change rt.objects. One destroyed by an earlier callback reads as null and is skipped.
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
    // Set before the callbacks; frames stepped after this one do not send the quit again.
    rt.quitSent = true;
    Broadcast(rt, detail::kOnApplicationQuit, [](GameBehaviour* mb) { mb->OnApplicationQuit(); });
    rt.owner->applicationQuitting.Invoke();
}

}  // namespace engine
