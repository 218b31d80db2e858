#include "content/scene_registry.h"

#include "engine/core/game_object.h"
#include "engine/prelude.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/async_scene_loader.h"
#include "framework/load_scene_controller.h"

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

    root->SetActive(true);
}

void BuildPerformanceDetectingScene() {
    // The first-run measurement fills this scene later.
    EnsureStartupObjects();
}

}  // namespace vc
