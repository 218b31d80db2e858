/*
 * Ties a window and a GL renderer to a Runtime's frame events and undoes this on destruction. The
 * runtime drives it: its hooks pump events and draw, and window events call back into the same
 * runtime to quit or pause. Those hooks hold raw pointers, so they must be removed before the
 * window and renderer go.
 */
#include "engine/platform/display.h"

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"

namespace engine {

std::unique_ptr<Display> Display::Open(Runtime& runtime, const WindowOptions& options) {
    std::unique_ptr<Display> d(new Display());
    d->window_ = Window::Create(options);
    if (!d->window_) return nullptr;
    d->renderer_ = GlRenderer::Create(*d->window_);
    if (!d->renderer_) return nullptr;
    // Set once both parts exist, so a Display dropped by an earlier return skips the hook removal
    // in its destructor.
    d->runtime_ = &runtime;
    Renderer::SetCurrent(d->renderer_.get());

    Window* window = d->window_.get();
    GlRenderer* renderer = d->renderer_.get();
    Runtime* rt = &runtime;
    d->frameBeginId_ = runtime.frameBegin.Add([window] { window->PumpEvents(); });
    d->renderFrameId_ = runtime.renderFrame.Add([window, renderer] {
        renderer->RenderFrame(Camera::main());
        window->Present();
    });
    window->quitRequested.Add([rt] { rt->Quit(); });
    window->backgroundChanged.Add([rt](bool away) {
        if (rt->paused() != away) rt->SetPaused(away);
    });
    return d;
}

Display::~Display() {
    if (runtime_ != nullptr) {
        runtime_->frameBegin.Remove(frameBeginId_);
        runtime_->renderFrame.Remove(renderFrameId_);
    }
    if (renderer_ && Renderer::Current() == renderer_.get()) Renderer::SetCurrent(nullptr);
    renderer_.reset();
    window_.reset();
}

}  // namespace engine
