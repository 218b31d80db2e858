#include "framework/controls/mech_control_panel.h"

#include <stdexcept>

namespace vc {

MechControlPanel* MechControlPanel::Instance() {
    // A panel not shown yet has not woken: it still counts as created.
    if (!instance) instance = Object::FindObjectOfType<MechControlPanel>(true);
    if (!instance) throw std::logic_error("MechControlPanel is not initialized");
    return instance.get();
}

void MechControlPanel::Awake() { instance = this; }

void MechControlPanel::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MechControlPanel::OnOpen() {
    CharacterControlPanel::Open(AimJoystick, RotatePad, MoveJoystick);
    Invoke("DefferedGetOutButtonActivate", GetInAnimationLength);
}

void MechControlPanel::OnClose() {
    CharacterControlPanel::Close(AimJoystick, RotatePad, MoveJoystick);
    CancelInvoke("DefferedGetOutButtonActivate");
    Show(GetOutButton, false);
    Show(RotateLeft, false);
    Show(RotateRight, false);
}

void MechControlPanel::EnableToSideRotationButtons() {
    Show(RotateLeft, true);
    Show(RotateRight, true);
}

}  // namespace vc
