/*
 * Runs an SDL window with its GL context: it starts video, picks a context, translates SDL events
 * and paces frames. Create hands a working window and context to an Impl, which destroys them with
 * the Window. Each frame then goes through PumpEvents and Present. Present compares global
 * settings with the values it last saw, and it shares the paced flag with the setters, which clear
 * it to restart the frame schedule.
 */
#include "engine/platform/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/window_raw_events.h"

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds only. The leak checker's tracking of dynamically loaded thread-local storage
// misreads the GL driver's (glibc 2.36 with this libasan) and crashes the check at exit; without
// that tracking the check still covers every heap block. ASAN_OPTIONS can still override it.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Video and the GL library are started once and kept for the process: the driver's worker
// threads and caches outlive an unload, and starting it again for every window costs more than a
// frame.
bool g_videoReady = false;

// The flag is set only after both steps succeed, so a failed start is tried again by the next
// Create.
bool AcquireVideo() {
    if (g_videoReady) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: no video driver: ") + SDL_GetError());
        return false;
    }
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        Log::Error(std::string("Window: no GL library: ") + SDL_GetError());
        // Balances the successful init above, since SDL counts inits per subsystem and a retry
        // will init again.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    g_videoReady = true;
    return true;
}

}  // namespace

// The hook is built on first call, so it can be subscribed to before any window exists, even
// during static initialisation.
Event<const SDL_Event&>& WindowRawEvents() {
    static Event<const SDL_Event&> hook;
    return hook;
}

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string description;
    bool gles = false;
    bool vsync = false;
    int targetFrameRate = 60;
    // Last values seen of the game's global settings. Present acts only when a global differs from
    // these, so a direct SetVsync call holds until the game changes vSyncCount.
    int seenVsyncCount = 0;
    int seenAppFrameRate = -1;
    Clock::time_point nextFrame{};
    // False means nextFrame holds no usable slot, and the next Present starts a new schedule.
    bool paced = false;

    // The context goes before its window. Both are null when Create failed, hence the checks.
    ~Impl() {
        if (context != nullptr) SDL_GL_DeleteContext(context);
        if (window != nullptr) SDL_DestroyWindow(window);
    }

    // The application's rate wins when above 0, then the window's own, then 60. With -1 and 30 the
    // result is 30; with 120 and 30 it is 120. The result is always positive, which Present needs
    // because it divides by it.
    int FrameRate() const {
        const int app = Application::targetFrameRate;
        if (app > 0) return app;
        return targetFrameRate > 0 ? targetFrameRate : 60;
    }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
Window::~Window() = default;

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
    if (!AcquireVideo()) return nullptr;
    auto impl = std::make_unique<Impl>();
    const int w = options.width > 0 ? options.width : 1280;
    const int h = options.height > 0 ? options.height : 720;
    // No high-DPI drawable: pointer positions and drawable pixels stay the same units.
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    struct Attempt {
        int profile, major, minor;
        const char* name;
    };
    const Attempt core{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"};
    const Attempt es{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0"};
    // Both profiles are tried whichever is preferred; preferGles only changes the order.
    const Attempt attempts[] = {options.preferGles ? es : core, options.preferGles ? core : es};
    std::string failures;
    {
        for (const Attempt& a : attempts) {
            // GL attributes are global to SDL and outlive a window, so each attempt starts from
            // the defaults rather than from leftovers of the last one.
            SDL_GL_ResetAttributes();
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
            SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
            SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
            SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
            // The window is recreated per attempt: a GL window cannot switch to a GLES config.
            SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                                  SDL_WINDOWPOS_CENTERED, w, h, flags);
            if (window == nullptr) {
                // Reasons are collected and logged only if no attempt succeeds, so a working
                // fallback leaves no error in the log.
                failures += std::string(" window: ") + SDL_GetError() + ";";
                continue;
            }
            SDL_GLContext context = SDL_GL_CreateContext(window);
            if (context == nullptr) {
                failures += std::string(" ") + a.name + ": " + SDL_GetError() + ";";
                SDL_DestroyWindow(window);
                continue;
            }
            impl->window = window;
            impl->context = context;
            impl->gles = a.profile == SDL_GL_CONTEXT_PROFILE_ES;
            impl->description = a.name;
            break;
        }
    }
    if (impl->context == nullptr) {
        Log::Error("Window: no GL context could be made:" + failures);
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::Info("Window: " + impl->description + " context (" + (version ? version : "?") + ", " +
              (renderer ? renderer : "?") + ")");
    impl->targetFrameRate = options.targetFrameRate;
    impl->seenAppFrameRate = Application::targetFrameRate;
    std::unique_ptr<Window> made(new Window(std::move(impl)));
    made->SetVsync(options.vsync);
    // Taken as already seen, so options.vsync decides until the game changes the count. With vsync
    // true and a count of 0, sync stays on at the first Present.
    made->impl_->seenVsyncCount = QualitySettings::vSyncCount;
    return made;
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(impl_->window, width > 0 ? width : 1, height > 0 ? height : 1);
}

const std::string& Window::contextDescription() const { return impl_->description; }
bool Window::isGles() const { return impl_->gles; }

void Window::SetVsync(bool on) {
    // The swap interval applies to the current context, so this window's must be current first.
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    // Adaptive sync first (late frames are shown at once), then plain sync.
    impl_->vsync = on && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!on) SDL_GL_SetSwapInterval(0);
    // The frame period depends on vsync, so slots planned with the old setting no longer fit.
    impl_->paced = false;
}

