#pragma once
// KeyCode, GamepadButton and GamepadAxis: the keyboard keys and game-controller inputs the input layer
// knows by name. Platform key codes are translated to these in engine/input only.
#include <cstdint>

namespace engine {

enum class KeyCode : std::uint8_t {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Comma, Period,
    UpArrow, DownArrow, LeftArrow, RightArrow, PageUp, PageDown,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count
};

enum class GamepadButton : std::uint8_t {
    South = 0,  // the bottom face button
    East,
    West,
    North,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

enum class GamepadAxis : std::uint8_t {
    LeftX = 0,
    LeftY,  // up is positive, as on the on-screen stick
    RightX,
    RightY,  // up is positive
    LeftTrigger,
    RightTrigger,
    Count
};

}  // namespace engine
