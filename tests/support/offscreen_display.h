#pragma once
// One hidden off-screen GL window per program, for rendering tests and benchmarks. It is made on
// first use and never closed: a context costs far more than a frame, and the GL driver's threads are
// best left idle, not half torn down, when the leak checker runs at exit. The renderer is null where
// no GL context can be made (callers skip then).
#include <cstdlib>
#include <memory>

#include "engine/platform/window.h"
#include "engine/render/gl_renderer.h"

struct OffscreenDisplay {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderer> renderer;
};

// The size is the first caller's; a program uses one size.
inline OffscreenDisplay& SharedOffscreenDisplay(int width, int height) {
    static OffscreenDisplay* display = [width, height] {
        // No X server in CI: the off-screen driver still gives real GL contexts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        auto* d = new OffscreenDisplay;
        engine::WindowOptions options;
        options.width = width;
        options.height = height;
        options.hidden = true;
        options.resizable = false;
        options.vsync = false;
        d->window = engine::Window::Create(options);
        if (d->window) d->renderer = engine::GlRenderer::Create(*d->window);
        return d;
    }();
    return *display;
}
