/*
 * Awake makes sure level 1 is unlocked, then clones the button prefab once per level and gives
 * each clone its record and a callback into SelectLevel. Choosing a level stores its number in
 * MApplication, opens the loading panel, starts the game scene's preload and queues LoadLevel.
 * That delayed call replaces the scene after kLoadDelay.
 */
#include "framework/flow/level_select_manager.h"

#include <string>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "framework/flow/constants.h"
#include "framework/flow/game_manager.h"
#include "framework/flow/m_application.h"
#include "framework/flow/scene_preload.h"

namespace vc {

LevelSelectManager::LevelSelectManager() {
    // Invoke finds the method by this string, so it must match the one used in SelectLevel.
    RegisterInvocable("LoadLevel", &LevelSelectManager::LoadLevel);
}

void LevelSelectManager::Awake() {
    LevelInfo first = LevelsProfile::GetLevelInfo(1);
    if (!first.IsAvailable()) {
        first.SetIsAvailable(true);
        // Written back before the loop reads the records, so the first button already comes up
        // playable.
        LevelsProfile::SetLevelInfo(1, first);
    }
    LevelButtonController* prefab = LevelButtonPrefab.get();
    if (prefab == nullptr) return;
    Ref<LevelSelectManager> self(this);
    for (int level = 1; level <= LevelsCount; ++level) {
        LevelButtonController* button = Instantiate(prefab, &transform());
        button->transform().SetLocalScale(Vector3::one());
        button->Init(
            [self](int chosen) {
                if (LevelSelectManager* m = self.get()) m->SelectLevel(chosen);
            },
            LevelsProfile::GetLevelInfo(level), level);
        button->gameObject()->SetActive(true);
    }
}

void LevelSelectManager::SelectLevel(int level) {
    if (GameManager::ShowDebugs) Log::Info("Selected level = " + std::to_string(level));
    // Stored process-wide because this object's own fields do not carry over to the game scene.
    MApplication::CurrentLevel() = level;
    if (vc::MenuPanelManager* manager = MenuPanelManager.get()) {
        manager->OpenPanel(LoadingPanel.get());
    }
    // The game scene prepares while the loading panel shows.
    ScenePreload::Start(Constants::SceneName(Constants::Scenes::Game));
    // A delayed call outlives the level panel closing under it.
    Invoke("LoadLevel", kLoadDelay);
}

void LevelSelectManager::LoadLevel() {
    SceneManager::LoadScene(std::string(Constants::SceneName(Constants::Scenes::Game)));
}

}  // namespace vc
