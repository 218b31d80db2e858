// The game's scenes as built in code: the path from consent to the game and the objects kept for the
// whole run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "characters/level_manager.h"
#include "characters/player_info_manager.h"
#include "content/scene_registry.h"
#include "content/ui_screens.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/window.h"
#include "engine/prelude.h"
#include "engine/render/bitmap.h"
#include "engine/render/gl_renderer.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "framework/save/base_profile.h"
#include "framework/flow/constants.h"
#include "framework/flow/game_manager.h"
#include "framework/in_game_log_manager.h"
#include "framework/flow/level_button_controller.h"
#include "framework/flow/m_application.h"
#include "framework/main_thread_executer.h"
#include "framework/pool/pool_manager.h"
#include "framework/flow/privacy_policy.h"
#include "framework/flow/splash.h"
#include "framework/sound/sound_manager.h"
#include "framework/save/sync_stored_data.h"
#include "services/connection_manager.h"
#include "services/max_ads_manager.h"
#include "support/headless_world.h"
#include "support/offscreen_display.h"

namespace vc {
namespace {

// Runs the game's scenes in a headless world and checks what a player would meet in them. The
// fixture registers the scenes and records the name of each one loaded; a test loads one by name,
// finds objects by path, clicks their buttons and steps the clock until the next scene or panel
// should be there. Choices that outlast a scene are checked in the stored preferences, the profile
// and the shared managers. The later tests build on the same fixture: one suite prepares a saved
// profile before the menu opens, and the last test reads pixels from a rendered frame.
class Scenes : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterScenes();
        // The listener captures this fixture, so TearDown has to remove it by the kept id; a load
        // after the fixture is gone would otherwise write into a destroyed vector.
        listener_ = SceneManager::sceneLoaded.Add(
            [this](Scene scene, LoadSceneMode) { loaded.push_back(scene.name()); });
    }
    void TearDown() override {
        SceneManager::sceneLoaded.Remove(listener_);
        HeadlessWorld::TearDown();
    }

    // The load happens at the end of the first frame; the scene's Start runs in the second.
    void Load(const char* name) {
        SceneManager::LoadScene(name);
        Step(2);
    }
    // Null means either that nothing was found at the path or that the object there has no Button.
    // Find passes over hidden objects, so a button on a closed panel gives null too.
    Button* FindButton(const char* path) {
        GameObject* go = GameObject::Find(path);
        return go != nullptr ? go->GetComponent<Button>() : nullptr;
    }

    // Scene names in the order they were loaded, with repeats kept, so a test can check the whole
    // route and not just where it ended.
    std::vector<std::string> loaded;

private:
    int listener_ = 0;
};

TEST_F(Scenes, EveryNameOfTheFlowIsRegistered) {
    for (const char* name : {"Consent", "Splash", "Menu", "MAINMENU", "PerformanceDetecting", "Game"}) {
        EXPECT_TRUE(SceneManager::IsRegistered(name)) << name;
    }
}

