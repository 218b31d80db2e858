#include "content/scene_registry.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "characters/death/player_die_manager.h"
#include "characters/level_manager.h"
#include "characters/player/player.h"
#include "characters/player/player_trace.h"
#include "characters/player_interactions_manager.h"
#include "characters/player_manager.h"
#include "content/camera_rig.h"
#include "content/city/city_builder.h"
#include "content/city/city_layout.h"
#include "content/controls_ui.h"
#include "content/death_ragdolls.h"
#include "content/death_ui.h"
#include "content/dev_player_switch.h"
#include "content/faction_tables.h"
#include "content/physics_layers.h"
#include "content/player_builder.h"
#include "content/population_builder.h"
#include "content/quest_triggers.h"
#include "content/quest_ui.h"
#include "content/quests/new_level.h"
#include "content/sound_clips.h"
#include "content/ui_screens.h"
#include "content/vehicles/car_builder.h"
#include "content/vehicles/parked_cars.h"
#include "content/weapon_hud.h"
#include "content/weapons_builder.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/scripted_input.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/prelude.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/text_file.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "framework/flow/game_manager.h"
#include "framework/flow/load_scene_controller.h"
#include "framework/in_game_log_manager.h"
#include "framework/pool/pool_manager.h"
#include "framework/sound/background_music.h"
#include "framework/sound/radio_manager.h"
#include "framework/streaming/sector_manager.h"
#include "framework/streaming/stash_manager.h"
#include "missions/game_event_manager.h"
#include "missions/player_path.h"
#include "missions/points/qwest_point.h"
#include "missions/points/qwest_start.h"
#include "missions/points/qwest_vehicle_point.h"
#include "missions/qwest_timer_manager.h"
#include "missions/training_manager.h"
#include "missions/ui_manager.h"
#include "shop_ui/mark_for_mini_map.h"
#include "shop_ui/mini_map.h"
#include "shop_ui/ui_game.h"
#include "vehicles/vehicle_trace.h"
#include "weapons/hit_effects.h"
#include "weapons/weapon_controller.h"
#include "weapons/weapon_trace.h"
#include "world/metro_manager.h"
#include "world/npc/npc_trace.h"
#include "world/pick_up_manager.h"
#include "world/roads/road_map_prefetch.h"
#include "world/traffic/traffic_manager.h"

