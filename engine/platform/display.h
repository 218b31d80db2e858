#pragma once
// Display: the window, the GL renderer and their hooks into a Runtime, made in one call. It is the
// windowed game's whole set-up:
//
//     auto display = engine::Display::Open(runtime, engine::WindowOptions{});  // null: no window/GL
//     while (!runtime.quitRequested()) runtime.Step();
//     display.reset();  // before the runtime goes
//
// While open: the renderer is Renderer::Current(); each frame Runtime::frameBegin pumps the
// window's events, Runtime::renderFrame draws everything through Camera::main() and presents it;
// closing the window asks the runtime to quit, and minimising it (or the app going to the
// background) pauses the runtime until it comes back. Headless runs never make one.
#include <memory>

#include "engine/platform/window.h"

namespace engine {

class GlRenderer;
class Runtime;

class Display {
public:
    static std::unique_ptr<Display> Open(Runtime& runtime, const WindowOptions& options = {});
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    Window& window() { return *window_; }
    GlRenderer& renderer() { return *renderer_; }

private:
    Display() = default;

    Runtime* runtime_ = nullptr;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> renderer_;
    int frameBeginId_ = 0;
    int renderFrameId_ = 0;
};

}  // namespace engine
