#pragma once
// ControlButtonManager: an axis that on-screen buttons write (throttle and brake of the bicycle and
// the tank): registered while enabled, set by SetAxis.
#include <string>

#include "engine/input/virtual_input.h"
#include "engine/prelude.h"

namespace vc {

class ControlButtonManager : public GameBehaviour {
public:
    ControlButtonManager() = default;
    ControlButtonManager(const ControlButtonManager& other) : GameBehaviour(other), AxisName(other.AxisName) {}

    std::string AxisName = "Vertical";

    void SetAxis(float value) { VirtualAxis.Update(value); }

    void OnEnable() override { VirtualAxis = VirtualInput::RegisterVirtualAxis(AxisName); }
    void OnDisable() override { VirtualAxis.Remove(); }

    engine::VirtualAxis VirtualAxis;
};

}  // namespace vc
