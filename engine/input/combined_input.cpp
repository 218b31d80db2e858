#include "engine/input/combined_input.h"

#include <cmath>

#include "engine/input/input_devices.h"
#include "engine/input/virtual_input.h"

namespace engine {

float CombinedInput::GetAxis(std::string_view name) {
    const float onScreen = VirtualInput::GetAxis(name);
    const float device = InputDevices::GetAxis(name);
    return std::fabs(device) > std::fabs(onScreen) ? device : onScreen;
}

bool CombinedInput::GetButton(std::string_view name) {
    return VirtualInput::GetButton(name) || InputDevices::GetButton(name);
}

bool CombinedInput::GetButtonDown(std::string_view name) {
    return VirtualInput::GetButtonDown(name) || InputDevices::GetButtonDown(name);
}

bool CombinedInput::GetButtonUp(std::string_view name) {
    return VirtualInput::GetButtonUp(name) || InputDevices::GetButtonUp(name);
}

}  // namespace engine
