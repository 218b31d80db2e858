#pragma once
// Runtime: owns every object, the scenes, the templates, the clock, the handle table, the physics
// and the frame loop. One per process run (one per test); while it lives it is the current one,
// which the static calls (Time, Physics, LayerMask, Ref) reach. Step() runs one frame, in the order
// FrameStep lists.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace engine {

struct RuntimeOptions {
    // Headless frames last exactly frameTime (deterministic); windowed frames read the clock.
    bool headless = true;
    float frameTime = 1.0f / 60.0f;
    // Non-empty: the data folder for the preference store and files.
    std::string dataDir = "";
};

// The steps of one frame, in the order Step() runs them. The four fixed-step ones run once per fixed
// step (0 to 8 times a frame).
enum class FrameStep : std::uint8_t {
    None,           // between frames
    Input,          // frameBegin: the window's events and the input devices
    Start,          // Start of the components enabled since the last frame
    FixedUpdate,    // per fixed step: FixedUpdate (interpolated bodies back at their true pose),
    Physics,        //   the physics world steps and writes the bodies' poses back,
    Contacts,       //   contact callbacks, then trigger callbacks,
    FixedRoutines,  //   routines waiting for the fixed step
    Interpolation,  // interpolated bodies show their pose between the last two physics steps
    Update,         // Start of the components new since, then Update
    DelayedCalls,   // the delayed calls due (Invoke)
    Routines,       // routines waiting for a frame, for seconds or for a condition
    LateUpdate,     // the late work (the camera rig's comes last)
    Ui,             // the UI's layout and draw list, where a renderer draws the UI
    Render,         // renderFrame: the display draws and presents the frame
    EndOfFrame,     // routines waiting for the end of the frame
    SceneLoads,     // the scene loads asked for
    Destruction,    // the destruction deferred to the end of the frame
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

    // The steps of a frame in the order they run (None left out), and their names as the docs,
    // profiles and tests show them ("FixedUpdate", "Physics", ...).
    static std::span<const FrameStep> FrameOrder();
    static std::string_view FrameStepName(FrameStep step);
    // The step running now; None between frames.
    FrameStep frameStep() const;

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
    // Once per frame after LateUpdate and the UI (nothing is attached headless).
    Event<> renderFrame;

    // What engine/render keeps of this runtime's scene (the drawn lists, the look); made there on
    // first use.
    std::shared_ptr<RenderWorld>& renderWorld() { return renderWorld_; }

private:
    friend struct RuntimeAccess;
    // Before impl_, so it goes after every object and everything else the runtime holds.
    std::shared_ptr<RenderWorld> renderWorld_;
    std::unique_ptr<RuntimeImpl> impl_;
};

}  // namespace engine
