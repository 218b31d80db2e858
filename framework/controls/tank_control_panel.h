#pragma once
// TankControlPanel: the tank's panel (as the bicycle's, plus the reload indicator the tank gun
// fills). One per scene, reached through Instance.
#include <vector>

#include "engine/ui/image.h"
#include "framework/controls/control_button_manager.h"
#include "framework/controls/control_panel.h"
#include "framework/controls/joystick.h"
#include "framework/scene_instance.h"

namespace vc {

class TankControlPanel : public ControlPanel {
public:
    TankControlPanel() { RegisterInvocable("DefferedGetOutButtonActivate", &TankControlPanel::DefferedGetOutButtonActivate); }
    TankControlPanel(const TankControlPanel&) = default;

    std::vector<Ref<Joystick>> Joysticks;
    Ref<vc::ControlButtonManager> ButtonManager;
    Ref<GameObject> GetOutButton;
    float GetInAnimationLength = 0.0f;
    Ref<engine::Image> ReloadIndicator;

    // Throws NotInitializedError "TankControlPanel is not initialized" when none was created.
    static TankControlPanel* Instance();

    void Awake() override;
    void OnDestroy() override;
    void OnOpen() override;
    void OnClose() override;
    void DefferedGetOutButtonActivate() { Show(GetOutButton, true); }

private:
    static inline SceneInstance<TankControlPanel> instance;
};

}  // namespace vc
