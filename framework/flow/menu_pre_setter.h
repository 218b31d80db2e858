#pragma once
// MenuPreSetter: chooses the panel the menu opens with. Coming back from the game with the level
// state set opens the level panel once; the game clock runs normally again in the menu.
#include "engine/prelude.h"
#include "engine/anim/animator.h"
#include "framework/flow/menu_panel_manager.h"

namespace vc {

class MenuPreSetter : public GameBehaviour {
public:
    Ref<vc::MenuPanelManager> MenuPanelManager;
    Ref<Animator> LevelsPanel;

protected:
    void Awake() override;
};

}  // namespace vc
