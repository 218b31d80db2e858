#pragma once
// Controls: the one door through which the game reads player input (the named axes and buttons of
// the on-screen controls, merged with keyboard and gamepad) and switches the on-screen control panel.
#include <string_view>

#include "framework/controls/controls_type.h"
#include "framework/controls/vehicle_type.h"

namespace vc {

class Controls {
public:
    Controls() = delete;

    // An axis no control or device gives reads 0; a button nobody pressed reads false.
    static float GetAxis(std::string_view axeName);
    static bool GetButton(std::string_view btnName);
    static bool GetButtonDown(std::string_view btnName);
    static bool GetButtonUp(std::string_view btnName);

    // The panel of a drivable vehicle kind; other kinds leave the shown panel as it is.
    static void SetControlsByVehicle(VehicleType vehicleType);
    static void SetControlsByType(ControlsType controlsType);
    static void SetControlsSubPanel(ControlsType controlsType, int index);
    // The panel kind of a vehicle kind, or None for a kind that has no panel.
    static ControlsType PanelTypeOf(VehicleType vehicleType);
};

}  // namespace vc
