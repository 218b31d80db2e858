#pragma once
// Internal to engine (engine/platform, engine/input and engine/ui): every SDL event a window pumps, in
// order, before the window reads it itself; for the keys, mouse, touches and game controllers.
#include "engine/core/event.h"

union SDL_Event;

namespace engine {

// One hook for the process (there is one window); raised from Window::PumpEvents.
Event<const SDL_Event&>& WindowRawEvents();

}  // namespace engine
