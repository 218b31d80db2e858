#pragma once
// BikeControlPanel: the bicycle's panel: its sticks, the throttle buttons' axis and the get-out
// button, which shows only once the get-in animation has had its time.
#include <vector>

#include "framework/controls/control_button_manager.h"
#include "framework/controls/control_panel.h"
#include "framework/controls/joystick.h"

namespace vc {

class BikeControlPanel : public ControlPanel {
public:
    BikeControlPanel() { RegisterInvocable("DefferedGetOutButtonActivate", &BikeControlPanel::DefferedGetOutButtonActivate); }
    BikeControlPanel(const BikeControlPanel&) = default;

    std::vector<Ref<Joystick>> Joysticks;
    Ref<vc::ControlButtonManager> ButtonManager;
    Ref<GameObject> GetOutButton;
    float GetInAnimationLength = 0.0f;

    void OnOpen() override;
    void OnClose() override;
    void DefferedGetOutButtonActivate() { Show(GetOutButton, true); }
};

}  // namespace vc
