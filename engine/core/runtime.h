#pragma once
// Runtime: owns every object, the scenes, the templates, time and the frame loop. One per process
// run (one per test). Step() runs one frame:
//   fixed steps (FixedUpdate, physicsStep, fixed-step routines), Start of new components, Update,
//   due delayed calls and timed routines, LateUpdate, renderFrame, end-of-frame routines, scene
//   loads, deferred destruction.
#include <memory>
#include <string>

#include "engine/core/event.h"

namespace engine {

struct RuntimeOptions {
    // Headless frames last exactly frameTime (deterministic); windowed frames read the clock.
    bool headless = true;
    float frameTime = 1.0f / 60.0f;
    // Non-empty: the data folder for the preference store and files.
    std::string dataDir = "";
};

struct RuntimeImpl;
class RenderWorld;

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    // Destroys every object (OnDisable, OnDestroy), then commits and closes the preference store.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();

    void Step();
    // One frame of the given length (clamped to 0.1 s for game time, like any frame).
    void StepFrame(float frameSeconds);
    void StepFrames(int frames);
    // Frames of frameTime until at least 'seconds' of frame time have passed.
    void StepSeconds(float seconds);

    // Going to the background and back: OnApplicationPause to every component, then applicationPaused.
    void SetPaused(bool paused);
    bool paused() const;
    void Quit();
    bool quitRequested() const;

    const RuntimeOptions& options() const;

    Event<bool> applicationPaused;
    Event<> applicationQuitting;
    // Once per frame before any game callback (input polling).
    Event<> frameBegin;
    // Once per fixed step, after FixedUpdate (the physics world steps here).
    Event<> physicsStep;
    // Once per frame after LateUpdate (nothing is attached headless).
    Event<> renderFrame;

    RuntimeImpl& impl() { return *impl_; }

    // What engine/render keeps of this runtime's scene (the drawn lists, the look); made there on
    // first use.
    std::shared_ptr<RenderWorld>& renderWorld() { return renderWorld_; }

private:
    // Before impl_, so it goes after every object and everything else the runtime holds.
    std::shared_ptr<RenderWorld> renderWorld_;
    std::unique_ptr<RuntimeImpl> impl_;
};

}  // namespace engine
