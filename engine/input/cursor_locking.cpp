/*
 * Keeps the lock flag in the shared input state and announces each flip.
 */
#include "engine/input/cursor_locking.h"

#include "engine/input/input_state.h"

namespace engine {

namespace detail {

void SetCursorLocked(InputState& s, bool locked) {
    if (s.cursorLocked == locked) return;
    // Stored before the event, so a listener setting the same value again returns early instead of
    // recursing.
    s.cursorLocked = locked;
    CursorLocking::lockChanged.Invoke(locked);
}

}  // namespace detail

bool CursorLocking::IsLocked() { return detail::State().cursorLocked; }

void CursorLocking::SetLocked(bool locked) { detail::SetCursorLocked(detail::State(), locked); }

}  // namespace engine
