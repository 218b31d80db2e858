/*
 * Works out named axes and buttons from the held keys, pad buttons, triggers and sticks in the
 * shared InputState. An axis is computed at the moment GetAxis is called, but buttons are prepared
 * ahead: RefreshDeviceButtons folds key, pad button and trigger into one edge record per name, and
 * the button getters only look that record up. Code that changes a key or pad record must
 * therefore call RefreshDeviceButtons afterwards, or the named buttons keep their old state.
 * Presses and releases are stored as frame numbers and compared with the current input frame, so
 * they stop reading true once the frame moves on.
 */
#include "engine/input/input_devices.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input_state.h"

namespace engine {

namespace {

using K = KeyCode;
using P = GamepadButton;
using A = GamepadAxis;

constexpr std::array kAxes{
    DeviceAxisBinding{"Horizontal", K::D, K::RightArrow, K::A, K::LeftArrow, A::LeftX},
    DeviceAxisBinding{"Vertical", K::W, K::UpArrow, K::S, K::DownArrow, A::LeftY},
    DeviceAxisBinding{"Horizontal_R", K::None, K::None, K::None, K::None, A::RightX, P::Count, P::Count, true},
    DeviceAxisBinding{"Vertical_R", K::None, K::None, K::None, K::None, A::RightY, P::Count, P::Count, true},
    DeviceAxisBinding{"Vertical_Heli", K::R, K::None, K::F, K::None, A::Count, P::DpadUp, P::DpadDown},
    DeviceAxisBinding{"Lean", K::E, K::None, K::Q, K::None, A::Count, P::RightShoulder, P::LeftShoulder},
    DeviceAxisBinding{"Radio", K::Period, K::None, K::Comma, K::None, A::Count, P::DpadRight, P::DpadLeft},
};

// A row's position here is also its index in InputState::deviceButtons, which RefreshDeviceButtons
// fills and DeviceButton reads. P::Count in the pad slot means no pad button, so Fire and Aim
// answer to a trigger instead.
constexpr std::array kButtons{
    DeviceButtonBinding{"Jump", K::Space, P::South},
    DeviceButtonBinding{"Sprint", K::LeftShift, P::LeftStick},
    DeviceButtonBinding{"Crouch", K::C, P::East},
    DeviceButtonBinding{"Walk", K::LeftControl},
    DeviceButtonBinding{"Fire", K::J, P::Count, A::RightTrigger},
    DeviceButtonBinding{"Aim", K::K, P::Count, A::LeftTrigger},
    DeviceButtonBinding{"Fire2", K::L, P::West},
    DeviceButtonBinding{"ShootRope", K::G, P::LeftShoulder},
    DeviceButtonBinding{"Fly", K::V, P::North},
    DeviceButtonBinding{"Action", K::T, P::West},
    DeviceButtonBinding{"Reset", K::X, P::RightStick},
    DeviceButtonBinding{"SuperKick", K::H, P::RightShoulder},
    DeviceButtonBinding{"TurnLeft", K::Q, P::LeftShoulder},
    DeviceButtonBinding{"TurnRight", K::E, P::RightShoulder},
    DeviceButtonBinding{"Laser", K::Alpha1},
    DeviceButtonBinding{"Flame", K::Alpha2},
    DeviceButtonBinding{"Webthrow", K::Alpha3},
    DeviceButtonBinding{"Ballonthrow", K::Alpha4},
    DeviceButtonBinding{"Bubblethrow", K::Alpha5},
};

constexpr std::string_view kMouseX = "Mouse X";
constexpr std::string_view kMouseY = "Mouse Y";

// None marks an unused slot in the tables and reads as not held, so the callers need no test of
// their own.
bool KeyHeld(const detail::InputState& s, KeyCode k) {
    return k != KeyCode::None && s.keys[static_cast<std::size_t>(k)].held;
}

// One pad holding the button is enough; Count is the empty slot and must not be used as an index.
bool PadHeld(const detail::InputState& s, GamepadButton b) {
    if (b == GamepadButton::Count) return false;
    for (const detail::PadRecord& p : s.pads) {
        if (p.buttons[static_cast<std::size_t>(b)]) return true;
    }
    return false;
}

float AxisOf(const detail::PadRecord& p, GamepadAxis a) { return p.axes[static_cast<std::size_t>(a)]; }

// One component of a stick after the radial dead zone, the largest in magnitude over all pads.
float StickComponent(const detail::InputState& s, GamepadAxis axis) {
    // Either component needs both axes of its stick, because the dead zone is tested on the length
    // of the whole vector.
    const bool left = axis == GamepadAxis::LeftX || axis == GamepadAxis::LeftY;
    const GamepadAxis ax = left ? GamepadAxis::LeftX : GamepadAxis::RightX;
    const GamepadAxis ay = left ? GamepadAxis::LeftY : GamepadAxis::RightY;
    const bool wantX = axis == ax;
    float best = 0.0f;
    for (const detail::PadRecord& p : s.pads) {
        const Vector2 v{AxisOf(p, ax), AxisOf(p, ay)};
        const float m = v.Magnitude();
        // Skipping short vectors also keeps a stick at rest, with length 0, out of the division
        // below.
        if (m <= InputDevices::kStickDeadZone) continue;
        const float scaled = std::min(1.0f, (m - InputDevices::kStickDeadZone) / (1.0f - InputDevices::kStickDeadZone));
        // The direction is kept and only the length is rescaled. A stick at (0.3, 0.4) has length
        // 0.5, which becomes 0.35 / 0.85, about 0.41, so x reads about 0.25 and y about 0.33.
        const float c = (wantX ? v.x : v.y) / m * scaled;
        if (std::fabs(c) > std::fabs(best)) best = c;
    }
    return best;
}

int ButtonIndex(std::string_view name) {
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        if (kButtons[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const detail::EdgeState* DeviceButton(std::string_view name) {
    const int i = ButtonIndex(name);
    if (i < 0) return nullptr;
    const detail::InputState& s = detail::State();
    // The records do not exist until the first RefreshDeviceButtons has sized the list; until then
    // a known name gives null too, and the getters read false.
    return static_cast<std::size_t>(i) < s.deviceButtons.size() ? &s.deviceButtons[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

namespace detail {

void RefreshDeviceButtons(InputState& s) {
    s.deviceButtons.resize(kButtons.size());
    const int frame = detail::InputFrame();
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        const DeviceButtonBinding& b = kButtons[i];
        // Key, pad button and trigger are joined before the edge record sees them, so a name held
        // by both J and the right trigger is released only when both let go.
        bool held = KeyHeld(s, b.key) || PadHeld(s, b.pad);
        if (!held && b.trigger != GamepadAxis::Count) {
            for (const PadRecord& p : s.pads) held = held || AxisOf(p, b.trigger) >= InputDevices::kTriggerThreshold;
        }
        s.deviceButtons[i].Set(held, frame);
    }
}

void SetGamepadActive(InputState& s, bool active) {
    // Listeners hear of changes only. The flag is written before the event is raised, so a
    // listener that asks gamepadActive gets the new value.
    if (s.gamepadActive == active) return;
    s.gamepadActive = active;
    InputDevices::gamepadActiveChanged.Invoke(active);
}

}  // namespace detail

std::span<const DeviceAxisBinding> InputDevices::AxisBindings() { return kAxes; }
std::span<const DeviceButtonBinding> InputDevices::ButtonBindings() { return kButtons; }

float InputDevices::GetAxis(std::string_view name) {
    const detail::InputState& s = detail::State();
    if (name == kMouseX || name == kMouseY) {
        // The stored motion belongs to the frame in mouseDeltaFrame; without this test the last
        // motion would be read again in each frame in which the mouse rests.
        if (!s.cursorLocked || s.mouseDeltaFrame != detail::InputFrame()) return 0.0f;
        // The 1 keeps the divisor above zero while no screen size is known. On a 1920x1080 screen
        // a motion of 96 pixels reads 96 / 1920 = 0.05.
        const float side = static_cast<float>(std::max({s.screenWidth, s.screenHeight, 1}));
        return (name == kMouseX ? s.mouseDelta.x : s.mouseDelta.y) / side;
    }
    for (const DeviceAxisBinding& b : kAxes) {
        if (b.name != name) continue;
        float keys = 0.0f;
        // Opposite keys held together cancel to 0, which leaves the axis to the pad.
        if (KeyHeld(s, b.positive) || KeyHeld(s, b.positiveAlt)) keys += 1.0f;
        if (KeyHeld(s, b.negative) || KeyHeld(s, b.negativeAlt)) keys -= 1.0f;
        float pad = 0.0f;
        if (b.stick != GamepadAxis::Count) pad = StickComponent(s, b.stick);
        if (PadHeld(s, b.padPositive)) pad += 1.0f;
        if (PadHeld(s, b.padNegative)) pad -= 1.0f;
        pad = std::clamp(pad, -1.0f, 1.0f);
        // Scaling comes after the clamp, which limits deflection and not speed. Full deflection in
        // a frame of 0.02 s gives 0.5 * 0.02 = 0.01, so the turn per second does not depend on the
        // frame rate.
        if (b.look) pad *= kStickLookSpeed * Time::unscaledDeltaTime();
        // On equal magnitudes the keys win. The sign survives: keys at -1 against a pad at 0.4
        // give -1.
        return std::fabs(pad) > std::fabs(keys) ? pad : keys;
    }
    return 0.0f;
}

bool InputDevices::GetButton(std::string_view name) {
    const detail::EdgeState* b = DeviceButton(name);
    return b != nullptr && b->held;
}

bool InputDevices::GetButtonDown(std::string_view name) {
    const detail::EdgeState* b = DeviceButton(name);
    return b != nullptr && b->downFrame == detail::InputFrame();
}

bool InputDevices::GetButtonUp(std::string_view name) {
    const detail::EdgeState* b = DeviceButton(name);
    return b != nullptr && b->upFrame == detail::InputFrame();
}

int InputDevices::gamepadCount() { return static_cast<int>(detail::State().pads.size()); }

bool InputDevices::gamepadActive() { return detail::State().gamepadActive; }

void InputDevices::SetDeveloperKeys(bool enabled) { detail::State().developerKeys = enabled; }

bool InputDevices::developerKeys() { return detail::State().developerKeys; }

bool InputDevices::GetDeveloperKeyDown(KeyCode key) {
    const detail::InputState& s = detail::State();
    // None and out-of-range keys are turned away before the key is used as an index.
    if (!s.developerKeys || key == KeyCode::None || key >= KeyCode::Count) return false;
    return s.keys[static_cast<std::size_t>(key)].downFrame == detail::InputFrame();
}

}  // namespace engine
