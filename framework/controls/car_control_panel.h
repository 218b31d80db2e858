#pragma once
// CarControlPanel: switches on every stick and aim pad below it (inactive ones included) when it
// opens, and off when it closes.
#include "framework/controls/control_panel.h"

namespace vc {

class CarControlPanel : public ControlPanel {
public:
    CarControlPanel() = default;
    CarControlPanel(const CarControlPanel&) = default;

    void OnOpen() override { SwitchAll(true); }
    void OnClose() override { SwitchAll(false); }

private:
    void SwitchAll(bool on);
};

}  // namespace vc