bool Window::vsync() const { return impl_->vsync; }

// Has no effect while Application::targetFrameRate is above 0. A value of 0 or less is stored as
// it is and counts as 60 in FrameRate.
void Window::SetTargetFrameRate(int framesPerSecond) {
    impl_->targetFrameRate = framesPerSecond;
    impl_->paced = false;
}

int Window::targetFrameRate() const { return impl_->FrameRate(); }

void Window::SetRelativeMouse(bool on) {
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(impl_->window, impl_->context); }

void Window::PumpEvents() {
    SDL_Event e;
    const Uint32 ours = SDL_GetWindowID(impl_->window);
    while (SDL_PollEvent(&e) != 0) {
        // Raised before any filtering, so subscribers also get events of other windows and types
        // the switch ignores.
        WindowRawEvents().Invoke(e);
        switch (e.type) {
            case SDL_QUIT:
                quitRequested.Invoke();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                backgroundChanged.Invoke(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                backgroundChanged.Invoke(false);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.windowID != ours) break;
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        // SDL also sends SDL_QUIT when the last window closes, so one click can
                        // raise quitRequested twice and its listeners must accept repeats.
                        quitRequested.Invoke();
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // The size is read back from the drawable rather than taken from the
                        // event, which reports window units.
                        resized.Invoke(width(), height());
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focusChanged.Invoke(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focusChanged.Invoke(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        backgroundChanged.Invoke(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        backgroundChanged.Invoke(false);
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
}

void Window::Present() {
    Impl& s = *impl_;
    if (QualitySettings::vSyncCount != s.seenVsyncCount) {
        s.seenVsyncCount = QualitySettings::vSyncCount;
        // A count above 0 simply means on: 2 does not wait for every second refresh.
        SetVsync(s.seenVsyncCount > 0);
    }
    if (Application::targetFrameRate != s.seenAppFrameRate) {
        s.seenAppFrameRate = Application::targetFrameRate;
        s.paced = false;
    }
    SDL_GL_SwapWindow(s.window);

    // With sync on, the swap waits for the display; some drivers (offscreen, virtual displays)
    // accept the setting and never wait, so frames are still held to twice the target rate.
    const int rate = s.FrameRate();
    // At a rate of 60 the period is 16,666,666 ns with sync off and, at 120 slots a second,
    // 8,333,333 ns with sync on. Where the display really waits, the shorter period rarely adds a
    // sleep.
    const auto period = std::chrono::nanoseconds(1'000'000'000LL / (s.vsync ? rate * 2 : rate));
    const Clock::time_point now = Clock::now();
    // One period of lateness is tolerated. With a 16 ms period and a slot at 100 ms, a frame at
    // 110 ms does not sleep and the next slot is 116 ms; a frame at 120 ms restarts the schedule
    // with a slot at 136 ms.
    if (!s.paced || now > s.nextFrame + period) {
        // First frame, or far behind (a stall): start counting again rather than rushing to catch up.
        s.nextFrame = now + period;
        s.paced = true;
        return;
    }
    if (now < s.nextFrame) std::this_thread::sleep_until(s.nextFrame);
    // Steps from the planned slot, not from the present time, so small delays and oversleeping do
    // not add up and the average rate holds.
    s.nextFrame += period;
}

}  // namespace engine
