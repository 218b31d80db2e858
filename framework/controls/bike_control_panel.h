#pragma once
// BikeControlPanel: the bicycle's panel: its sticks, the throttle buttons' axis and the get-out
// button, which shows only once the get-in animation has had its time.
#include "framework/controls/pedal_control_panel.h"

namespace vc {

class BikeControlPanel : public PedalControlPanel {
public:
    BikeControlPanel() = default;
    BikeControlPanel(const BikeControlPanel&) = default;
};

}  // namespace vc
