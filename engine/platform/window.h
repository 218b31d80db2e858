#pragma once
// Window: the game's window and its GL context (SDL2; GL 3.3 core, else GLES 3.0; functions
// loaded through libepoxy), vertical sync, frame pacing and the window's events.
//
// Events are pumped once per frame (PumpEvents, normally from Runtime::frameBegin) and come out as
// the engine-level events below; engine/input and engine/ui take the raw events through the hook in
// window_raw_events.h. Present() shows the drawn frame; with vertical sync off it then waits for the
// next slot of the target frame rate (Application::targetFrameRate when set above 0, else the
// options' rate), so the loop never burns a core. QualitySettings::vSyncCount and
// Application::targetFrameRate changed by the game are picked up at the next Present().
//
// The usual wiring is Display (display.h): window, GL renderer and the runtime's frame hooks in one.
#include <memory>
#include <string>

#include "engine/core/event.h"

namespace engine {

struct WindowOptions {
    std::string title = "Vantage City";
    int width = 1280;
    int height = 720;
    bool vsync = true;
    // Frames per second when vertical sync is off (or not honoured by the display).
    int targetFrameRate = 60;
    bool resizable = true;
    // Not shown on screen (tests, benchmarks); rendering still works.
    bool hidden = false;
    // Ask for GLES 3.0 first (as on phones), GL 3.3 core after it.
    bool preferGles = false;
};

class Window {
public:
    // Null, with the reason logged, when no video driver or GL context is available.
    static std::unique_ptr<Window> Create(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size of the GL drawable in pixels.
    int width() const;
    int height() const;
    // "OpenGL 3.3" style text of the context made, and whether it is a GLES one.
    const std::string& contextDescription() const;
    bool isGles() const;

    // Asks for a new window size in pixels (sides below 1 count as 1); the drawable follows once
    // the window system has applied it.
    void SetSize(int width, int height);

    void SetVsync(bool on);
    bool vsync() const;
    void SetTargetFrameRate(int framesPerSecond);
    int targetFrameRate() const;

    // Whether the game has locked the pointer (mouse look); applied at once.
    void SetRelativeMouse(bool on);

    void MakeCurrent();
    // Reads every pending event: the raw hook first, then the events below.
    void PumpEvents();
    // Shows the frame and paces to the target rate.
    void Present();

    Event<> quitRequested;
    // The drawable's new size in pixels.
    Event<int, int> resized;
    Event<bool> focusChanged;
    // True when minimised or sent to the background (the game pauses), false on return.
    Event<bool> backgroundChanged;

    struct Impl;

private:
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
