/*
 * Moves from one sub-panel to another by closing the current one before opening the next, with
 * currentPanelIndex as the record of which is shown.
 */
#include "framework/controls/sub_panels_controller.h"

namespace vc {

void SubPanelsController::OnOpen(int index) {
    const int count = static_cast<int>(ControlPanels.size());
    // The index starts at 0, so a first call with 0 returns here without any OnOpen call.
    if (index == currentPanelIndex) return;
    if (index < 0 || index >= count) return;
    if (currentPanelIndex >= 0 && currentPanelIndex < count) {
        if (GameObject* old = ControlPanels[static_cast<std::size_t>(currentPanelIndex)].get()) {
            old->SetActive(false);
            CheckControlPanel(old, false);
        }
    }
    if (GameObject* next = ControlPanels[static_cast<std::size_t>(index)].get()) {
        next->SetActive(true);
        CheckControlPanel(next, true);
    }
    // Stored even when the slot is empty, in which case the old sub-panel is closed and none
    // replaces it.
    currentPanelIndex = index;
}

void SubPanelsController::CheckControlPanel(GameObject* panel, bool open) {
    if (panel == nullptr) return;
    if (auto* p = panel->GetComponent<ControlPanel>()) {
        if (open) p->OnOpen();
        else p->OnClose();
    }
}

}  // namespace vc
