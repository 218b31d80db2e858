/*
 * Shows the button through a delayed call made by name, so Invoke and CancelInvoke must use the
 * same name the constructor registers.
 */
#include "framework/controls/vehicle_control_panel.h"

namespace vc {

VehicleControlPanel::VehicleControlPanel() {
    RegisterInvocable("DefferedGetOutButtonActivate", &VehicleControlPanel::DefferedGetOutButtonActivate);
}

void VehicleControlPanel::ScheduleGetOutButton() {
    Invoke("DefferedGetOutButtonActivate", GetInAnimationLength);
}

void VehicleControlPanel::HideGetOutButton() {
    CancelInvoke("DefferedGetOutButtonActivate");
    Show(GetOutButton, false);
}

}  // namespace vc
