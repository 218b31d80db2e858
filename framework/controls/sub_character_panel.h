#pragma once
// SubCharacterPanel: the character's ground or flight controls inside the character panel.
#include "framework/controls/character_control_panel.h"
#include "framework/controls/sub_panel.h"

namespace vc {

class SubCharacterPanel : public SubPanel {
public:
    SubCharacterPanel() = default;
    SubCharacterPanel(const SubCharacterPanel&) = default;

    Ref<JoyPad> AimJoystick;
    Ref<TouchPad> RotatePad;
    Ref<Joystick> MoveJoystick;

    void OnOpen() override { CharacterControlPanel::Open(AimJoystick, RotatePad, MoveJoystick); }
    void OnClose() override { CharacterControlPanel::Close(AimJoystick, RotatePad, MoveJoystick); }
};

}  // namespace vc
