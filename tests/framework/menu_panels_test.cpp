// The menu's panels and level select: one panel open at a time, the panel the menu opens with, the
// level buttons built from the stored records, starting a level, the win stars and the ad offers.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/prelude.h"
#include "engine/ui/button.h"
#include "engine/anim/animator.h"
#include "engine/anim/panel_animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/ui/panel_tween.h"
#include "engine/ui/text.h"
#include "framework/save/base_profile.h"
#include "framework/flow/game_manager.h"
#include "framework/flow/level_button_controller.h"
#include "framework/flow/level_select_manager.h"
#include "framework/save/levels_profile.h"
#include "framework/flow/m_application.h"
#include "framework/flow/menu_panel_manager.h"
#include "framework/flow/menu_pre_setter.h"
#include "framework/flow/winner_stars_controller.h"
#include "services/max_ads_manager.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Builds small menus in code and drives them through the panel manager, the level buttons and the
// win stars. The base fixture records scene loads and resets the static menu state, which carries
// a request from the game to the next menu. The level select fixture adds a grid whose manager
// clones a template button for each level when it wakes. Stored level records have to be written
// before that, and choosing a level leads through the loading panel to the game scene.
class MenuPanels : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // The scenes have empty builders: a load only has to happen and be recorded by name.
        for (const char* name : {"Game", "Menu"}) SceneManager::RegisterScene(name, [] {});
        listener_ = SceneManager::sceneLoaded.Add([this](Scene scene, LoadSceneMode) {
            loads.push_back(scene.name());
        });
        MApplication::MenuState() = Constants::MenuState::None;
    }
    void TearDown() override {
        // The listener captures this fixture, so it must go before the fixture does.
        SceneManager::sceneLoaded.Remove(listener_);
        MApplication::MenuState() = Constants::MenuState::None;
        GameManager::ShowDebugs = false;
        HeadlessWorld::TearDown();
    }

    static Animator* MakePanel(const char* name) {
        GameObject* go = GameObject::Create(name);
        // Panels start inactive, so an active one was opened by the manager.
        go->SetActive(false);
        return PanelAnimator::AddTo(*go);
    }
    static PanelTween* Tween(Animator* panel) { return panel->GetComponent<PanelTween>(); }
    // A panel manager woken with a first panel, as the menu scene builds it.
    MenuPanelManager* MakeManager(Animator* first) {
        GameObject* host = GameObject::Create("MenuPanelManager");
        // Inactive until FirstOpen is set; the step after waking then runs the start that opens
        // that panel. A null first panel is allowed and opens nothing.
        host->SetActive(false);
        auto* manager = host->AddComponent<MenuPanelManager>();
        manager->FirstOpen = first;
        host->SetActive(true);
        Step();
        return manager;
    }

    std::vector<std::string> loads;

private:
    int listener_ = 0;
};

TEST_F(MenuPanels, OnePanelIsOpenAtATime) {
    Animator* main = MakePanel("Main");
    Animator* levels = MakePanel("Levels");
    MenuPanelManager* manager = MakeManager(main);
    EXPECT_EQ(manager->GetCurrentPanel(), main);
    EXPECT_TRUE(main->gameObject()->activeSelf());
    EXPECT_TRUE(main->GetBool(MenuPanelManager::AnimKey));

    manager->OpenPanel(levels);
    EXPECT_EQ(manager->GetCurrentPanel(), levels);
    // No frame has passed since OpenPanel: the old panel is switched off at once, while the new
    // one still needs its tween to reach full openness.
    EXPECT_FALSE(main->gameObject()->activeSelf());
    EXPECT_TRUE(levels->gameObject()->activeSelf());
    EXPECT_TRUE(levels->GetBool(MenuPanelManager::AnimKey));
    StepSeconds(0.5f);
    EXPECT_TRUE(Tween(levels)->isOpen());
    EXPECT_FLOAT_EQ(Tween(levels)->openness(), 1.0f);

    manager->OpenPanel(main);
    EXPECT_TRUE(main->gameObject()->activeSelf());
    EXPECT_FALSE(levels->gameObject()->activeSelf());
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Tween(main)->openness(), 1.0f);
}

