#pragma once
// SubPanelsController: a panel made of sub-panels shown one at a time by index (the character's
// ground and flight controls). Showing the panel again keeps the sub-panel it had.
#include <vector>

#include "framework/controls/control_panel.h"

namespace vc {

class SubPanelsController : public ControlPanel {
public:
    SubPanelsController() = default;
    SubPanelsController(const SubPanelsController&) = default;

    std::vector<Ref<GameObject>> ControlPanels;
    int currentPanelIndex = 0;

    using ControlPanel::OnOpen;
    void OnOpen() override {}
    // An index out of range (negative or past the last) changes nothing.
    void OnOpen(int index);
    static void CheckControlPanel(GameObject* panel, bool open);
};

}  // namespace vc
