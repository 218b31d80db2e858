#pragma once
// CharacterControlPanel: the on-foot panel: a move stick, the look pad and the aim pad (which the
// look switcher turns on while the aim area is held).
#include "framework/controls/control_panel.h"
#include "framework/controls/joy_pad.h"
#include "framework/controls/joystick.h"
#include "framework/controls/touch_pad.h"

namespace vc {

class CharacterControlPanel : public ControlPanel {
public:
    CharacterControlPanel() = default;
    CharacterControlPanel(const CharacterControlPanel&) = default;

    Ref<JoyPad> AimJoystick;
    Ref<TouchPad> RotatePad;
    Ref<Joystick> MoveJoystick;

    void OnOpen() override { Open(AimJoystick, RotatePad, MoveJoystick); }
    void OnClose() override { Close(AimJoystick, RotatePad, MoveJoystick); }

    // Shared by the character panels: aim pad off first, so its axes are free for the look pad.
    static void Open(const Ref<JoyPad>& aim, const Ref<TouchPad>& rotate, const Ref<Joystick>& move) {
        Switch(aim, false);
        Switch(rotate, true);
        Switch(move, true);
    }
    static void Close(const Ref<JoyPad>& aim, const Ref<TouchPad>& rotate, const Ref<Joystick>& move) {
        Switch(aim, false);
        Switch(rotate, false);
        Switch(move, false);
    }
};

}  // namespace vc
