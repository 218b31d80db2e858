#pragma once
// CombinedInput: what the game's input facade reads: the on-screen controls (VirtualInput) merged at
// read time with the keyboard and gamepads (InputDevices) and a playing input script
// (ScriptedInput). An axis gives whichever value has the largest magnitude (on a tie the on-screen
// value, then the devices'); a button reads held, down or up when any source does.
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
