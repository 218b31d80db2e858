#pragma once
// CharacterFlyControlPanel: the panel of the character in flight, with the same three controls.
#include "framework/controls/character_control_panel.h"

namespace vc {

class CharacterFlyControlPanel : public ControlPanel {
public:
    CharacterFlyControlPanel() = default;
    CharacterFlyControlPanel(const CharacterFlyControlPanel&) = default;

    Ref<JoyPad> AimJoystick;
    Ref<TouchPad> RotatePad;
    Ref<Joystick> MoveJoystick;

    void OnOpen() override { CharacterControlPanel::Open(AimJoystick, RotatePad, MoveJoystick); }
    void OnClose() override { CharacterControlPanel::Close(AimJoystick, RotatePad, MoveJoystick); }
};

}  // namespace vc