namespace vc {
namespace {

// The message log: lines appear at the start position, a little above the centre of the screen,
// each a pooled clone of the hidden sample. Its column stays narrower than the space the look pad
// leaves beside the centre.
void BuildHudLog(GameObject* root, GameObject* canvas) {
    constexpr Vector2 kLineSize{700.0f, 60.0f};
    GameObject* panel = UiFactory::CreateStretched("InGameLogPanel", canvas)->gameObject();
    RectTransform* start =
        UiFactory::CreateRect("StartTextPosition", panel, {0.5f, 0.5f}, {0.0f, 260.0f}, kLineSize);
    Text* sample =
        UiFactory::CreateText("TextSample", panel, "", {0.5f, 0.5f}, {0.0f, 260.0f}, kLineSize, 44);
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

struct Managers {
    TrafficManager* traffic = nullptr;
    FactionsManager* factions = nullptr;
};

// The managers every part of the scene reaches. The traffic manager comes last: it starts reading the
// road maps on workers as it wakes, and they read while the city is built.
Managers AddManagers(GameObject* root) {
    GameObject::Create("GameManager", root)->AddComponent<GameManager>();
    GameObject::Create("LevelManager", root)->AddComponent<LevelManager>();
    GameObject::Create("PoolManager", root)->AddComponent<PoolManager>();
    SoundClips::BuildPointSoundManager(root);
    FactionsManager* factions = AddFactionsManager(root);
    GameObject::Create("PlayerPath", root)->AddComponent<PlayerPath>();
    return {GameObject::Create("TrafficManager", root)->AddComponent<TrafficManager>(), factions};
}

// The city, its navigation mesh (the streets and sidewalks walkable, everything else on it an
// obstacle; built on workers as the scene starts), and the sector grid that covers it and follows
// the main camera.
GameObject* AddCityAndSectors(GameObject* root, const CityLayout& layout) {
    GameObject* city = CityBuilder::Build(layout, {.parent = root});
    auto* nav = GameObject::Create("NavMeshSurface", root)->AddComponent<NavMeshSurface>();
    nav->sourceRoot = &city->transform();
    nav->walkableLayer = Layers::Terrain;
    GameObject* sectors = GameObject::Create("SectorManager", root);
    sectors->transform().SetPosition(CityLayout::kSectorGridCenter);
    auto* sectorManager = sectors->AddComponent<SectorManager>();
    sectorManager->SectorSize = CityLayout::kSectorSize;
    sectorManager->SectorLineCount = CityLayout::kSectorLineCount;
    auto* stash = GameObject::Create("StashManager", root)->AddComponent<StashManager>();
    stash->RootCity = city;
    stash->UpdateObjects();
    return city;
}

// The player on the street, the second character it can switch to, the camera rig behind it, what
// happens at its death, and its trace line.
Player* AddPlayerAndCamera(GameObject* root, const CityLayout& layout) {
    GameObject::Create("PlayerInteractionsManager", root)->AddComponent<PlayerInteractionsManager>();
    GameObject::Create("PlayerManager", root)->AddComponent<PlayerManager>();
    GameObject::Create("PlayerDieManager", root)->AddComponent<PlayerDieManager>();
    GameObject::Create("PickUpManager", root)->AddComponent<PickUpManager>();
    BloodHitEffect::Create(root);
    SparksHitEffect::Create(root);
    // The input script's start line when it has one (on the highest surface under that point), else
    // the central street.
    PlayerBuildOptions start{.parent = root, .position = Vector3::zero()};
    if (const std::optional<InputScriptStart> pose = ScriptedInput::StartPose()) {
        start.position = {pose->x, CityLayout::kRoadY, pose->z};
        start.yaw = pose->yaw;
        start.onHighestSurface = true;
    } else {
        const StreetSpot spot = CentralStreetSpot(layout);
        start.position = spot.position;
        start.yaw = spot.yaw;
    }
    Player* player = BuildPlayer(start);
    // The other character P turns the player into with the developer keys.
    BuildDevPlayerSwitch(root, BuildSecondCharacterTemplate());
    BuildCameraRig({.parent = root, .target = &player->transform(), .farClipPlane = 1500.0f});
    root->AddComponent<PlayerTrace>();
    return player;
}

// The player's facade drives the on-foot controls' get-in button with its kind icon, the metro and
// ride buttons, and the car panel's get-out button.
void WireVehicleButtons(GameObject* root, Canvas& canvas) {
    auto* interactions = root->GetComponentInChildren<PlayerInteractionsManager>(true);
    Transform* controls = canvas.transform().Find("Game/Controls");
    if (interactions == nullptr || controls == nullptr) return;
    auto object = [controls](std::string_view path) {
        Transform* t = controls->Find(path);
        return t != nullptr ? t->gameObject() : nullptr;
    };
    interactions->GetInVehicleButton = object("Character/OnGroundControls/GetInButton");
    interactions->GetInMetroButton = object("Character/OnGroundControls/GetInMetroButton");
    interactions->GetInPropsButton = object("Character/OnGroundControls/GetInPropsButton");
    interactions->GetOutVehicleButton = object("Car/GetOutButton");
    if (GameObject* icon = object("Character/OnGroundControls/GetInButton/Icon"))
        interactions->GetInButtonImage = icon->GetComponent<Image>();
}

// The player's death: the dead panel over the whole HUD, the city's hospital, police point and
// ports to come back at, and the charred ragdoll of a blast.
void AddDeathScreen(GameObject* root, Canvas& canvas, GameObject& city) {
    auto* die = root->GetComponentInChildren<PlayerDieManager>(true);
    if (die == nullptr) return;
    const UILinks links = BuildDeathUi(*canvas.gameObject());
    const std::vector<RagdolChanger> ragdolls =
        BuildDeathRagdolls(*GameObject::CreateTemplate("DeathRagdolls"));
    WirePlayerDieManager(*die, city, links, ragdolls);
}

// The HUD: the on-screen controls with the player's status over them and the vehicle buttons wired,
// the weapon HUD, the wanted stars, the message log, the way back to the menu's level panel, the
// quest HUD and, over everything, the death screen.
struct Hud {
    WeaponHud weapons;
    QuestHud quests;
};

Hud AddHud(GameObject* root, FactionsManager& factions, GameObject& city) {
    Canvas* canvas = ui_screens::CreateScreen(root, Color::clear());
    BuildControlPanels(canvas->gameObject());
    WireVehicleButtons(root, *canvas);
    const WeaponHud weapons = BuildWeaponHud(*canvas->gameObject());
    BuildWantedHud(*canvas->gameObject(), factions);
    BuildHudLog(root, canvas->gameObject());
    auto* exit = UiFactory::CreateButton("ExitButton", canvas->gameObject(), "Menu", {1.0f, 1.0f},
                                         {-40.0f, -40.0f}, {220.0f, 90.0f}, UiStyle::panelLight);
    auto* toMenu = root->AddComponent<LoadSceneController>();
    toMenu->SceneToLoad = Constants::Scenes::Menu;
    toMenu->MenuState = Constants::MenuState::Levels;
    exit->onClick.Add([toMenu = Ref<LoadSceneController>(toMenu)] {
        // The game's way to the menu: those who save on leaving hear it before the scene goes.
        UIGame::OnExitInMenu.Invoke();
        if (auto* c = toMenu.get()) c->Load();
    });
    const QuestHud quests = BuildQuestHud(*canvas->gameObject());
    AddDeathScreen(root, *canvas, city);
    return {weapons, quests};
}

// The guns, their stores and effects, the aiming service on the HUD's crosshair and the target
// crates ahead of the central street's spawn point (also when a script starts the player elsewhere);
// the player's counter and icon on the HUD, and the shot trace.
void AddWeapons(GameObject* root, const WeaponHud& hud, Player& player, const CityLayout& layout) {
    const StreetSpot spawn = CentralStreetSpot(layout);
    BuildWeapons({.parent = root, .hud = &hud, .start = spawn.position, .yaw = spawn.yaw});
    if (auto* weapons = player.GetComponent<WeaponController>()) {
        weapons->AmmoText = hud.ammoText;
        weapons->WeaponImage = hud.weaponIcon;
    }
    root->AddComponent<WeaponTrace>();
}

// The cars: their templates, the parked ones on the city's spots (their markers filed with their
// sectors), and the vehicle trace.
void AddCars(GameObject* root, const CityLayout& layout, const Player& player) {
    const CarTemplates cars = BuildCarTemplates(GameObject::Create("Vehicles", root));
    auto* pool = root->GetComponentInChildren<PoolManager>(true);
    if (pool == nullptr) return;
    const ParkedCars parked = BuildParkedCars(*root, layout, cars, player.transform().position(), *pool);
    if (auto* stash = root->GetComponentInChildren<StashManager>(true)) stash->UpdateObjects();
    char line[96];
    std::snprintf(line, sizeof line, "parking spots: %zu, nearest to the start %.1f m",
                  layout.parkingSpots.size(), static_cast<double>(parked.nearestToStart));
    Log::Info(line);
    root->AddComponent<VehicleTrace>();
}

// The scene's metro, minimap and radio: so far they only answer the player's facade.
void AddMetroMapAndRadio(GameObject* root) {
    GameObject::Create("MetroManager", root)->AddComponent<MetroManager>();
    GameObject::Create("MiniMap", root)->AddComponent<MiniMap>();
    GameObject::Create("RadioManager", root)->AddComponent<RadioManager>();
}

// The quest list: the data folder's QwestData.json when there is one (a set of one's own, as the
// tests use), else the game's. A list that cannot be read is the quest engine's to report.
std::string QuestDataText() {
    const std::string own = DataFolder::Path() + "/" + std::string(NewLevel::kDataFileName);
    const std::string bundled = NewLevel::BundledDataPath();
    const std::string& path = TextFile::Exists(own) ? own : bundled;
    std::string text;
    if (!TextFile::ReadAll(path, text))
        Log::Error("QwestData: cannot read " + path + ", no quests this game");
    return text;
}

struct QuestMarks {
    Transform* starts = nullptr;
    MarkForMiniMap* target = nullptr;
};

// The minimap marks of the quests' starts (a quest's MMMarkId picks its child) and the one that
// follows the marked quest's target.
QuestMarks AddQuestMarks(GameObject* root) {
    constexpr int kStartMarks = 8;
    GameObject* marks = GameObject::Create("MapMarks", root);
    for (int i = 0; i < kStartMarks; ++i)
        GameObject::Create("StartMark_" + std::to_string(i), marks)->AddComponent<MarkForMiniMap>();
    return {&marks->transform(), GameObject::Create("QuestTargetMark", root)->AddComponent<MarkForMiniMap>()};
}

// The quests: their HUD, the two countdowns, the time quests' music, the marks, and the quest engine
// with its trigger templates. The engine wakes after the interface root, the countdowns, the music
// and the marks (it reaches them as it starts), so it comes after them under the scene root.
void AddQuests(GameObject* root, const QuestHud& hud) {
    auto* timer = GameObject::Create("QwestTimerManager", root)->AddComponent<QwestTimerManager>();
    timer->TimerText = hud.questTimer;
    auto* levels = GameObject::Create("UiManager", root)->AddComponent<UiManager>();
    levels->TimerText = hud.levelTimer;
    levels->TimerTextParent = hud.levelTimerParent;
    levels->LevelStart = hud.levelStart;
    levels->outOffAmmo = hud.outOfAmmo;
    GameObject* musicObject = GameObject::Create("BackgroundMusic", root);
    musicObject->AddComponent<AudioSource>();
    auto* music = musicObject->AddComponent<BackgroundMusic>();
    music->TimeQuestClip = SoundClips::Get("TimeQuestMusic");
    const QuestMarks marks = AddQuestMarks(root);

    auto* manager = GameObject::Create("GameEventManager", root)->AddComponent<GameEventManager>();
    manager->QwestData = QuestDataText();
    const QuestTriggerTemplates triggers = BuildQuestTriggerTemplates();
    manager->QwestStartTemplate = triggers.start;
    manager->QwestPointTemplate = triggers.point;
    manager->QwestVehiclePointTemplate = triggers.vehiclePoint;
    manager->MapMarksListTransform = marks.starts;
    manager->MMMark = marks.target;
    hud.status->manager = manager;
}

}  // namespace

void PreloadGameScene() {
    // The traffic manager's road maps, read while the loading screen shows.
    RoadMapPrefetch::Start(std::string(TrafficManager::kVehicleMap));
    RoadMapPrefetch::Start(std::string(TrafficManager::kPedestrianMap));
}

void BuildGameScene() {
    EnsureStartupObjects();
    // Until there is a tutorial, the first game stores what its end will.
    TrainingManager::SkipTrainingOnFirstGame();
    GameObject* root = GameObject::Create("Game");
    root->SetActive(false);

    const Managers managers = AddManagers(root);
    AddMetroMapAndRadio(root);
    const CityLayout layout = CityGenerator::Generate();
    GameObject* city = AddCityAndSectors(root, layout);
    // The people, once the traffic manager and the sector grid their mixes are filed by exist.
    BuildPopulation(*managers.traffic, {.parent = root, .layout = &layout});
    Player* player = AddPlayerAndCamera(root, layout);
    const Hud hud = AddHud(root, *managers.factions, *city);
    AddWeapons(root, hud.weapons, *player, layout);
    AddCars(root, layout, *player);
    AddQuests(root, hud.quests);
    root->AddComponent<NpcTrace>()->Traffic = managers.traffic;

    root->SetActive(true);
}

}  // namespace vc
