#include "content/scene_registry.h"

#include "engine/core/game_object.h"
#include "engine/prelude.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/async_scene_loader.h"
#include "framework/load_scene_controller.h"
#include "framework/sync_stored_data.h"
#include "shop_ui/player_store_profile.h"

namespace vc {

void BuildMenuScene() {
    EnsureStartupObjects();
    GameObject* root = GameObject::Create("Menu");
    root->SetActive(false);

    GameObject* canvas = GameObject::Create("Canvas", root);
    auto* play = GameObject::Create("PlayButton", canvas)->AddComponent<Button>();
    GameObject::Create("Label", play->gameObject())->AddComponent<Text>("Play");

    GameObject* loadingPanel = GameObject::Create("LoadingPanel", canvas);
    loadingPanel->SetActive(false);
    auto* progress = GameObject::Create("Progress", loadingPanel)->AddComponent<Slider>();
    auto* interstitial = GameObject::Create("AdButton", loadingPanel)->AddComponent<Button>();

    auto* loader = GameObject::Create("SceneLoader", root)->AddComponent<AsyncSceneLoader>();
    loader->m_Slider = progress;
    loader->m_Panel = loadingPanel;
    loader->time = 0.5f;
    interstitial->onClick.Add([loader = Ref<AsyncSceneLoader>(loader)] {
        if (auto* l = loader.get()) l->ShowOrlenInter();
    });

    auto* controller = root->AddComponent<LoadSceneController>();
    controller->SceneToLoad = Constants::Scenes::Game;
    controller->Loader = loader;
    play->onClick.Add([controller = Ref<LoadSceneController>(controller)] {
        if (auto* c = controller.get()) c->Load();
    });

    // An old profile is exchanged for a fresh start when the menu first opens under this version.
    root->AddComponent<PlayerStoreProfile>();
    GameObject* syncPanel = GameObject::Create("SyncPanel", canvas);
    syncPanel->SetActive(false);
    auto* sync = root->AddComponent<SyncStoredData>();
    sync->VersionKey = "1.3";
    sync->MoneyExchangeRate = 0.5f;
    sync->ExpExchangeRate = 0.1f;
    sync->Panel = syncPanel;
    sync->debug = GameObject::Create("SyncText", syncPanel)->AddComponent<Text>("");

    root->SetActive(true);
}

void BuildPerformanceDetectingScene() {
    // The first-run measurement fills this scene later.
    EnsureStartupObjects();
}

}  // namespace vc
