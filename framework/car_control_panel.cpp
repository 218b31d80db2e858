/*
 * Switches the joysticks and joy pads found among the panel's children on or off together, sticks
 * first.
 */
#include "framework/car_control_panel.h"

#include "framework/joy_pad.h"
#include "framework/joystick.h"

namespace vc {

void CarControlPanel::SwitchAll(bool on) {
    for (Joystick* j : GetComponentsInChildren<Joystick>(true)) j->SetEnabled(on);
    for (JoyPad* p : GetComponentsInChildren<JoyPad>(true)) p->SetEnabled(on);
}

}  // namespace vc
