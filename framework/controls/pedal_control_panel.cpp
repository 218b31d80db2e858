/*
 * Switches the sticks and the button axis together, and pairs the get-out button scheduled on open
 * with a cancel on close.
 */
#include "framework/controls/pedal_control_panel.h"

namespace vc {

void PedalControlPanel::OnOpen() {
    for (const auto& j : Joysticks) Switch(j, true);
    Switch(ButtonManager, true);
    ScheduleGetOutButton();
}

void PedalControlPanel::OnClose() {
    for (const auto& j : Joysticks) Switch(j, false);
    Switch(ButtonManager, false);
    HideGetOutButton();
}

}  // namespace vc
