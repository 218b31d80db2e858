/*
 * Walks the panel's children twice, first for sticks and then for aim pads, giving each the same
 * enabled state.
 */
#include "framework/controls/car_control_panel.h"

#include "framework/controls/joy_pad.h"
#include "framework/controls/joystick.h"

namespace vc {

void CarControlPanel::SwitchAll(bool on) {
    for (Joystick* j : GetComponentsInChildren<Joystick>(true)) j->SetEnabled(on);
    for (JoyPad* p : GetComponentsInChildren<JoyPad>(true)) p->SetEnabled(on);
}

}  // namespace vc
