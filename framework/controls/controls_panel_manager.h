#pragma once
// ControlsPanelManager: on the controls root of the game interface ("UI/Canvas/Game/Controls"). It
// knows one panel per ControlsType, shows one at a time (closing the old panel's controls before the
// new one's open, so no two controls write one axis) and hides all on-screen controls while a
// gamepad is in use, until the next touch.
#include <map>

#include "engine/prelude.h"
#include "framework/controls/control_panel.h"
#include "framework/controls/controls_type.h"
#include "framework/flow/menu_panel_manager.h"
#include "framework/scene_instance.h"

namespace vc {

class ControlsPanelManager : public GameBehaviour {
public:
    static constexpr const char* kScenePath = "UI/Canvas/Game/Controls";

    ControlsPanelManager() = default;
    ControlsPanelManager(const ControlsPanelManager&) = default;

    // Found at kScenePath (or anywhere in the scene) when not set yet; null (logged) when the scene
    // has none.
    static ControlsPanelManager* Instance();

    void SwitchPanel(ControlsType t);
    void SwitchSubPanel(ControlsType t, int subPanelIndex);
    void SetUpPanels();
    // The panel a switcher opens first, through nested switchers; null (logged) when there is none.
    ControlPanel* GetControlPanel(MenuPanelManager* m);
    // The transform of the panel of that kind, or null.
    Transform* GetControlPanel(ControlsType t);

    ControlPanel* activePanel() const { return activePanel_.get(); }
    // The on-screen controls are hidden for a gamepad.
    bool controlsHidden() const { return hidden_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetHidden(bool hidden);

    static inline SceneInstance<ControlsPanelManager> instance;
    Ref<ControlPanel> activePanel_;
    Ref<MenuPanelManager> panelManager;
    std::map<ControlsType, Ref<ControlPanel>> panels;
    int gamepadListener_ = 0;
    bool hidden_ = false;
};

}  // namespace vc
