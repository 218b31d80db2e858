#include "framework/controls/bike_control_panel.h"

namespace vc {

void BikeControlPanel::OnOpen() {
    for (const auto& j : Joysticks) Switch(j, true);
    Switch(ButtonManager, true);
    Invoke("DefferedGetOutButtonActivate", GetInAnimationLength);
}

void BikeControlPanel::OnClose() {
    for (const auto& j : Joysticks) Switch(j, false);
    Switch(ButtonManager, false);
    // A get-out still pending from a short ride must not show the button on the next entry early.
    CancelInvoke("DefferedGetOutButtonActivate");
    Show(GetOutButton, false);
}

}  // namespace vc
