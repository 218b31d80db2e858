/*
 * Holds no state of its own. Input reads go straight to CombinedInput, while panel requests are
 * turned into a ControlsType and passed to the scene's ControlsPanelManager. A vehicle request
 * runs through PanelTypeOf first, so VehicleType::Motorbike ends as
 * SwitchPanel(ControlsType::Moto).
 */
#include "framework/controls/controls.h"

#include "engine/input/combined_input.h"
#include "engine/prelude.h"
#include "framework/controls/controls_panel_manager.h"

namespace vc {

float Controls::GetAxis(std::string_view axeName) { return CombinedInput::GetAxis(axeName); }
bool Controls::GetButton(std::string_view btnName) { return CombinedInput::GetButton(btnName); }
bool Controls::GetButtonDown(std::string_view btnName) { return CombinedInput::GetButtonDown(btnName); }
bool Controls::GetButtonUp(std::string_view btnName) { return CombinedInput::GetButtonUp(btnName); }

ControlsType Controls::PanelTypeOf(VehicleType vehicleType) {
    switch (vehicleType) {
        case VehicleType::Car: return ControlsType::Car;
        case VehicleType::Motorbike: return ControlsType::Moto;
        case VehicleType::Bicycle: return ControlsType::Bike;
        case VehicleType::Tank: return ControlsType::Tank;
        case VehicleType::Copter: return ControlsType::Copter;
        case VehicleType::Mech: return ControlsType::Mech;
        // A vehicle kind without a case above ends here, so a new drivable kind needs its own case
        // before its panel can be shown.
        default: return ControlsType::None;
    }
}

void Controls::SetControlsByVehicle(VehicleType vehicleType) {
    const ControlsType type = PanelTypeOf(vehicleType);
    if (type == ControlsType::None) return;
    SetControlsByType(type);
}

void Controls::SetControlsByType(ControlsType controlsType) {
    // Without a manager in the scene the request is dropped, not kept for later.
    if (ControlsPanelManager* m = ControlsPanelManager::Instance()) m->SwitchPanel(controlsType);
}

void Controls::SetControlsSubPanel(ControlsType controlsType, int index) {
    if (ControlsPanelManager* m = ControlsPanelManager::Instance()) m->SwitchSubPanel(controlsType, index);
}

}  // namespace vc
