/*
 * Builds the main menu in code: a canvas with the main, levels, settings and loading panels, and
 * the components that react to its buttons. The panel builders fill a MenuParts with the widgets
 * that need wiring, and AddLevelSelect and WireButtons then connect those to the panel manager,
 * the level grid and the scene loader, so the builders have to run first. Everything hangs under
 * one root that stays inactive until the wiring is complete. The performance scene gets just the
 * startup objects.
 */
#include "content/scene_registry.h"

#include <string>

#include "content/ui_screens.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/game_object.h"
#include "engine/prelude.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "framework/flow/async_scene_loader.h"
#include "framework/flow/level_button_controller.h"
#include "framework/flow/level_select_manager.h"
#include "framework/flow/load_scene_controller.h"
#include "framework/flow/menu_panel_manager.h"
#include "framework/flow/menu_pre_setter.h"
#include "framework/save/sync_stored_data.h"
#include "shop_ui/player_store_profile.h"

namespace vc {
namespace {

// The level grid is sized for this number, six columns by two rows; a larger count needs a taller
// grid in BuildLevelsPanel.
constexpr int kLevelsCount = 12;

// Binds a button to an operation of a component that may be gone by the time it is pressed.
template <class T>
void Bind(Button* button, T* target, void (T::*action)()) {
    // The handler keeps a Ref instead of the raw pointer and resolves it at the press. If the
    // component is gone by then, the press does nothing.
    button->onClick.Add([ref = Ref<T>(target), action] {
        if (T* t = ref.get()) (t->*action)();
    });
}

void BindOpen(Button* button, MenuPanelManager* manager, Animator* panel) {
    // Manager and panel are both held as Refs, because the button's handler may outlive either of
    // them. Without the manager the press is ignored.
    button->onClick.Add([manager = Ref<MenuPanelManager>(manager), panel = Ref<Animator>(panel)] {
        if (MenuPanelManager* m = manager.get()) m->OpenPanel(panel.get());
    });
}

// The template of one level button: its number and a row of three star slots.
LevelButtonController* BuildLevelButtonTemplate(GameObject* parent) {
    constexpr float kSize = 200.0f;
    Button* button = UiFactory::CreateButton("LevelButton", parent, "", {0.0f, 1.0f}, {}, {kSize, kSize});
    GameObject* face = button->gameObject();
    face->GetComponent<Image>()->cornerRadius = 32.0f;
    // The template sits inside the level grid itself, so it is switched off to keep it from
    // showing up beside the real level buttons.
    face->SetActive(false);
    auto* controller = face->AddComponent<LevelButtonController>();
    controller->Button = button;
    // CreateButton made this label, empty here because the text differs per level. The lookup goes
    // by the child's name, so it depends on the factory calling it "Label".
    Text* number = face->transform().Find("Label")->gameObject()->GetComponent<Text>();
    // Lifts the label's lower edge by 76 so that the number leaves the bottom of the button to the
    // stars.
    number->GetComponent<RectTransform>()->SetOffsetMin({8.0f, 76.0f});
    number->fontSize = 80;
    number->resizeTextMaxSize = 80;
    controller->LevelText = number;
    for (int i = 0; i < 3; ++i) {
        // Centres the row on the middle slot: i = 0, 1, 2 gives x = -54, 0, 54.
        const Vector2 at{(static_cast<float>(i) - 1.0f) * 54.0f, 22.0f};
        Text* slot = UiFactory::CreateText("StarSlot" + std::to_string(i), face, UiStyle::iconStar, {0.5f, 0.0f},
                                           at, {56.0f, 56.0f}, 48);
        slot->SetColor({0.0f, 0.0f, 0.0f, 0.35f});
        Text* star = UiFactory::CreateText("Star", slot->gameObject(), UiStyle::iconStar, {0.5f, 0.5f}, {},
                                           {56.0f, 56.0f}, 48);
        star->SetColor(ui_screens::kStarGold);
        // The gold star starts hidden over its dark slot, so a star not yet earned shows as an
        // empty place. Only the gold ones go into Stars, from left to right, and the slots stay
        // visible whatever the controller does with them.
        star->gameObject()->SetActive(false);
        controller->Stars.push_back(star->gameObject());
    }
    return controller;
}

// The menu's panels and the parts of them that the buttons are wired to.
struct MenuParts {
    // Pointers into the object tree, which owns the widgets; this struct only carries them from
    // the builders to the wiring and can go once BuildMenuScene returns.
    Animator *main, *levels, *settings, *loading;
    Button *play, *levelsButton, *settingsButton, *quit, *coins, *gems, *mainPrivacy;
    Button *levelsBack, *settingsBack, *reset, *settingsPrivacy, *interstitial;
    GameObject* grid;
    Slider* progress;
};

void BuildMainPanel(GameObject* canvas, MenuParts& m) {
    m.main = ui_screens::CreateAnimatedPanel("MainPanel", canvas);
    GameObject* main = m.main->gameObject();
    // As wide as its words, so the counters' buttons at the top right keep clear of it.
    Text* title = UiFactory::CreateText("Title", main, "VANTAGE CITY", {0.5f, 1.0f}, {0.0f, -110.0f},
                                        {1000.0f, 150.0f}, 110);
    title->fontStyle = FontStyle::Bold;
    m.play = UiFactory::CreateButton("PlayButton", main, "Play", {0.5f, 0.5f}, {0.0f, 120.0f},
                                     {460.0f, 124.0f}, UiStyle::positive);
    m.levelsButton = UiFactory::CreateButton("LevelsButton", main, "Levels", {0.5f, 0.5f}, {0.0f, -20.0f});
    m.settingsButton =
        UiFactory::CreateButton("SettingsButton", main, "Settings", {0.5f, 0.5f}, {0.0f, -150.0f});
    m.quit = UiFactory::CreateButton("QuitButton", main, "Quit", {0.5f, 0.5f}, {0.0f, -280.0f},
                                     {360.0f, 104.0f}, UiStyle::panelLight);
    // The two counter buttons share the top right corner: the offsets lie 110 apart and a button
    // is 90 high, which leaves a gap of 20 between them.
    m.coins = UiFactory::CreateButton("FreeCoinsButton", main, "+100 coins", {1.0f, 1.0f}, {-50.0f, -50.0f},
                                      {320.0f, 90.0f}, UiStyle::panelLight);
    m.gems = UiFactory::CreateButton("FreeGemsButton", main, "+100 gems", {1.0f, 1.0f}, {-50.0f, -160.0f},
                                     {320.0f, 90.0f}, UiStyle::panelLight);
    m.mainPrivacy = UiFactory::CreateButton("PrivacyButton", main, "Privacy Policy", {0.0f, 0.0f},
                                            {50.0f, 50.0f}, {340.0f, 90.0f}, UiStyle::panelLight);
}

// A titled panel with a back button at its top left.
Animator* BuildTitledPanel(GameObject* canvas, const char* name, const char* title, Button*& back) {
    // The panel is returned and the back button goes out through the reference, so each caller can
    // store both in its own MenuParts fields.
    Animator* panel = ui_screens::CreateAnimatedPanel(name, canvas);
    ui_screens::CreateTitle(panel->gameObject(), title);
    back = UiFactory::CreateButton("BackButton", panel->gameObject(), UiStyle::iconBack, {0.0f, 1.0f},
                                   {50.0f, -50.0f}, {120.0f, 104.0f}, UiStyle::panelLight);
    return panel;
}

void BuildLevelsPanel(GameObject* canvas, MenuParts& m) {
    m.levels = BuildTitledPanel(canvas, "LevelsPanel", "Select level", m.levelsBack);
    // The size is exactly what the layout below fills: 6 * 200 + 5 * 40 = 1400 wide and 2 * 200 +
    // 40 = 440 high. Cell size, spacing and column count have to change together with it.
    RectTransform* grid = UiFactory::CreateRect("Levels", m.levels->gameObject(), {0.5f, 0.5f},
                                                {0.0f, -60.0f}, {6 * 200.0f + 5 * 40.0f, 2 * 200.0f + 40.0f});
    auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
    layout->cellSize = {200.0f, 200.0f};
    layout->spacing = {40.0f, 40.0f};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 6;
    m.grid = grid->gameObject();
}

void BuildSettingsPanel(GameObject* canvas, MenuParts& m) {
    m.settings = BuildTitledPanel(canvas, "SettingsPanel", "Settings", m.settingsBack);
    GameObject* box = UiFactory::CreatePanel("Box", m.settings->gameObject(), {0.5f, 0.5f}, {0.0f, -40.0f},
                                             {1100.0f, 620.0f})
                          ->gameObject();
    ui_screens::CreateVolumeSlider("SoundSlider", box, "Sound", 200.0f, false);
    ui_screens::CreateVolumeSlider("MusicSlider", box, "Music", 80.0f, true);
    // The two buttons are 400 wide and centred at -230 and 230, so they stand side by side with 60
    // between them.
    m.reset = UiFactory::CreateButton("ResetButton", box, "Reset progress", {0.5f, 0.5f}, {-230.0f, -150.0f},
                                      {400.0f, 104.0f}, UiStyle::negative);
    m.settingsPrivacy = UiFactory::CreateButton("PrivacyButton", box, "Privacy Policy", {0.5f, 0.5f},
                                                {230.0f, -150.0f}, {400.0f, 104.0f}, UiStyle::panelLight);
}

void BuildLoadingPanel(GameObject* canvas, MenuParts& m) {
    m.loading = ui_screens::CreateAnimatedPanel("LoadingPanel", canvas);
    GameObject* loading = m.loading->gameObject();
    // The backdrop gives the loading panel a background of its own.
    loading->AddComponent<Image>()->SetColor(ui_screens::kBackdrop);
    UiFactory::CreateText("Caption", loading, "Loading...", {0.5f, 0.5f}, {0.0f, 80.0f}, {800.0f, 90.0f},
                          UiStyle::titleSize);
    m.progress = UiFactory::CreateSlider("Progress", loading, {0.5f, 0.5f}, {0.0f, -40.0f}, {900.0f, 40.0f},
                                         0.0f, 1.0f, 0.0f);
    // The slider only displays progress, so the player must not be able to drag it. That puts it
    // in its disabled state, and the white disabled colour below keeps it from looking greyed out.
    m.progress->interactable = false;
    m.progress->colors.disabledColor = Color::white();
    // Above the place where the exchange result may still show.
    m.interstitial = UiFactory::CreateButton("AdButton", loading, "Watch an ad", {0.5f, 0.0f}, {0.0f, 230.0f},
                                             {360.0f, 96.0f}, UiStyle::panelLight);
}

// Needs the grid from BuildLevelsPanel and the loading panel from BuildLoadingPanel. The template
// has to exist before the select component is given its fields, since that component makes the
// level buttons from it.
void AddLevelSelect(const MenuParts& m, MenuPanelManager* manager) {
    LevelButtonController* levelTemplate = BuildLevelButtonTemplate(m.grid);
    auto* select = m.grid->AddComponent<LevelSelectManager>();
    select->MenuPanelManager = manager;
    select->LoadingPanel = m.loading;
    select->LevelButtonPrefab = levelTemplate;
    select->LevelsCount = kLevelsCount;
}

// Play loads the game behind the loading panel; the other buttons open panels or call the manager.
void WireButtons(GameObject* root, MenuPanelManager* manager, const MenuParts& m) {
    // The loader drives the slider and panel made by BuildLoadingPanel. It is created first
    // because both the ad button and the scene controller below refer to it.
    auto* loader = GameObject::Create("SceneLoader", root)->AddComponent<AsyncSceneLoader>();
    loader->m_Slider = m.progress;
    loader->m_Panel = m.loading->gameObject();
    loader->time = 0.5f;
    Bind(m.interstitial, loader, &AsyncSceneLoader::ShowOrlenInter);

    auto* controller = root->AddComponent<LoadSceneController>();
    controller->SceneToLoad = Constants::Scenes::Game;
    controller->Loader = loader;
    // The loading panel opens through the manager, so it animates in and the main panel closes.
    BindOpen(m.play, manager, m.loading);
    // A second handler on the same button, added after the one that opens the loading panel, so
    // the panel is asked for before the load begins.
    Bind(m.play, controller, &LoadSceneController::Load);

    BindOpen(m.levelsButton, manager, m.levels);
    BindOpen(m.settingsButton, manager, m.settings);
    // Both back buttons lead to the main panel, so there is no history of opened panels to keep.
    BindOpen(m.levelsBack, manager, m.main);
    BindOpen(m.settingsBack, manager, m.main);
    Bind(m.quit, manager, &MenuPanelManager::ExitApplication);
    Bind(m.coins, manager, &MenuPanelManager::ShowOrlenRewardedForCoins);
    Bind(m.gems, manager, &MenuPanelManager::ShowOrlenRewardedForDiamonds);
    // The main and the settings panel each have their own privacy button; both call the same
    // operation.
    Bind(m.mainPrivacy, manager, &MenuPanelManager::PrivacyPolicy);
    Bind(m.settingsPrivacy, manager, &MenuPanelManager::PrivacyPolicy);
    Bind(m.reset, manager, &MenuPanelManager::ResetSaves);
}

// An old profile is exchanged for a fresh start when the menu first opens under this version.
void AddProfileExchange(GameObject* root, GameObject* canvas) {
    // The profile and the exchange component below are placed on the same root object.
    root->AddComponent<PlayerStoreProfile>();
    // The result shows for a few seconds below the menu's buttons, over every panel.
    GameObject* syncPanel =
        UiFactory::CreatePanel("SyncPanel", canvas, {0.5f, 0.0f}, {0.0f, 40.0f}, {1000.0f, 150.0f})
            ->gameObject();
    // It only tells: presses go to whatever lies below.
    syncPanel->GetComponent<Image>()->raycastTarget = false;
    auto* sync = root->AddComponent<SyncStoredData>();
    sync->VersionKey = "1.3";
    sync->MoneyExchangeRate = 0.5f;
    sync->ExpExchangeRate = 0.1f;
    sync->Panel = syncPanel;
    // Starts empty, as there is no result to tell yet. The panel ends 40 + 150 = 190 above the
    // bottom edge, so the loading panel's ad button at 230 stays clear of it.
    sync->debug = UiFactory::CreateText("SyncText", syncPanel, "", {0.5f, 0.5f}, {}, {960.0f, 130.0f});
}

}  // namespace

// The order matters here: startup objects first, then the panels, then the components that take
// pointers to them. A new panel has to be built before WireButtons if a button is to open it.
void BuildMenuScene() {
    EnsureStartupObjects();
    GameObject* root = GameObject::Create("Menu");
    // With the root inactive, the components added below do not start running while their fields
    // are still unset. The last line of the function switches the whole menu on at once.
    root->SetActive(false);

    GameObject* canvas = ui_screens::CreateScreen(root)->gameObject();
    auto* manager = GameObject::Create("MenuPanelManager", root)->AddComponent<MenuPanelManager>();
    // The click sound's source sits on the manager's own object, so the panels can be closed
    // without taking it along.
    manager->gameObject()->AddComponent<AudioSource>()->clip = ClipSynth::Click();

    // The braces set every pointer to null, so a field that no builder fills is null and not
    // garbage.
    MenuParts parts{};
    BuildMainPanel(canvas, parts);
    BuildLevelsPanel(canvas, parts);
    BuildSettingsPanel(canvas, parts);
    BuildLoadingPanel(canvas, parts);
    AddLevelSelect(parts, manager);

    // The main panel opens first; coming back from a game asks for the level panel instead.
    manager->FirstOpen = parts.main;
    // Gets the level panel as well as the manager, so that it can ask for that panel in place of
    // FirstOpen.
    auto* preset = root->AddComponent<MenuPreSetter>();
    preset->MenuPanelManager = manager;
    preset->LevelsPanel = parts.levels;

    WireButtons(root, manager, parts);
    // Comes after the panel builders so that the result panel is the last child of the canvas and
    // is drawn over the others.
    AddProfileExchange(root, canvas);

    root->SetActive(true);
}

// Makes no root, canvas or panels of its own, unlike the menu.
void BuildPerformanceDetectingScene() {
    // The first-run measurement fills this scene later.
    EnsureStartupObjects();
}

}  // namespace vc