TEST_F(MenuPanels, OpeningTheOpenPanelAgainPlaysNoClickAndChangesNothing) {
    Animator* main = MakePanel("Main");
    Animator* levels = MakePanel("Levels");
    MenuPanelManager* manager = MakeManager(main);
    // Added after the manager woke, so the click shows that the source is not needed at wake-up.
    auto* click = manager->gameObject()->AddComponent<AudioSource>();
    click->clip = ClipSynth::Click();
    manager->OpenPanel(levels);
    EXPECT_TRUE(click->isPlaying());
    StepSeconds(0.5f);
    ASSERT_FALSE(click->isPlaying());  // the click is shorter than that
    manager->OpenPanel(levels);
    EXPECT_FALSE(click->isPlaying());
    EXPECT_EQ(manager->GetCurrentPanel(), levels);
    // Reopening must not restart the opening tween either.
    EXPECT_FALSE(Tween(levels)->isPlaying());
    EXPECT_FALSE(main->gameObject()->activeSelf());
    // A disabled source stays quiet too.
    click->SetEnabled(false);
    manager->OpenPanel(main);
    EXPECT_FALSE(click->isPlaying());
}

TEST_F(MenuPanels, StartLeavesAPanelOpenedBeforeIt) {
    Animator* main = MakePanel("Main");
    Animator* levels = MakePanel("Levels");
    GameObject* host = GameObject::Create("MenuPanelManager");
    // The host is active, so the component wakes here without a first panel; its start only runs
    // in the step below and then finds a panel already open.
    auto* manager = host->AddComponent<MenuPanelManager>();
    manager->FirstOpen = main;
    manager->OpenPanel(levels);
    Step();
    EXPECT_EQ(manager->GetCurrentPanel(), levels);
    EXPECT_FALSE(main->gameObject()->activeSelf());
}

TEST_F(MenuPanels, LevelsStateOpensTheLevelPanelFirstOnce) {
    // The first round comes back from a game that asked for the level panel, the second is an
    // ordinary menu start.
    for (const bool fromGame : {true, false}) {
        MApplication::MenuState() = fromGame ? Constants::MenuState::Levels : Constants::MenuState::None;
        // Stands for a game left paused; the menu has to bring the scale back to 1.
        Time::SetTimeScale(0.0f);
        Animator* main = MakePanel("Main");
        Animator* levels = MakePanel("Levels");
        GameObject* root = GameObject::Create("Menu");
        // Both components sit under one inactive root, so they wake together after all references
        // are set.
        root->SetActive(false);
        auto* manager = GameObject::Create("MenuPanelManager", root)->AddComponent<MenuPanelManager>();
        manager->FirstOpen = main;
        auto* preset = root->AddComponent<MenuPreSetter>();
        preset->MenuPanelManager = manager;
        preset->LevelsPanel = levels;
        root->SetActive(true);
        Step();
        EXPECT_EQ(manager->GetCurrentPanel(), fromGame ? levels : main) << fromGame;
        // The request is used up once read; otherwise each later menu would open on the levels
        // too.
        EXPECT_EQ(MApplication::MenuState(), Constants::MenuState::None);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        // Removes this round's manager before the next one is built. The panels are not under the
        // root, but each round makes its own.
        Object::Destroy(root);
        Step();
    }
}

// ---- Level select ----

