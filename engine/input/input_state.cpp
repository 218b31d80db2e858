#include "engine/input/input_state.h"

#include <memory>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input_devices.h"

namespace engine::detail {

namespace {

// Kept alive by a handler in the bound Runtime's own event: it expires when that Runtime is gone,
// which tells a new Runtime at the same address apart from the old one.
struct Binding {};

InputState* g_state = new InputState();  // never destroyed: handles may outlive static teardown
std::weak_ptr<Binding> g_binding;
Runtime* g_boundRuntime = nullptr;

void Rebind(Runtime* rt) {
    for (PadRecord& p : g_state->pads) ClosePadHandle(p.handle);
    const int width = g_state->screenWidth;
    const int height = g_state->screenHeight;
    *g_state = InputState();
    g_state->screenWidth = width;
    g_state->screenHeight = height;
    g_state->axes.reserve(16);
    g_state->touches.reserve(10);
    g_state->deviceButtons.resize(InputDevices::ButtonBindings().size());
    // Bound between frames (or early in the first one) as a rule: count from the next frame.
    g_state->renderedFrame = Time::frameCount();
    auto token = std::make_shared<Binding>();
    rt->renderFrame.Add([token] { g_state->renderedFrame = Time::frameCount(); });
    g_binding = token;
    g_boundRuntime = rt;
}

}  // namespace

InputState& State() {
    Runtime* rt = Runtime::Current();
    if (rt != nullptr && (rt != g_boundRuntime || g_binding.expired())) Rebind(rt);
    return *g_state;
}

int InputFrame() {
    const int frame = Time::frameCount();
    return State().renderedFrame == frame ? frame + 1 : frame;
}

}  // namespace engine::detail
