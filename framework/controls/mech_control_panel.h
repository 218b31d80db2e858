#pragma once
// MechControlPanel: the mech's panel: the character-style controls, the reload indicator, the
// get-out button (shown after the get-in animation) and the side-turn buttons of the two-legged
// mech. One per scene, reached through Instance.
#include "engine/ui/image.h"
#include "framework/controls/character_control_panel.h"
#include "framework/controls/vehicle_control_panel.h"
#include "framework/scene_instance.h"

namespace vc {

class MechControlPanel : public VehicleControlPanel {
public:
    MechControlPanel() = default;
    MechControlPanel(const MechControlPanel&) = default;

    Ref<JoyPad> AimJoystick;
    Ref<TouchPad> RotatePad;
    Ref<Joystick> MoveJoystick;
    Ref<engine::Image> ReloadIndicator;
    Ref<GameObject> RotateRight;
    Ref<GameObject> RotateLeft;

    // Throws NotInitializedError "MechControlPanel is not initialized" when none was created.
    static MechControlPanel* Instance();

    void Awake() override;
    void OnDestroy() override;
    void OnOpen() override;
    void OnClose() override;
    void EnableToSideRotationButtons();

private:
    static inline SceneInstance<MechControlPanel> instance;
};

}  // namespace vc
