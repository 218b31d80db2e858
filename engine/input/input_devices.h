#pragma once
// InputDevices: the keyboard, mouse and game controllers read as the game's named axes and buttons,
// through two fixed tables (below), plus the gamepad-in-use flag that hides the on-screen controls
// and the switch for the developer keys. The devices are read, never registered as virtual axes.
//
// Axes (keys give -1/0/+1; the larger magnitude of keys and pad wins):
//   "Horizontal"    D, Right / A, Left          left stick x
//   "Vertical"      W, Up / S, Down             left stick y
//   "Horizontal_R"  -                           right stick x, as a per-frame look amount
//   "Vertical_R"    -                           right stick y, as a per-frame look amount
//   "Mouse X/Y"     mouse motion while the right button is held (the cursor is locked then)
//   "Vertical_Heli" R / F                       d-pad up / down
//   "Lean"          E / Q                       right / left shoulder
//   "Radio"         Period / Comma              d-pad right / left
// Look amounts use the look pad's scale: screen sides moved per frame (the mouse: pixels divided by
// the larger screen side; the stick: kStickLookSpeed screen sides per second at full deflection).
//
// Buttons:
//   "Jump" Space, South        "Sprint" Left Shift, left stick press   "Crouch" C, East
//   "Walk" Left Ctrl           "Fire" J, right trigger                 "Aim" K, left trigger
//   "Fire2" L, West            "ShootRope" G, left shoulder            "Fly" V, North
//   "Action" T, West           "Reset" X, right stick press            "SuperKick" H, right shoulder
//   "TurnLeft" Q, left shoulder   "TurnRight" E, right shoulder
//   "Laser" 1  "Flame" 2  "Webthrow" 3  "Ballonthrow" 4  "Bubblethrow" 5
// The same key or pad button may serve several names: each is read in a different situation (on
// foot, in a vehicle kind).
#include <span>
#include <string_view>

#include "engine/core/event.h"
#include "engine/input/key_code.h"

namespace engine {

struct DeviceAxisBinding {
    std::string_view name;
    KeyCode positive = KeyCode::None;
    KeyCode positiveAlt = KeyCode::None;
    KeyCode negative = KeyCode::None;
    KeyCode negativeAlt = KeyCode::None;
    GamepadAxis stick = GamepadAxis::Count;  // a stick axis, dead-zoned with its partner
    GamepadButton padPositive = GamepadButton::Count;
    GamepadButton padNegative = GamepadButton::Count;
    bool look = false;  // the stick gives per-frame look amounts
};

struct DeviceButtonBinding {
    std::string_view name;
    KeyCode key = KeyCode::None;
    GamepadButton pad = GamepadButton::Count;
    GamepadAxis trigger = GamepadAxis::Count;
};

class InputDevices {
public:
    // Sticks inside this radius read 0; the rest of the travel is rescaled to 0..1.
    static constexpr float kStickDeadZone = 0.15f;
    // Triggers past this read as pressed buttons.
    static constexpr float kTriggerThreshold = 0.5f;
    static constexpr float kStickLookSpeed = 0.5f;

    static std::span<const DeviceAxisBinding> AxisBindings();
    static std::span<const DeviceButtonBinding> ButtonBindings();

    // The device value of a named axis (0 for a name no device gives).
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static int gamepadCount();
    // True from the first use of a gamepad (a button, a trigger or a stick out of its dead zone) until
    // the next touch or left click, or until the last gamepad is unplugged. UI code hides the
    // on-screen controls while it is true.
    static bool gamepadActive();
    // Raised with the new value each time gamepadActive changes. Listeners remove themselves.
    static inline Event<bool> gamepadActiveChanged;

    // Developer keys (the config export, the projection toggle) answer only while this is on; it is
    // off in every new run.
    static void SetDeveloperKeys(bool enabled);
    static bool developerKeys();
    // The key went down this frame and the developer keys are on.
    static bool GetDeveloperKeyDown(KeyCode key);
};

}  // namespace engine
