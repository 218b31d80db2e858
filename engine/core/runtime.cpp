// Runtime: making, stepping and ending a runtime; the access to the current one; the frame's steps
// by name.
#include "engine/core/runtime.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/runtime_impl.h"
#include "engine/core/time.h"
#include "engine/physics/physics_system.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"

namespace engine {

namespace {

Runtime* g_current = nullptr;

struct NamedStep {
    FrameStep step;
    std::string_view name;
};

// The written order of a frame (RuntimeAccess::Frame runs it).
constexpr std::array<NamedStep, 16> kFrameOrder{{
    {FrameStep::Input, "Input"},
    {FrameStep::Start, "Start"},
    {FrameStep::FixedUpdate, "FixedUpdate"},
    {FrameStep::Physics, "Physics"},
    {FrameStep::Contacts, "Contacts"},
    {FrameStep::FixedRoutines, "FixedRoutines"},
    {FrameStep::Interpolation, "Interpolation"},
    {FrameStep::Update, "Update"},
    {FrameStep::DelayedCalls, "DelayedCalls"},
    {FrameStep::Routines, "Routines"},
    {FrameStep::LateUpdate, "LateUpdate"},
    {FrameStep::Ui, "Ui"},
    {FrameStep::Render, "Render"},
    {FrameStep::EndOfFrame, "EndOfFrame"},
    {FrameStep::SceneLoads, "SceneLoads"},
    {FrameStep::Destruction, "Destruction"},
}};

constexpr std::array<FrameStep, kFrameOrder.size()> kFrameSteps = [] {
    std::array<FrameStep, kFrameOrder.size()> steps{};
    for (std::size_t i = 0; i < steps.size(); ++i) steps[i] = kFrameOrder[i].step;
    return steps;
}();

// The hot paths (Ref, Time, the change counters) follow the current runtime through its state.
void MakeCurrent(Runtime* runtime, RuntimeImpl* impl) {
    g_current = runtime;
    detail::g_runtimeState = impl != nullptr ? &impl->state : &detail::IdleState();
}

}  // namespace

// ---- access ---------------------------------------------------------------------------------------

RuntimeImpl* RuntimeAccess::RtOrNull() {
    return g_current != nullptr ? g_current->impl_.get() : nullptr;
}

RuntimeImpl& RuntimeAccess::Rt() {
    if (g_current == nullptr) {
        Log::Error("engine: objects and scenes need a Runtime; none exists");
        std::abort();
    }
    return *g_current->impl_;
}

void RuntimeAccess::CallFailed(const char* what, const char* on, const Object* o, const char* reason) {
    // The callback may have destroyed the object it ran on.
    const std::string_view name =
        IsAlive(o) ? std::string_view(o->name()) : std::string_view("a destroyed object");
    if (reason != nullptr) Log::Error({what, on, name, " failed: ", reason});
    else Log::Error({what, on, name, " failed"});
}

// ---- Runtime --------------------------------------------------------------------------------------

Runtime::Runtime(RuntimeOptions options) : impl_(std::make_unique<RuntimeImpl>()) {
    if (g_current != nullptr) Log::Error("Runtime: another Runtime is still running; the new one takes over");
    impl_->options = std::move(options);
    impl_->owner = this;
    impl_->startClock = impl_->lastFrameClock = std::chrono::steady_clock::now();
    if (!(impl_->options.frameTime > 0.0f)) impl_->options.frameTime = 1.0f / 60.0f;
    impl_->physics = std::make_unique<PhysicsSystem>();
    impl_->state.physics = impl_->physics.get();
    MakeCurrent(this, impl_.get());
    // A new clock: the log measures its repeats on this runtime's time.
    Log::StopClock();
    Log::SetClock(0.0);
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
    // Its objects leave its own table: it is the current one while they go.
    Runtime* const previous = g_current;
    MakeCurrent(this, impl_.get());
    RuntimeImpl& rt = *impl_;
    if (!rt.quitSent) RuntimeAccess::SendQuit(rt);
    RuntimeAccess::DestroyEverything(rt);
    // The physics world goes after the colliders and bodies it mirrors.
    rt.state.physics = nullptr;
    rt.physics.reset();
    SceneManager::sceneLoaded.Clear();
    SceneManager::sceneUnloaded.Clear();
    SceneManager::activeSceneChanged.Clear();
    PlayerPrefs::Close();
    if (previous != nullptr && previous != this) {
        MakeCurrent(previous, previous->impl_.get());
        Log::SetClock(previous->impl_->state.time.realtime);
    } else {
        MakeCurrent(nullptr, nullptr);
        Log::StopClock();
    }
}

std::span<const FrameStep> Runtime::FrameOrder() { return kFrameSteps; }

std::string_view Runtime::FrameStepName(FrameStep step) {
    for (const NamedStep& s : kFrameOrder) {
        if (s.step == step) return s.name;
    }
    return "None";
}

FrameStep Runtime::frameStep() const { return impl_->step; }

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
