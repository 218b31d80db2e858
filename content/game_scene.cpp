#include "content/scene_registry.h"

#include "characters/level_manager.h"
#include "content/city/city_builder.h"
#include "content/city/city_layout.h"
#include "content/controls_ui.h"
#include "content/sound_clips.h"
#include "engine/audio/audio_listener.h"
#include "engine/render/camera.h"
#include "engine/core/game_object.h"
#include "engine/prelude.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "content/ui_screens.h"
#include "framework/in_game_log_manager.h"
#include "framework/game_manager.h"
#include "framework/load_scene_controller.h"
#include "framework/pool_manager.h"
#include "framework/sector_manager.h"
#include "framework/stash_manager.h"
#include "world/traffic_manager.h"

namespace vc {
namespace {

// The message log: lines appear at the start position, a little above the centre of the screen,
// each a pooled clone of the hidden sample.
void BuildHudLog(GameObject* root, GameObject* canvas) {
    GameObject* panel = UiFactory::CreateStretched("InGameLogPanel", canvas)->gameObject();
    RectTransform* start =
        UiFactory::CreateRect("StartTextPosition", panel, {0.5f, 0.5f}, {0.0f, 260.0f}, {900.0f, 60.0f});
    Text* sample = UiFactory::CreateText("TextSample", panel, "", {0.5f, 0.5f}, {0.0f, 260.0f}, {900.0f, 60.0f}, 44);
    sample->fontStyle = FontStyle::Bold;
    sample->gameObject()->SetActive(false);
    sample->gameObject()->AddComponent<ui_screens::RisingLogLine>();
    auto* log = GameObject::Create("InGameLogManager", root)->AddComponent<InGameLogManager>();
    log->TextSample = sample;
    log->InGameLogPanel = panel;
    log->StartTextPosition = start;
    log->StartedShowTime = 0.6f;
    log->MessageLifeTime = 3.0f;
}

}  // namespace

void BuildGameScene() {
    EnsureStartupObjects();
    GameObject* root = GameObject::Create("Game");
    root->SetActive(false);

    GameObject::Create("GameManager", root)->AddComponent<GameManager>();
    GameObject::Create("LevelManager", root)->AddComponent<LevelManager>();
    GameObject::Create("PoolManager", root)->AddComponent<PoolManager>();
    SoundClips::BuildPointSoundManager(root);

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
    cameraObject->AddComponent<AudioListener>();

    // The HUD: the on-screen controls, the message log and the way back to the menu.
    Canvas* canvas = ui_screens::CreateScreen(root, Color::clear());
    BuildControlPanels(canvas->gameObject());
    BuildHudLog(root, canvas->gameObject());

    // Back to the menu's level panel.
    auto* exit = UiFactory::CreateButton("ExitButton", canvas->gameObject(), "Menu", {1.0f, 1.0f},
                                         {-40.0f, -40.0f}, {220.0f, 90.0f}, UiStyle::panelLight);
    auto* toMenu = root->AddComponent<LoadSceneController>();
    toMenu->SceneToLoad = Constants::Scenes::Menu;
    toMenu->MenuState = Constants::MenuState::Levels;
    exit->onClick.Add([toMenu = Ref<LoadSceneController>(toMenu)] {
        if (auto* c = toMenu.get()) c->Load();
    });

    root->SetActive(true);
}

}  // namespace vc
