/*
 * Opens and closes the shared character controls together with the get-out button, and keeps the
 * scene's instance from Awake until OnDestroy.
 */
#include "framework/controls/mech_control_panel.h"

namespace vc {

MechControlPanel* MechControlPanel::Instance() {
    // A panel not shown yet has not woken: it still counts as created.
    return SceneInstance<MechControlPanel>::Require(instance.GetOrFind(true), "MechControlPanel");
}

void MechControlPanel::Awake() {
    instance.Keep(this);
}

void MechControlPanel::OnDestroy() {
    instance.Forget(this);
}

void MechControlPanel::OnOpen() {
    CharacterControlPanel::Open(AimJoystick, RotatePad, MoveJoystick);
    ScheduleGetOutButton();
}

void MechControlPanel::OnClose() {
    CharacterControlPanel::Close(AimJoystick, RotatePad, MoveJoystick);
    HideGetOutButton();
    // OnOpen leaves the turn buttons alone, so after this a reopened panel lacks them until
    // EnableToSideRotationButtons is called.
    Show(RotateLeft, false);
    Show(RotateRight, false);
}

void MechControlPanel::EnableToSideRotationButtons() {
    Show(RotateLeft, true);
    Show(RotateRight, true);
}

}  // namespace vc
