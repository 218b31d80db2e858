/*
 * Keeps a map from ControlsType to panel and moves the active role from one panel to another.
 * Awake fills the map and takes the switcher's first panel as active; after that SwitchPanel
 * closes the old panel, has the MenuPanelManager show the new one and opens its controls. Hiding
 * for a gamepad is separate: it changes only the canvas group, so the active panel stays as it
 * was.
 */
#include "framework/controls/controls_panel_manager.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/input/input_devices.h"
#include "engine/ui/canvas_group.h"
#include "framework/controls/sub_panel.h"
#include "framework/controls/sub_panels_controller.h"

namespace vc {

ControlsPanelManager* ControlsPanelManager::Instance() {
    // Once found, the manager is reused without a search. A failed search is not remembered, so
    // each later call searches and logs again.
    if (ControlsPanelManager* kept = instance.get()) return kept;
    GameObject* root = GameObject::Find(kScenePath);
    ControlsPanelManager* found = root != nullptr ? root->GetComponent<ControlsPanelManager>() : nullptr;
    if (found == nullptr) found = Object::FindObjectOfType<ControlsPanelManager>(true);
    if (found == nullptr) {
        // Input code runs in scenes without the game interface too: report and carry on.
        Log::Error(std::string("No ControlsPanelManager at ") + kScenePath);
        return nullptr;
    }
    instance.Keep(found);
    return found;
}

void ControlsPanelManager::SetUpPanels() {
    panels.clear();
    for (ControlPanel* p : GetComponentsInChildren<ControlPanel>(true)) {
        // Sub panels are left out so that one of them can't take the map entry of its kind from a
        // main panel.
        if (dynamic_cast<SubPanel*>(p) != nullptr) continue;
        // try_emplace leaves an existing entry alone, so the first panel the search returns for a
        // kind wins.
        auto [at, added] = panels.try_emplace(p->GetPanelType(), p);
        if (!added && at->second.get() != p) {
            Log::Warning("Second control panel of one kind on '" + p->name() + "' is ignored");
        }
    }
}

ControlPanel* ControlsPanelManager::GetControlPanel(MenuPanelManager* m) {
    GameObject* first = nullptr;
    // Switchers may nest; a loop of them ends where it started.
    for (int depth = 0; m != nullptr && depth < 16; ++depth) {
        first = m->FirstOpen ? m->FirstOpen->gameObject() : nullptr;
        if (first == nullptr) break;
        // A panel on the object wins over a nested switcher on the same object.
        if (auto* p = first->GetComponent<ControlPanel>()) return p;
        auto* next = first->GetComponent<MenuPanelManager>();
        // Stops at once when a switcher's first panel is its own object; a longer loop runs until
        // the depth count reaches 16.
        if (next == m) break;
        m = next;
    }
    // Reported, not thrown: a scene without its first panel still runs, with no panel shown.
    Log::Error("Check '" + (first != nullptr ? first->name() : std::string("(none)")) +
               "' for a ControlPanel or MenuPanelManager component: Can't find ControlPanel component or "
               "MenuPanelManager");
    return nullptr;
}

Transform* ControlsPanelManager::GetControlPanel(ControlsType t) {
    // Rebuilds the map first, so panels added since Awake are found here and by later SwitchPanel
    // calls, which don't rebuild it.
    SetUpPanels();
    auto it = panels.find(t);
    if (it == panels.end() || !it->second) return nullptr;
    return &it->second->transform();
}

void ControlsPanelManager::Awake() {
    instance.Keep(this);
    SetUpPanels();
    if (!panelManager) panelManager = GetComponent<MenuPanelManager>();
    activePanel_ = GetControlPanel(panelManager.get());
    // The switcher itself shows its first panel when it starts.
    if (activePanel_) activePanel_->OnOpen();
}

void ControlsPanelManager::SwitchPanel(ControlsType t) {
    auto it = panels.find(t);
    // Asking for the panel already active does nothing, so its controls are not closed and
    // reopened under the player's finger.
    if (it == panels.end() || !it->second || it->second == activePanel_.get()) return;
    ControlPanel* next = it->second.get();
    if (activePanel_) activePanel_->OnClose();
    if (!panelManager) panelManager = GetComponent<MenuPanelManager>();
    if (panelManager) {
        panelManager->OpenPanel(next->GetPanelAnimator());
    } else {
        Log::Error("ControlsPanelManager: no MenuPanelManager beside it to show '" + next->name() + "'");
        next->gameObject()->SetActive(true);
    }
    next->OnOpen();
    activePanel_ = next;
}

void ControlsPanelManager::SwitchSubPanel(ControlsType t, int subPanelIndex) {
    SwitchPanel(t);
    // Also runs when SwitchPanel returned early because the panel was already active, so the sub
    // panel can change within one panel.
    if (auto* sub = dynamic_cast<SubPanelsController*>(activePanel_.get())) sub->OnOpen(subPanelIndex);
}

void ControlsPanelManager::SetHidden(bool hidden) {
    hidden_ = hidden;
    auto* group = GetComponent<CanvasGroup>();
    if (group == nullptr) group = gameObject()->AddComponent<CanvasGroup>();
    // Alpha only makes the controls invisible; blocksRaycasts must change with it, or the unseen
    // controls would still catch touches.
    group->SetAlpha(hidden ? 0.0f : 1.0f);
    group->blocksRaycasts = !hidden;
}

void ControlsPanelManager::OnEnable() {
    gamepadListener_ = InputDevices::gamepadActiveChanged.Add([this](bool active) { SetHidden(active); });
    // The event reports only changes, so a gamepad that came or went while this was disabled is
    // caught up with here.
    if (InputDevices::gamepadActive() != hidden_) SetHidden(InputDevices::gamepadActive());
}

void ControlsPanelManager::OnDisable() {
    InputDevices::gamepadActiveChanged.Remove(gamepadListener_);
    gamepadListener_ = 0;
}

void ControlsPanelManager::OnDestroy() {
    instance.Forget(this);
}

}  // namespace vc
