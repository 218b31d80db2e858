#pragma once
// VehicleControlPanel: what the panels of the vehicles the player gets into share: the get-out
// button, which shows only once the get-in animation has had its time and hides again on close.
#include "framework/controls/control_panel.h"

namespace vc {

class VehicleControlPanel : public ControlPanel {
public:
    VehicleControlPanel(const VehicleControlPanel&) = default;

    Ref<GameObject> GetOutButton;
    float GetInAnimationLength = 0.0f;

    void DefferedGetOutButtonActivate() { Show(GetOutButton, true); }

protected:
    VehicleControlPanel();
    // On open: the button shows GetInAnimationLength seconds of game time later.
    void ScheduleGetOutButton();
    // On close: hides the button. A get-out still pending from a short ride must not show it on the
    // next entry early.
    void HideGetOutButton();
};

}  // namespace vc
