#pragma once
// Engine-only: every SDL event a window pumps, in order, before the window reads it itself. For
// engine/input (keys, mouse, touch, game controllers) and engine/ui; game code never includes this.
#include "engine/core/event.h"

union SDL_Event;

namespace engine {

// One hook for the process (there is one window); raised from Window::PumpEvents.
Event<const SDL_Event&>& WindowRawEvents();

}  // namespace engine