// The level panel: a template button with three stars under a parent that is woken last.
class LevelSelect : public MenuPanels {
protected:
    // Records that should affect the buttons must be stored before this call, because the buttons
    // are built while it runs.
    void Build(int count) {
        main = MakePanel("Main");
        levelsPanel = MakePanel("Levels");
        loading = MakePanel("Loading");
        manager = MakeManager(main);
        // The level panel has to be open first: a grid under an inactive parent would not wake
        // when it is activated.
        manager->OpenPanel(levelsPanel);

        GameObject* grid = GameObject::Create("Grid", levelsPanel->gameObject());
        grid->SetActive(false);
        GameObject* tmpl = GameObject::Create("LevelButton", grid);
        tmpl->SetActive(false);
        auto* button = tmpl->AddComponent<Button>();
        auto* controller = tmpl->AddComponent<LevelButtonController>();
        controller->Button = button;
        controller->LevelText = GameObject::Create("Number", tmpl)->AddComponent<Text>();
        for (int i = 0; i < 3; ++i) {
            GameObject* star = GameObject::Create("Star" + std::to_string(i), tmpl);
            // Stars are off in the template, so a clone shows only those its record turns on.
            star->SetActive(false);
            controller->Stars.push_back(star);
        }
        select = grid->AddComponent<LevelSelectManager>();
        select->MenuPanelManager = manager;
        select->LoadingPanel = loading;
        select->LevelButtonPrefab = controller;
        select->LevelsCount = count;
        // Wakes the level select with all its fields set, which builds the buttons.
        grid->SetActive(true);
        templateButton = controller;
    }
    // The built buttons, in child order (the template excluded).
    std::vector<LevelButtonController*> Buttons() const {
        std::vector<LevelButtonController*> out;
        for (Transform* child : select->transform().children()) {
            auto* c = child->gameObject()->GetComponent<LevelButtonController>();
            // The template is itself a child of the grid and has to be left out.
            if (c != nullptr && c != templateButton) out.push_back(c);
        }
        return out;
    }
    static int ActiveStars(const LevelButtonController* c) {
        int n = 0;
        // Looks at the star's own flag, so hidden parents do not change the count.
        for (const Ref<GameObject>& s : c->Stars) n += s->activeSelf() ? 1 : 0;
        return n;
    }

    Animator* main = nullptr;
    Animator* levelsPanel = nullptr;
    Animator* loading = nullptr;
    MenuPanelManager* manager = nullptr;
    LevelSelectManager* select = nullptr;
    LevelButtonController* templateButton = nullptr;
};

TEST_F(LevelSelect, FreshProfileOffersOnlyLevelOne) {
    Build(5);
    const std::vector<LevelButtonController*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const LevelButtonController* b = buttons[static_cast<size_t>(i)];
        EXPECT_EQ(b->level(), i + 1);
        EXPECT_EQ(b->LevelText->text(), std::to_string(i + 1));
        EXPECT_TRUE(b->gameObject()->activeSelf());
        // Levels count from 1 and the list from 0, so index 0 is level 1, the only open one.
        EXPECT_EQ(b->Button->interactable, i == 0) << "level " << i + 1;
        EXPECT_EQ(ActiveStars(b), 0);
        // Each clone's references point at its own parts.
        EXPECT_EQ(b->Button->gameObject(), b->gameObject());
    }
    // The unlocking reaches the stored records, not just the button.
    EXPECT_TRUE(LevelsProfile::GetLevelInfo(1).IsAvailable());
    EXPECT_FALSE(LevelsProfile::GetLevelInfo(2).IsAvailable());
}

struct StarsCase {
    bool available;
    int stars;
    int shown;
    bool interactable;
};

void PrintTo(const StarsCase& c, std::ostream* os) {
    *os << (c.available ? "open" : "locked") << ' ' << c.stars << " stars";
}

// LevelSelect is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LevelStars : public LevelSelect, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(LevelStars, StoredRecordDecidesStarsAndAvailability) {
    const StarsCase c = GetParam();
    LevelInfo info;
    info.SetIsAvailable(c.available);
    info.SetStarsCount(c.stars);
    // Level 2 is used because level 1 gets unlocked in any case, which would hide the stored flag.
    // It is the button at index 1.
    LevelsProfile::SetLevelInfo(2, info);
    Build(3);
    const LevelButtonController* b = Buttons().at(1);
    EXPECT_EQ(ActiveStars(b), c.shown);
    EXPECT_EQ(b->Button->interactable, c.interactable);
}

// Star counts are held between 0 and 3: 5 shows 3 and -1 shows none. A locked level shows no
// stars, even with 3 stored.
INSTANTIATE_TEST_SUITE_P(Records, LevelStars,
                         ::testing::Values(StarsCase{true, 0, 0, true}, StarsCase{true, 2, 2, true},
                                           StarsCase{true, 3, 3, true}, StarsCase{true, 5, 3, true},
                                           StarsCase{true, -1, 0, true}, StarsCase{false, 3, 0, false}));

