#pragma once
// Internal to engine/input: the one state behind the virtual axes and buttons, the devices, touches,
// the cursor lock and the gamepad flag. It belongs to the running Runtime: a new Runtime starts with
// an empty state, so nothing pressed or registered in one run (or one test) leaks into the next.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/math/vector2.h"

namespace engine::detail {

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
template <class T>
using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

// Held state plus the input frames of the last press and release; an edge reads true while the
// input frame is the one it was stamped with (see InputFrame).
struct EdgeState {
    bool held = false;
    int downFrame = -1;
    int upFrame = -1;

    // Returns whether the held state changed.
    bool Set(bool pressed, int frame) {
        if (pressed == held) return false;
        held = pressed;
        (pressed ? downFrame : upFrame) = frame;
        return true;
    }
};

struct AxisSlot {
    std::string name;
    float value = 0.0f;
    std::uint32_t generation = 0;  // 0: free
    bool owner = false;            // false: refused, waiting for the name to come free
    std::uint64_t order = 0;
};

struct TouchRecord {
    Touch touch;
    std::int64_t sourceId = 0;
    Vector2 frameStart;
    int frame = 0;
    bool endPending = false;  // lifted in the frame it came down: reported as Ended next frame
};

struct PadRecord {
    std::int64_t instanceId = 0;
    void* handle = nullptr;  // the platform's controller, closed when the pad goes
    std::array<bool, static_cast<std::size_t>(GamepadButton::Count)> buttons{};
    std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> axes{};
};

struct InputState {
    // Virtual layer.
    std::vector<AxisSlot> axes;
    NameMap<int> axisOwners;  // name -> owning slot
    NameMap<EdgeState> buttons;
    std::uint64_t axisOrder = 0;

    // Devices.
    std::array<EdgeState, static_cast<std::size_t>(KeyCode::Count)> keys{};
    std::vector<PadRecord> pads;
    std::vector<EdgeState> deviceButtons;  // parallel to the device button table
    std::array<EdgeState, 3> mouseButtons{};
    Vector2 mousePosition;
    Vector2 mouseDelta;  // this frame's relative motion, y up
    int mouseDeltaFrame = -1;
    bool gamepadActive = false;
    bool cursorLocked = false;
    bool developerKeys = false;

    // Touches.
    std::vector<TouchRecord> touches;

    int screenWidth = 1280;
    int screenHeight = 720;
    // Time::frameCount() at the last Runtime::renderFrame: from then until the next frame begins,
    // changes belong to the next frame.
    int renderedFrame = -1;
};

// The state of the running Runtime (reset when a new Runtime is first seen). Never null.
InputState& State();
// The frame that input changes made now belong to: the running frame (Time::frameCount() ticks
// right before Runtime::frameBegin), or, once a frame has been rendered and until the next one
// begins, the next frame. So a press made between two frames (a test, a late callback) is seen by
// every reader of the next frame, and a press made during a frame by the readers after it in that
// frame, and in both cases never again.
int InputFrame();
// Closes a platform controller (defined beside the platform event translation).
void ClosePadHandle(void* handle);
// Recomputes the named device buttons after a key or pad change.
void RefreshDeviceButtons(InputState& s);
void SetGamepadActive(InputState& s, bool active);
void SetCursorLocked(InputState& s, bool locked);
// Brings the touch list to the current frame: lifted fingers leave, the others turn Stationary.
void RollTouches(InputState& s);

}  // namespace engine::detail
