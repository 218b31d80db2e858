#include "content/scene_registry.h"

#include "characters/level_manager.h"
#include "content/city/city_builder.h"
#include "content/city/city_layout.h"
#include "engine/render/camera.h"
#include "engine/core/game_object.h"
#include "engine/prelude.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/game_manager.h"
#include "framework/load_scene_controller.h"
#include "framework/pool_manager.h"
#include "framework/sector_manager.h"
#include "framework/stash_manager.h"
#include "world/traffic_manager.h"

namespace vc {

void BuildGameScene() {
    EnsureStartupObjects();
    GameObject* root = GameObject::Create("Game");
    root->SetActive(false);

    GameObject::Create("GameManager", root)->AddComponent<GameManager>();
    GameObject::Create("LevelManager", root)->AddComponent<LevelManager>();
    GameObject::Create("PoolManager", root)->AddComponent<PoolManager>();

    // The city, and the sector grid that covers it and follows the main camera.
    GameObject* city = BuildCity({.parent = root});
    GameObject* sectors = GameObject::Create("SectorManager", root);
    sectors->transform().SetPosition(CityLayout::kSectorGridCenter);
    auto* sectorManager = sectors->AddComponent<SectorManager>();
    sectorManager->SectorSize = CityLayout::kSectorSize;
    sectorManager->SectorLineCount = CityLayout::kSectorLineCount;
    auto* stash = GameObject::Create("StashManager", root)->AddComponent<StashManager>();
    stash->RootCity = city;
    stash->UpdateObjects();
    GameObject::Create("TrafficManager", root)->AddComponent<TrafficManager>();

    // A fixed high view over the city centre until the camera rig takes over.
    GameObject* cameraObject = GameObject::Create("Main Camera", root);
    cameraObject->set_tag("MainCamera");
    cameraObject->transform().SetPosition(Vector3(-40.0f, 180.0f, 120.0f));
    cameraObject->transform().SetRotation(Quaternion::Euler(45.0f, 0.0f, 0.0f));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->farClipPlane = 1500.0f;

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
