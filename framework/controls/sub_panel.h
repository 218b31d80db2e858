#pragma once
// SubPanel: a panel that lives inside another panel; it is never registered by its kind.
#include "framework/controls/control_panel.h"

namespace vc {

class SubPanel : public ControlPanel {
public:
    SubPanel() = default;
    SubPanel(const SubPanel&) = default;
};

}  // namespace vc