TEST_F(LevelSelect, ChoosingALevelShowsLoadingThenStartsTheGame) {
    // Turned on for the message checked below; the teardown turns it off again.
    GameManager::ShowDebugs = true;
    LogCapture log;
    Build(3);
    Buttons()[0]->Button->Click();
    EXPECT_TRUE(log.Contains("Selected level = 1"));
    EXPECT_EQ(MApplication::CurrentLevel(), 1);
    EXPECT_EQ(manager->GetCurrentPanel(), loading);
    // The level panel closing under the manager does not stop the load.
    EXPECT_FALSE(levelsPanel->gameObject()->activeSelf());
    StepSeconds(0.45f);
    // Nothing is loaded after 0.45 seconds and the game is after 0.55, so the loading panel gets
    // about half a second on screen.
    EXPECT_TRUE(loads.empty());
    StepSeconds(0.1f);
    EXPECT_EQ(loads, std::vector<std::string>{"Game"});
}

TEST_F(LevelSelect, LockedLevelCannotBeStarted) {
    Build(3);
    // A button that is not interactable refuses the click and returns false.
    EXPECT_FALSE(Buttons()[2]->Button->Click());
    // Well past the loading delay, so a load that had been started would show up.
    StepSeconds(1.0f);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(manager->GetCurrentPanel(), levelsPanel);
}

TEST_F(LevelSelect, WithoutTemplateLevelOneIsStillUnlocked) {
    GameObject* grid = GameObject::Create("Grid");
    grid->SetActive(false);
    // No template is set, so a count of 4 still creates no buttons, but the first record is
    // unlocked all the same.
    grid->AddComponent<LevelSelectManager>()->LevelsCount = 4;
    grid->SetActive(true);
    EXPECT_EQ(grid->transform().childCount(), 0);
    EXPECT_TRUE(LevelsProfile::GetLevelInfo(1).IsAvailable());
}

// ---- Win stars ----

TEST_F(MenuPanels, WinStarsStartHiddenAndOnlyEverTurnOn) {
    GameObject* panel = GameObject::Create("WinPanel");
    panel->SetActive(false);
    auto* stars = panel->AddComponent<WinnerStarsController>();
    std::vector<GameObject*> objects;
    for (int i = 0; i < 3; ++i) {
        objects.push_back(GameObject::Create("Star", panel));
        stars->Stars.push_back(objects.back());
    }
    // The stars were created active; waking the controller hides them.
    panel->SetActive(true);
    auto active = [&] {
        int n = 0;
        for (GameObject* o : objects) n += o->activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(active(), 0);
    stars->SetStarts(2);
    EXPECT_EQ(active(), 2);
    stars->SetStarts(1);
    // A smaller number does not take back stars already shown.
    EXPECT_EQ(active(), 2);
    // More than there are stars: the count must stop at the three in the list.
    stars->SetStarts(7);
    EXPECT_EQ(active(), 3);
    EXPECT_TRUE(objects[2]->activeSelf());
}

// ---- Bound actions ----

TEST_F(MenuPanels, RewardedOffersShowNothingWhenNoAdIsReady) {
    MenuPanelManager* manager = MakeManager(nullptr);
    LogCapture log;
    manager->ShowOrlenRewardedForCoins();  // no ad wrapper
    auto* ads = GameObject::Create("ads")->AddComponent<MaxAdsManager>();
    // Now the wrapper exists but has no ad ready, a different path from the call above; neither
    // may send a request.
    manager->ShowOrlenRewardedForCoins();
    manager->ShowOrlenRewardedForDiamonds();
    EXPECT_EQ(ads->rewardedRequests, 0);
    // Only errors are ruled out; messages of other levels may appear.
    for (const LogLine& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(MenuPanels, ResetSavesWipesProgressButKeepsSettings) {
    MenuPanelManager* manager = MakeManager(nullptr);
    LevelInfo won;
    won.SetIsAvailable(true);
    won.SetStarsCount(3);
    LevelsProfile::SetLevelInfo(4, won);
    BaseProfile::SetSoundVolume(0.25f);
    // The value comes first and the key second, the reverse of ResolveValue below.
    BaseProfile::StoreValue<int>(7, "Health");
    manager->ResetSaves();
    // The fallback -1 comes back instead of the stored 7, so the key itself is gone.
    EXPECT_EQ(BaseProfile::ResolveValue<int>("Health", -1), -1);
    // The sound settings and the level records are not progress: they stay.
    EXPECT_FLOAT_EQ(BaseProfile::SoundVolume(), 0.25f);
    EXPECT_EQ(LevelsProfile::GetLevelInfo(4).StarsCount(), 3);
}

}  // namespace
}  // namespace vc