TEST_F(Scenes, FirstStartWaitsOnConsentUntilThePlayerAccepts) {
    Load("Consent");
    // Longer than the whole accepted route, which takes about 1.5 seconds to the splash and 21
    // more to the menu, so a timer that moved on without the click would be noticed.
    StepSeconds(25.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Consent");
    EXPECT_FALSE(PlayerPrefs::HasKey("PPAccepted"));

    Button* accept = FindButton("Consent/Canvas/ppPanel/AcceptButton");
    ASSERT_NE(accept, nullptr);
    EXPECT_TRUE(accept->Click());
    // The fallback "No" is what a missing key reads as, so this fails if the click stored nothing.
    EXPECT_EQ(PlayerPrefs::GetString("PPAccepted", "No"), "Yes");
    EXPECT_EQ(GameObject::Find("Consent/Canvas/ppPanel"), nullptr);  // hidden
    StepSeconds(1.5f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Splash");
}

TEST_F(Scenes, AcceptedConsentGoesThroughTheSplashToTheMenu) {
    // The answer has to be stored before the load, because the scene's Start already runs within
    // Load.
    PlayerPrefs::SetString("PPAccepted", "Yes");
    LogCapture log;
    Load("Consent");
    EXPECT_EQ(GameObject::Find("Consent/Canvas/ppPanel"), nullptr);
    StepSeconds(1.5f);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Splash");
    EXPECT_TRUE(ConnectionManager::isPresSplash);
    auto* bar = GameObject::Find("Splash/Canvas/LoadingBar")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(bar->maxValue(), 100.0f);
    StepSeconds(21.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_FALSE(ConnectionManager::isPresSplash);
    // Comparing the full list also catches a scene loaded twice or an extra one in between, which
    // the active scene's name would not show.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Consent", "Splash", "Menu"}));
    for (const LogLine& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(Scenes, PolicyButtonOpensThePolicyPage) {
    Load("Consent");
    Button* policy = FindButton("Consent/Canvas/ppPanel/PolicyButton");
    ASSERT_NE(policy, nullptr);
    // The address is checked straight after the click, with no frame between: the handler runs
    // inside Click.
    policy->Click();
    EXPECT_EQ(Application::lastOpenedURL(), PrivacyPolicy::kDefaultPolicyUrl);
}

TEST_F(Scenes, SplashSkipOpensTheMenu) {
    Load("Splash");
    Button* skip = FindButton("Splash/Canvas/SkipButton");
    ASSERT_NE(skip, nullptr);
    skip->Click();
    // One frame is enough here, since the load happens at its end and the check needs only the
    // active scene, not the results of its Start.
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
}

TEST_F(Scenes, TheOlderSplashHookStartsTheSplashAgain) {
    Load("Splash");
    GameObject* root = GameObject::Find("Splash");
    ASSERT_NE(root, nullptr);
    auto* hook = root->GetComponent<Splash>();
    ASSERT_NE(hook, nullptr);
    // The active scene is Splash both before and after the hook, so its name proves nothing. With
    // the list emptied first, the single entry can only come from the hook's own load.
    loaded.clear();
    hook->Invoke("delaydya", 0.0f);
    Step(2);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Splash"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Splash");
}

TEST_F(Scenes, KeptObjectsAreMadeOnceAndSurviveEveryLoad) {
    // Menu comes twice, so returning to a scene visited before is covered as well as first visits.
    for (const char* name : {"Consent", "Splash", "Menu", "PerformanceDetecting", "Game", "Menu"}) {
        Load(name);
        // Passing true counts inactive objects too, so a duplicate that was merely switched off
        // still fails the test.
        EXPECT_EQ(Object::FindObjectsOfType<MaxAdsManager>(true).size(), 1u) << name;
    }
    EXPECT_NE(MaxAdsManager::instance, nullptr);
}

// No other scene has run before this one, so the objects kept for the whole run must also be made
// when the game scene is the first to load.
TEST_F(Scenes, GameSceneStartedDirectlyHasItsManagersAndTheKeptObjects) {
    Load("Game");
    EXPECT_NE(PlayerInfoManager::Instance(), nullptr);
    EXPECT_NE(MainThreadExecuter::Instance(), nullptr);
    EXPECT_NE(MaxAdsManager::instance, nullptr);
    EXPECT_NE(GameManager::Instance(), nullptr);
    EXPECT_NE(LevelManager::Instance(), nullptr);
    EXPECT_NE(PoolManager::Instance(), nullptr);
}

TEST_F(Scenes, PlayGoesFromTheMenuToTheGameAndTheBannerFollows) {
    Load("Menu");
    Button* play = FindButton("Menu/Canvas/MainPanel/PlayButton");
    ASSERT_NE(play, nullptr);
    play->Click();
    Step();
    // The loading panel covers the wait: it is up one frame after the click, while the game scene
    // is given up to three seconds to open.
    EXPECT_NE(GameObject::Find("Menu/Canvas/LoadingPanel"), nullptr);
    StepSeconds(3.0f);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Game");
    EXPECT_NE(GameManager::Instance(), nullptr);
    StepSeconds(0.5f);
    // An exact count, so a banner requested again fails just as a missing one does.
    EXPECT_EQ(MaxAdsManager::instance->bannerRequests, 1);
}

TEST_F(Scenes, LeavingTheGameOpensTheMenuOnTheLevelPanel) {
    // The state is static and outlives a scene, so it is cleared first; the level panel found
    // later is then the exit button's doing.
    MApplication::MenuState() = Constants::MenuState::None;
    Load("Game");
    Button* exit = FindButton("Game/Canvas/ExitButton");
    ASSERT_NE(exit, nullptr);
    exit->Click();
    StepSeconds(1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    // The level panel is open, and the state is used up: the next visit opens the main panel.
    EXPECT_NE(GameObject::Find("Menu/Canvas/LevelsPanel"), nullptr);
    EXPECT_EQ(GameObject::Find("Menu/Canvas/MainPanel"), nullptr);
    EXPECT_EQ(MApplication::MenuState(), Constants::MenuState::None);
    Load("Menu");
    EXPECT_NE(GameObject::Find("Menu/Canvas/MainPanel"), nullptr);
    EXPECT_EQ(GameObject::Find("Menu/Canvas/LevelsPanel"), nullptr);
}

TEST_F(Scenes, PlayerPicksALevelFromTheLevelPanel) {
    Load("Menu");
    // Shows that the panel starts closed, so finding it after the click means the click opened it.
    ASSERT_EQ(GameObject::Find("Menu/Canvas/LevelsPanel"), nullptr);
    FindButton("Menu/Canvas/MainPanel/LevelsButton")->Click();
    Step();
    GameObject* list = GameObject::Find("Menu/Canvas/LevelsPanel/Levels");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(GameObject::Find("Menu/Canvas/MainPanel"), nullptr);
    std::vector<LevelButtonController*> buttons;
    for (LevelButtonController* b : list->GetComponentsInChildren<LevelButtonController>()) buttons.push_back(b);
    // Guards the indexing below, which reaches element 11. Buttons come in level order, so index 0
    // is level 1 and index 11 is labelled "12".
    ASSERT_EQ(buttons.size(), 12u);
    // With nothing won yet, only the first of these two levels can be chosen.
    EXPECT_TRUE(buttons[0]->Button->interactable);
    EXPECT_FALSE(buttons[1]->Button->interactable);
    EXPECT_EQ(buttons[11]->LevelText->text(), "12");

    // Starts from a different level, so the 1 read after the click must have been written by it.
    MApplication::CurrentLevel() = 5;
    EXPECT_TRUE(buttons[0]->Button->Click());
    Step();
    EXPECT_EQ(MApplication::CurrentLevel(), 1);
    EXPECT_NE(GameObject::Find("Menu/Canvas/LoadingPanel"), nullptr);
    StepSeconds(0.6f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
}

TEST_F(Scenes, VolumeSlidersShowAndStoreTheSettings) {
    // Set before the menu loads, so the slider has to pick up the manager's value rather than show
    // a default.
    SoundManager::instance().SetMusicValue(0.3f);
    Load("Menu");
    FindButton("Menu/Canvas/MainPanel/SettingsButton")->Click();
    Step();
    auto* sound = GameObject::Find("Menu/Canvas/SettingsPanel/Box/SoundSlider")->GetComponent<Slider>();
    auto* music = GameObject::Find("Menu/Canvas/SettingsPanel/Box/MusicSlider")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(music->value(), 0.3f);
    // Moving the slider must reach both the running sound manager and the stored profile.
    sound->SetValue(0.4f);
    EXPECT_FLOAT_EQ(SoundManager::instance().GetSoundValue(), 0.4f);
    EXPECT_FLOAT_EQ(BaseProfile::SoundVolume(), 0.4f);
    // The manager is shared beyond this test, so full volume is put back instead of leaving 0.4
    // and 0.3 behind.
    SoundManager::instance().SetSoundValue(1.0f);
    SoundManager::instance().SetMusicValue(1.0f);
}

TEST_F(Scenes, MenuButtonsAnswerPointersWhereTheyAreDrawn) {
    Load("Menu");
    StepSeconds(0.5f);  // the main panel has grown to full size
    GameObject* settings = GameObject::Find("Menu/Canvas/MainPanel/SettingsButton");
    ASSERT_NE(settings, nullptr);
    const Vector2 at = settings->GetComponent<RectTransform>()->screenRect().center();
    // The topmost hit must be the button itself; a panel or label catching the pointer above it
    // would fail here.
    EXPECT_EQ(EventSystem::current()->RaycastTopmost(at), settings);
    // Press and release at the same point with the same pointer id make a click, which is handled
    // in the next frame.
    EventSystem::InjectPointer(0, PointerPhase::Down, at);
    EventSystem::InjectPointer(0, PointerPhase::Up, at);
    Step();
    EXPECT_NE(GameObject::Find("Menu/Canvas/SettingsPanel"), nullptr);
    EXPECT_EQ(GameObject::Find("Menu/Canvas/MainPanel"), nullptr);
}

TEST_F(Scenes, GameHudShowsLogLinesAndLetsThemExpire) {
    Load("Game");
    InGameLogManager* log = InGameLogManager::Instance();
    log->RegisterNewMessage(MessageType::Money, "+50");
    log->RegisterNewMessage(MessageType::QuestStart, "Delivery");
    StepSeconds(1.5f);
    ASSERT_EQ(log->shown().size(), 2u);
    Text* first = log->shown()[0].get();
    // The Money type adds the currency sign: "+50" is shown as "+50$".
    EXPECT_EQ(first->text(), "+50$");
    EXPECT_EQ(first->transform().parent(), &GameObject::Find("Game/Canvas/InGameLogPanel")->transform());
    // Shown lines rise, so the newer one sits below the older.
    EXPECT_GT(first->GetComponent<RectTransform>()->anchoredPosition().y,
              log->shown()[1]->GetComponent<RectTransform>()->anchoredPosition().y);
    // By now 5.5 seconds have passed since both lines were registered, and both must be gone.
    StepSeconds(4.0f);
    EXPECT_TRUE(log->shown().empty());
}

// ---- the save migration's result on the menu ----

struct MigrationCase {
    const char* name;
    // What is saved before the menu opens: nothing for NewPlayer, just the version key for
    // Current, and old values without a version for Old.
    enum class Store { NewPlayer, Current, Old } store;
    // What the menu's panel tells the player; null when it has nothing to tell and stays hidden.
    const char* told;
};

// GoogleTest finds this through the type's namespace and prints the case's name instead of its raw
// bytes.
void PrintTo(const MigrationCase& c, std::ostream* os) {
    *os << c.name;
}

// Scenes is already a test fixture, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class MenuMigrationPanel : public Scenes, public ::testing::WithParamInterface<MigrationCase> {
protected:
    // The store as an older version of the game left it: money, experience, upgrade points and two
    // legacy weapons, no version.
    static void WriteOldProfile() {
        // Money is written twice, once under the plain mirror key and once as a profile value, and
        // the two agree.
        PlayerPrefs::SetInt(PlayerInfoManager::MoneyMirrorKey, 500);
        BaseProfile::StoreValue(500, PlayerInfoManager::InfoKey(PlayerInfoType::Money));
        BaseProfile::StoreValue(1000, PlayerInfoManager::InfoKey(PlayerInfoType::Experience));
        BaseProfile::StoreValue(4, PlayerInfoManager::InfoKey(PlayerInfoType::UpgradePoints));
        BaseProfile::StoreValue(true, "Glock");
        BaseProfile::StoreValue(true, "Minigun");
    }
};

TEST_P(MenuMigrationPanel, TellsThePlayerForFiveSeconds) {
    using Store = MigrationCase::Store;
    // A new player matches neither condition, so the store stays as the fixture left it.
    if (GetParam().store == Store::Current) PlayerPrefs::SetString("VersionKey", "1.3");
    if (GetParam().store == Store::Old) WriteOldProfile();
    PlayerPrefs::Save();
    PlayerPrefs::Close();  // this run opens the store as it was left
    Load("Menu");

    // The menu's own migration and panel.
    auto* sync = Object::FindObjectOfType<SyncStoredData>();
    ASSERT_NE(sync, nullptr);
    // Reached through the component's reference, because GameObject::Find would not return the
    // panel while it is hidden.
    GameObject* panel = sync->Panel.get();
    ASSERT_NE(panel, nullptr);
    if (GetParam().told == nullptr) {
        EXPECT_FALSE(panel->activeInHierarchy()) << "an empty panel covers the menu";
        return;
    }
    EXPECT_TRUE(panel->activeInHierarchy());
    ASSERT_NE(sync->debug.get(), nullptr);
    EXPECT_EQ(sync->debug->text(), GetParam().told);
    EXPECT_EQ(sync->debug->transform().parent(), &panel->transform());
    // The two checks bracket the five seconds: still open after about 4.8, closed after about 5.2.
    StepSeconds(4.8f);
    EXPECT_TRUE(panel->activeInHierarchy());
    StepSeconds(0.4f);
    EXPECT_FALSE(panel->activeInHierarchy());
}

// The old money told is 6000 above the 500 stored by WriteOldProfile. The new money is half of the
// old, 3250 of 6500, and the new experience a tenth, 100 of 1000.
INSTANTIATE_TEST_SUITE_P(
    Stores, MenuMigrationPanel,
    ::testing::Values(MigrationCase{"OldProfile", MigrationCase::Store::Old,
                                    "old money 6500, new money 3250 \n old exp 1000, new exp 100"},
                      MigrationCase{"CurrentProfile", MigrationCase::Store::Current,
                                    "User already have version actual key"},
                      MigrationCase{"NewPlayer", MigrationCase::Store::NewPlayer, nullptr}));

// ---- the menu as drawn ----

OffscreenDisplay& Display() { return SharedOffscreenDisplay(480, 270); }

TEST_F(Scenes, MenuIsDrawnWithThePlayButtonWhereItsRectangleSays) {
    if (!Display().renderer) GTEST_SKIP() << "no GL context can be made here";
    GlRenderer* renderer = Display().renderer.get();
    Renderer::SetCurrent(renderer);
    Load("Menu");
    StepSeconds(0.5f);  // the main panel's opening has finished
    renderer->RenderFrame(nullptr, 0.0f);
    Bitmap frame;
    ASSERT_TRUE(renderer->GrabFrame(1, frame));
    GameObject* play = GameObject::Find("Menu/Canvas/MainPanel/PlayButton");
    ASSERT_NE(play, nullptr);
    const Vector2 centre = play->GetComponent<RectTransform>()->screenRect().center();
    // The display is shared, so its renderer is detached once the frame has been copied into the
    // bitmap.
    Renderer::SetCurrent(nullptr);

    // Compares red, green and blue separately, each within t steps of 255; alpha is ignored.
    auto near = [](Color32 a, Color b, int t) {
        const Color32 c = Color32::FromColor(b);
        return std::abs(a.r - c.r) <= t && std::abs(a.g - c.g) <= t && std::abs(a.b - c.b) <= t;
    };
    // Pixels count from the top; the UI from the bottom.
    const int x = static_cast<int>(centre.x);
    // In a frame 270 pixels high, a centre 100 above the bottom lies in row 269 - 100 = 169.
    const int y = frame.height() - 1 - static_cast<int>(centre.y);
    // Beside the label, the button's face shows its colour; the corners show the backdrop.
    EXPECT_TRUE(near(frame.GetPixel(x - frame.width() / 12, y), UiStyle::positive, 24));
    EXPECT_TRUE(near(frame.GetPixel(2, 2), ui_screens::kBackdrop, 8));
    EXPECT_TRUE(near(frame.GetPixel(frame.width() - 3, frame.height() / 2), ui_screens::kBackdrop, 8));
    // Its white label is drawn inside the face.
    int bright = 0;
    // At a width of 480 this scans 24 pixels to each side of the centre along one row; a single
    // near-white pixel is enough.
    for (int dx = -frame.width() / 20; dx <= frame.width() / 20; ++dx) {
        const Color32 c = frame.GetPixel(x + dx, y);
        bright += c.r > 200 && c.g > 200 && c.b > 200;
    }
    EXPECT_GT(bright, 0);
}

}  // namespace
}  // namespace vc
