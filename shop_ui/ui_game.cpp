/*
 * Keeps the first interface root as the shared instance and passes pausing and resuming on to the
 * framework.
 */
#include "shop_ui/ui_game.h"

namespace vc {

UIGame* UIGame::Instance() {
    return instance_.GetOrFind();
}

void UIGame::Awake() {
    instance_.KeepFirst(this);
}

void UIGame::OnDestroy() {
    instance_.Forget(this);
}

void UIGame::Pause() {
    OnPausePanelOpen.Invoke();
    GameplayUtils::PauseGame();
}

void UIGame::Resume() {
    GameplayUtils::ResumeGame();
}

}  // namespace vc
