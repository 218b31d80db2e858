#pragma once
// PlayerSetuper: rewires the HUD, the camera, the minimap and the control panels to a character, and
// the model swaps of a character. The HUD belongs to the default character; every other one borrows
// its links.
#include <array>

#include "engine/prelude.h"
#include "framework/controls/controls_type.h"

namespace vc {

class PlayerSetuperHelper;

class PlayerSetuper {
public:
    static constexpr const char* MainPanel = "Canvas/Game/Main/";
    static constexpr const char* CharacterControls = "Canvas/Game/Controls/Character/";
    // The vehicle control panels, in the order they are switched.
    static constexpr std::array<ControlsType, 5> allControlsPanels = {
        ControlsType::Moto, ControlsType::Car, ControlsType::Copter, ControlsType::Mech, ControlsType::Tank};

    // The camera and the minimap follow the character; the interface root's upgrade panels go to the
    // upgrade manager. A null uigo means the scene's interface root.
    static void SetUpManagers(PlayerSetuperHelper* playerSetupHelperInstance, GameObject* uigo = nullptr);
    // The default character's HUD links move to the character; its ability and transformation
    // buttons are switched. A missing path or panel is skipped.
    static void SetUpUI(PlayerSetuperHelper* playerSetupHelperInstance, PlayerSetuperHelper* defaultHelper,
                        GameObject* uigo = nullptr);
    // A new model in place of the old one (which stays), the weapon and hook placeholders moved over.
    static GameObject* SwitchModel(PlayerSetuperHelper* playerSetupHelperInstance, GameObject* newModelPrefab,
                                   GameObject* oldModelInstance);
    static void SwitchTransformationModel(PlayerSetuperHelper* playerSetupHelperInstance,
                                          GameObject* newTransformationModelPrefab,
                                          GameObject* oldTransformationModel);
};

}  // namespace vc
