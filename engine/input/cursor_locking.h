#pragma once
// CursorLocking: whether the mouse cursor is locked (hidden and held in the window for mouse look).
// Input sets it while the right mouse button is held; the window applies it to the system cursor.
#include "engine/core/event.h"

namespace engine {

class CursorLocking {
public:
    static bool IsLocked();
    static void SetLocked(bool locked);
    // Raised with the new value when the lock changes. Listeners remove themselves.
    static inline Event<bool> lockChanged;
};

}  // namespace engine
