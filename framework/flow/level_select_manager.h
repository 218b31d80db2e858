#pragma once
// LevelSelectManager: fills the level panel with one button per level from the stored level records
// (level 1 is always playable) and starts the chosen level behind the loading panel.
#include "engine/prelude.h"
#include "engine/anim/animator.h"
#include "framework/flow/level_button_controller.h"
#include "framework/flow/menu_panel_manager.h"

namespace vc {

class LevelSelectManager : public GameBehaviour {
public:
    // Game time between choosing a level and loading the game.
    static constexpr float kLoadDelay = 0.5f;

    Ref<vc::MenuPanelManager> MenuPanelManager;
    Ref<Animator> LoadingPanel;
    Ref<LevelButtonController> LevelButtonPrefab;
    int LevelsCount = 0;

    LevelSelectManager();

    void SelectLevel(int level);
    void LoadLevel();

protected:
    void Awake() override;
};

}  // namespace vc
