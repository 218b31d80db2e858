#include "content/scene_registry.h"

#include "characters/level_manager.h"
#include "engine/core/game_object.h"
#include "engine/prelude.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/game_manager.h"
#include "framework/load_scene_controller.h"
#include "framework/pool_manager.h"

namespace vc {

void BuildGameScene() {
    EnsureStartupObjects();
    GameObject* root = GameObject::Create("Game");
    root->SetActive(false);

    GameObject::Create("GameManager", root)->AddComponent<GameManager>();
    GameObject::Create("LevelManager", root)->AddComponent<LevelManager>();
    GameObject::Create("PoolManager", root)->AddComponent<PoolManager>();

    // Back to the menu's level panel.
    GameObject* canvas = GameObject::Create("Canvas", root);
    auto* exit = GameObject::Create("ExitButton", canvas)->AddComponent<Button>();
    GameObject::Create("Label", exit->gameObject())->AddComponent<Text>("Menu");
    auto* toMenu = root->AddComponent<LoadSceneController>();
    toMenu->SceneToLoad = Constants::Scenes::Menu;
    toMenu->MenuState = Constants::MenuState::Levels;
    exit->onClick.Add([toMenu = Ref<LoadSceneController>(toMenu)] {
        if (auto* c = toMenu.get()) c->Load();
    });

    root->SetActive(true);
}

}  // namespace vc
