/*
 * Answers touch, mouse, key and screen size queries from the shared InputState. Held is a stored
 * flag, while down and up are frame numbers compared with InputFrame, so an edge lapses by itself
 * when the frame moves on. Touch phases do not lapse that way, so both touch queries run
 * RollTouches first.
 */
#include "engine/input/input.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input_state.h"

namespace engine {

namespace detail {

// Brings records from earlier frames up to this one and closes the gaps in place, keeping their
// order. Records already stamped with this frame pass unchanged, so repeated calls within a frame
// agree.
void RollTouches(InputState& s) {
    const int frame = detail::InputFrame();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < s.touches.size(); ++i) {
        TouchRecord t = s.touches[i];
        if (t.frame != frame) {
            // The end was already visible in the record's own frame, so the touch is dropped now.
            if (t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled) continue;
            // A pending end becomes Ended for this frame; the first roll in a later frame then
            // drops the record.
            t.touch.phase = t.endPending ? TouchPhase::Ended : TouchPhase::Stationary;
            t.endPending = false;
            // Movement is measured from here, so a touch that has not moved since the roll reports
            // a zero delta.
            t.frameStart = t.touch.position;
            t.frame = frame;
        }
        s.touches[kept++] = t;
    }
    s.touches.resize(kept);
}

}  // namespace detail

namespace {

// Null for None and for values past the table, which the key queries read as not held and no edge.
const detail::EdgeState* Key(KeyCode key) {
    if (key == KeyCode::None || key >= KeyCode::Count) return nullptr;
    return &detail::State().keys[static_cast<std::size_t>(key)];
}

const detail::EdgeState* MouseButton(int button) {
    if (button < 0 || button > 2) return nullptr;
    return &detail::State().mouseButtons[static_cast<std::size_t>(button)];
}

}  // namespace

int Input::touchCount() {
    detail::InputState& s = detail::State();
    detail::RollTouches(s);
    return static_cast<int>(s.touches.size());
}

Touch Input::GetTouch(int index) {
    detail::InputState& s = detail::State();
    detail::RollTouches(s);
    // The roll above may have dropped touches, so an index from an earlier frame can be out of
    // range by now.
    if (index < 0 || static_cast<std::size_t>(index) >= s.touches.size()) {
        Log::Error("Input: no touch at index " + std::to_string(index) + " (" + std::to_string(s.touches.size()) +
                   " touches)");
        return Touch{};
    }
    const detail::TouchRecord& t = s.touches[static_cast<std::size_t>(index)];
    Touch out = t.touch;
    out.deltaPosition = t.touch.position - t.frameStart;
    return out;
}

Vector2 Input::mousePosition() { return detail::State().mousePosition; }

bool Input::GetMouseButton(int button) {
    const detail::EdgeState* b = MouseButton(button);
    return b != nullptr && b->held;
}

bool Input::GetMouseButtonDown(int button) {
    const detail::EdgeState* b = MouseButton(button);
    return b != nullptr && b->downFrame == detail::InputFrame();
}

bool Input::GetMouseButtonUp(int button) {
    const detail::EdgeState* b = MouseButton(button);
    return b != nullptr && b->upFrame == detail::InputFrame();
}

bool Input::GetKey(KeyCode key) {
    const detail::EdgeState* k = Key(key);
    return k != nullptr && k->held;
}

bool Input::GetKeyDown(KeyCode key) {
    const detail::EdgeState* k = Key(key);
    return k != nullptr && k->downFrame == detail::InputFrame();
}

bool Input::GetKeyUp(KeyCode key) {
    const detail::EdgeState* k = Key(key);
    return k != nullptr && k->upFrame == detail::InputFrame();
}

int Input::screenWidth() { return detail::State().screenWidth; }
int Input::screenHeight() { return detail::State().screenHeight; }

}  // namespace engine
