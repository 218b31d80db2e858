#pragma once
// ControlAxes: the pair of virtual axes an on-screen stick or pad writes: which of them its
// AxisOption uses, registered under the control's names while it is enabled, written from a value's
// x and y, and removed when it is disabled.
#include <string>

#include "engine/input/virtual_input.h"
#include "engine/prelude.h"
#include "framework/controls/axis_option.h"

namespace vc {

struct ControlAxes {
    bool useX = true;
    bool useY = true;
    VirtualAxis horizontalVirtualAxis;
    VirtualAxis verticalVirtualAxis;

    void Register(AxisOption option, const std::string& horizontalName, const std::string& verticalName) {
        useX = option == AxisOption::Both || option == AxisOption::OnlyHorizontal;
        useY = option == AxisOption::Both || option == AxisOption::OnlyVertical;
        if (useX) horizontalVirtualAxis = VirtualInput::RegisterVirtualAxis(horizontalName);
        if (useY) verticalVirtualAxis = VirtualInput::RegisterVirtualAxis(verticalName);
    }
    // Writes x to the horizontal axis and y to the vertical one, each only if used.
    void Write(Vector3 value) const {
        if (useX) horizontalVirtualAxis.Update(value.x);
        if (useY) verticalVirtualAxis.Update(value.y);
    }
    void Remove() {
        horizontalVirtualAxis.Remove();
        verticalVirtualAxis.Remove();
    }
};

}  // namespace vc
