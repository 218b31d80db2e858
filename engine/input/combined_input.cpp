/*
 * Answers each query by asking the three sources afresh and keeps no state of its own.
 */
#include "engine/input/combined_input.h"

#include <cmath>

#include "engine/input/input_devices.h"
#include "engine/input/scripted_input.h"
#include "engine/input/virtual_input.h"

namespace engine {

namespace {

// Compares magnitudes but returns the signed value: 0.5 and -0.8 give -0.8. The strict comparison
// keeps the first on a tie.
float Larger(float first, float second) {
    return std::fabs(second) > std::fabs(first) ? second : first;
}

}  // namespace

float CombinedInput::GetAxis(std::string_view name) {
    return Larger(Larger(VirtualInput::GetAxis(name), InputDevices::GetAxis(name)),
                  ScriptedInput::GetAxis(name));
}

bool CombinedInput::GetButton(std::string_view name) {
    return VirtualInput::GetButton(name) || InputDevices::GetButton(name) || ScriptedInput::GetButton(name);
}

// Edges are merged without regard to what is held, so a press on one source reads as down even
// while another holds the button.
bool CombinedInput::GetButtonDown(std::string_view name) {
    return VirtualInput::GetButtonDown(name) || InputDevices::GetButtonDown(name) ||
           ScriptedInput::GetButtonDown(name);
}

bool CombinedInput::GetButtonUp(std::string_view name) {
    return VirtualInput::GetButtonUp(name) || InputDevices::GetButtonUp(name) ||
           ScriptedInput::GetButtonUp(name);
}

}  // namespace engine
