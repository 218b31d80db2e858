/*
 * Each button binds its own click in Awake and takes its level, stored record and callback through
 * Init; a press then runs SelectLevel, which hands the level number to that callback.
 */
#include "framework/flow/level_button_controller.h"

#include <algorithm>
#include <string>
#include <utility>

namespace vc {

void LevelButtonController::Awake() {
    // Listeners are not copied with a clone, so each button binds itself when it wakes.
    if (engine::Button* button = Button.get()) {
        // The handler reaches the controller through a Ref and does nothing when that yields null.
        button->onClick.Add([self = Ref<LevelButtonController>(this)] {
            if (LevelButtonController* c = self.get()) c->SelectLevel();
        });
    }
}

void LevelButtonController::Init(LevelSelected levelSelected, const LevelInfo& levelInfo, int level) {
    _levelSelected = std::move(levelSelected);
    _levelInfo = levelInfo;
    _level = level;
    if (levelInfo.IsAvailable()) {
        // Capped by the star objects present: a record of 3 stars with 2 objects lights 2, and a
        // count of 0 lights none.
        const int shown = std::min(levelInfo.StarsCount(), static_cast<int>(Stars.size()));
        for (int i = 0; i < shown; ++i) {
            if (GameObject* star = Stars[static_cast<std::size_t>(i)].get()) star->SetActive(true);
        }
    } else if (engine::Button* button = Button.get()) {
        button->interactable = false;
    }
    if (Text* text = LevelText.get()) text->SetText(std::to_string(level));
}

void LevelButtonController::SelectLevel() {
    if (_levelSelected) _levelSelected(_level);
}

}  // namespace vc
