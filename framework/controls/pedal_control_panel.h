#pragma once
// PedalControlPanel: the panels of the bicycle and the tank: their sticks in array order, the throttle
// buttons' axis and the get-out button.
#include <vector>

#include "framework/controls/control_button_manager.h"
#include "framework/controls/joystick.h"
#include "framework/controls/vehicle_control_panel.h"

namespace vc {

class PedalControlPanel : public VehicleControlPanel {
public:
    PedalControlPanel() = default;
    PedalControlPanel(const PedalControlPanel&) = default;

    std::vector<Ref<Joystick>> Joysticks;
    Ref<vc::ControlButtonManager> ButtonManager;

    void OnOpen() override;
    void OnClose() override;
};

}  // namespace vc
