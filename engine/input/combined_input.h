#pragma once
// CombinedInput: what the game's input facade reads: the on-screen controls (VirtualInput) merged at
// read time with the keyboard and gamepads (InputDevices). An axis gives whichever of the two values
// has the larger magnitude (the on-screen value on a tie); a button reads held, down or up when
// either source does.
#include <string_view>

namespace engine {

class CombinedInput {
public:
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
};

}  // namespace engine
