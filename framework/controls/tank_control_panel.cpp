#include "framework/controls/tank_control_panel.h"

#include <stdexcept>

namespace vc {

TankControlPanel* TankControlPanel::Instance() {
    // A panel not shown yet has not woken: it still counts as created.
    if (!instance) instance = Object::FindObjectOfType<TankControlPanel>(true);
    if (!instance) throw std::logic_error("TankControlPanel is not initialized");
    return instance.get();
}

void TankControlPanel::Awake() { instance = this; }

void TankControlPanel::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void TankControlPanel::OnOpen() {
    for (const auto& j : Joysticks) Switch(j, true);
    Switch(ButtonManager, true);
    Invoke("DefferedGetOutButtonActivate", GetInAnimationLength);
}

void TankControlPanel::OnClose() {
    for (const auto& j : Joysticks) Switch(j, false);
    Switch(ButtonManager, false);
    CancelInvoke("DefferedGetOutButtonActivate");
    Show(GetOutButton, false);
}

}  // namespace vc
