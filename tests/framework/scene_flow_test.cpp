// The components that move the player between scenes: consent, timed switch, splash timeline,
// delayed and asynchronous loaders, the game scene's manager and the process-wide state.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prelude.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/flow/async_scene_loader.h"
#include "framework/flow/game_manager.h"
#include "framework/flow/load_scene_controller.h"
#include "framework/flow/loading_gameplay.h"
#include "framework/flow/m_application.h"
#include "framework/flow/pre_splash.h"
#include "framework/flow/privacy_policy.h"
#include "framework/flow/scene_preload.h"
#include "framework/flow/scene_switch_pellorin.h"
#include "framework/flow/splash_new.h"
#include "services/connection_manager.h"
#include "services/max_ads_manager.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Steps a headless engine frame by frame and checks which scene the flow components load, and
// when. SceneFlow registers empty scenes and appends an entry to loads on each sceneLoaded event.
// A typical test wires up a component, steps until loads is no longer empty, then checks the first
// entry. Components that act on activation are added to an inactive host, given their fields and
// then switched on. Settings such as the menu state, the time scale and the preload hooks live
// outside the fixture, so several tests put them back when done.
constexpr float kFrame = 1.0f / 60.0f;

// A world with empty target scenes and a record of every load, with the time it happened.
class SceneFlow : public HeadlessWorld {
protected:
    struct Load {
        std::string scene;
        float time;
    };

    // The base world is set up before scenes are registered and the listener is added. The scenes
    // build nothing, so what a test observes comes from the load itself.
    void SetUp() override {
        HeadlessWorld::SetUp();
        for (const char* name : {"Menu", "Game", "PerformanceDetecting", "Splash", "Target"}) {
            SceneManager::RegisterScene(name, [] {});
        }
        // Lets a request for MAINMENU reach the registered Menu scene; the skip test expects that
        // load to be recorded as Menu.
        SceneManager::RegisterAlias("MAINMENU", "Menu");
        // The callback captures this, so its handle is kept and must be removed before the fixture
        // goes away.
        listener_ = SceneManager::sceneLoaded.Add([this](Scene scene, LoadSceneMode) {
            loads.push_back({scene.name(), Time::time()});
        });
    }
    void TearDown() override {
        // Unhook first: a scene event arriving after the fixture is destroyed would write to a
        // dead vector.
        SceneManager::sceneLoaded.Remove(listener_);
        HeadlessWorld::TearDown();
    }

    // Steps frame by frame until the predicate holds (at most 'seconds' of frames).
    template <class F>
    bool StepUntil(F done, float seconds) {
        // The extra step makes up for truncation: 0.2 s is about 12 frames, and a quotient that
        // lands just under 12 still gives 12 steps.
        for (int i = 0; i < static_cast<int>(seconds / kFrame) + 1; ++i) {
            if (done()) return true;
            Step();
        }
        // The last Step of the loop has not been tested yet, so the predicate gets one more look.
        return done();
    }

    // Filled in load order, so loads[0] is the first scene loaded since SetUp.
    std::vector<Load> loads;

private:
    int listener_ = 0;
};

// ---- Consent ----

struct ConsentCase {
    const char* stored;  // nullptr: nothing stored
    bool accepted;
};

// GoogleTest finds this by the argument's type and uses it to describe the parameter. The nullptr
// test has to come first because the next one dereferences the pointer.
void PrintTo(const ConsentCase& c, std::ostream* os) {
    *os << (c.stored == nullptr ? "nothing" : *c.stored == '\0' ? "empty" : c.stored);
}

class ConsentTest : public SceneFlow, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentTest, StoredAnswerDecidesWhetherThePanelStays) {
    // A null case leaves the key absent, which differs from storing a value under it.
    if (GetParam().stored != nullptr) PlayerPrefs::SetString("PPAccepted", GetParam().stored);
    GameObject* panel = GameObject::Create("ppPanel");
    GameObject* next = GameObject::Create("switchScene");
    next->SetActive(false);
    GameObject* host = GameObject::Create("PrivacyPolicy");
    // Inactive until both fields are set, so the component decides with the panel and the next
    // object already in place.
    host->SetActive(false);
    auto* policy = host->AddComponent<PrivacyPolicy>();
    policy->ppPanel = panel;
    policy->switchScene = next;
    host->SetActive(true);

    // Checked without a Step in between: the decision must be made inside SetActive(true), before
    // a frame could show the wrong object.
    EXPECT_EQ(panel->activeSelf(), !GetParam().accepted);
    EXPECT_EQ(next->activeSelf(), GetParam().accepted);
}

// Nothing stored behaves like "No", while "Maybe" counts as accepted. Code that accepted nothing
// but an exact "Yes" would fail here.
INSTANTIATE_TEST_SUITE_P(Answers, ConsentTest,
                         ::testing::Values(ConsentCase{nullptr, false}, ConsentCase{"No", false},
                                           ConsentCase{"Yes", true}, ConsentCase{"Maybe", true},
                                           ConsentCase{"", true}));

TEST_F(SceneFlow, AcceptingHidesThePanelAndStoresTheAnswerDurably) {
    GameObject* panel = GameObject::Create("ppPanel");
    auto* policy = GameObject::Create("PrivacyPolicy")->AddComponent<PrivacyPolicy>();
    policy->ppPanel = panel;
    policy->PrivacyPolicyAccepted();
    EXPECT_FALSE(panel->activeSelf());
    // The fallback "No" differs from the expected answer, so a missing key fails the check instead
    // of passing it.
    EXPECT_EQ(PlayerPrefs::GetString("PPAccepted", "No"), "Yes");

    // The answer survives the store being reopened without an orderly shutdown in between.
    const std::string file = PlayerPrefs::FilePath();
    ASSERT_FALSE(file.empty());
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetString("PPAccepted", "No"), "Yes");
}

TEST_F(SceneFlow, PolicyButtonOpensTheConfiguredPage) {
    // No address is set on the component, so the default is the one that must be opened.
    auto* policy = GameObject::Create("PrivacyPolicy")->AddComponent<PrivacyPolicy>();
    policy->PP();
    EXPECT_EQ(Application::lastOpenedURL(), PrivacyPolicy::kDefaultPolicyUrl);
}

// ---- Timed switch ----

TEST_F(SceneFlow, TimedSwitchLoadsItsSceneAfterTheDelay) {
    auto* sw = GameObject::Create("switch")->AddComponent<SceneSwitch_Pellorin>();
    sw->TimeDelay = 2;
    sw->SceneName = "Splash";
    // Stops 0.1 s short of the delay. The 0.3 s allowed next reaches about 2.2 s, enough for a
    // load at 2.0 s.
    StepSeconds(1.9f);
    EXPECT_TRUE(loads.empty());
    ASSERT_TRUE(StepUntil([&] { return !loads.empty(); }, 0.3f));
    EXPECT_EQ(loads[0].scene, "Splash");
    // Compared with 2.0 directly, with no start time subtracted, so this relies on the world's
    // clock starting near zero.
    EXPECT_NEAR(loads[0].time, 2.0f, 2 * kFrame);
}

// ---- Splash ----

class SplashTest : public SceneFlow {
protected:
    // Builds the splash on an inactive host, so its timeline starts with the bar and the text
    // already assigned.
    void MakeSplash() {
        GameObject* host = GameObject::Create("SplashNew");
        host->SetActive(false);
        // The upper bound of 100 matches the full value that the bar test expects to read back.
        bar = GameObject::Create("bar")->AddComponent<Slider>(0.0f, 100.0f, 0.0f);
        info = GameObject::Create("info")->AddComponent<Text>();
        splash = host->AddComponent<SplashNew>();
        splash->loadingBar = bar;
        splash->infoText = info;
        host->SetActive(true);
    }
    Slider* bar = nullptr;
    Text* info = nullptr;
    SplashNew* splash = nullptr;
};

// Samples the text after every frame and notes the time of each change, so wrong order, extra
// lines and late lines all show up.
TEST_F(SplashTest, TimelineShowsFourLinesAndLoadsTheMenuAt20_4Seconds) {
    MakeSplash();
    const float start = Time::time();
    struct Shown {
        std::string line;
        float at;
    };
    std::vector<Shown> shown;
    std::string last;
    // At most 1500 frames, 25 s at 60 per second, which leaves room beyond the 20.4 s timeline; a
    // load ends the loop early.
    for (int i = 0; i < 25 * 60 && loads.empty(); ++i) {
        Step();
        // After a load the text may be gone with the old scene, so it must not be read.
        if (!loads.empty()) break;
        if (info->text() != last) {
            last = info->text();
            shown.push_back({last, Time::time() - start});
        }
    }
    // Times since the start. The gaps between lines are 3 s, 7 s and 10 s, and the load follows
    // the last line by 0.3 s.
    const std::vector<std::pair<std::string, float>> expected = {{"Initializing assets", 0.1f},
                                                                 {"Initializing scripts", 3.1f},
                                                                 {"loading assets", 10.1f},
                                                                 {"loading scene", 20.1f}};
    // Fatal on mismatch, because the loop below indexes shown by the expected size.
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(shown[i].line, expected[i].first);
        EXPECT_NEAR(shown[i].at, expected[i].second, 2 * kFrame) << shown[i].line;
    }
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].scene, "Menu");
    EXPECT_NEAR(loads[0].time - start, 20.4f, 2 * kFrame);
}

TEST_F(SplashTest, BarRisesByATenthPerPhysicsStepAndStopsAtFull) {
    MakeSplash();
    const float fixedStart = Time::fixedTime();
    StepSeconds(10.0f);
    // Counts the physics steps that really ran; rounding removes float error from the division.
    // With a 0.02 s step, 10 s is 500 steps and the expected value is 50. The tolerance of 0.01 is
    // a tenth of one step's rise, so a single missing step fails.
    const float steps = std::round((Time::fixedTime() - fixedStart) / Time::fixedDeltaTime());
    EXPECT_NEAR(splash->value, 0.1f * steps, 0.01f);
    EXPECT_FLOAT_EQ(bar->value(), splash->value);

    // Full after 1000 steps (20 s); the timeline leaves at 20.4 s, so watch up to 20.3 s.
    float highest = 0.0f;
    // Tracking the peak on every frame catches an overshoot past 100 even if a later frame
    // corrects it.
    while (Time::time() < 20.3f) {
        Step();
        highest = std::max(highest, splash->value);
    }
    // Fatal, because the splash and the bar read below may not outlive a load.
    ASSERT_TRUE(loads.empty());
    EXPECT_LE(highest, 100.0f);
    EXPECT_FLOAT_EQ(splash->value, 100.0f);
    EXPECT_FLOAT_EQ(bar->value(), 100.0f);
}

TEST_F(SplashTest, SkipGoesToTheMenuByItsOldName) {
    MakeSplash();
    // One frame lets the splash start running, so the skip interrupts a timeline in progress.
    Step();
    splash->Menu();
    // The load is expected to have happened by the end of this frame.
    Step();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].scene, "Menu");
}

TEST_F(SceneFlow, PreSplashFlagFollowsTheComponent) {
    // The flag is static and may carry over from an earlier test; clearing it proves that adding
    // the component raises it.
    ConnectionManager::isPresSplash = false;
    GameObject* host = GameObject::Create("PreSplash");
    auto* pre = host->AddComponent<InternetCheck::PreSplash>();
    EXPECT_TRUE(ConnectionManager::isPresSplash);
    pre->SetEnabled(false);
    EXPECT_FALSE(ConnectionManager::isPresSplash);
    pre->SetEnabled(true);
    EXPECT_TRUE(ConnectionManager::isPresSplash);
    // Leaving the scene ends the pre-splash too.
    SceneManager::LoadScene("Menu");
    // The scene change takes effect during the step, and pre must not be used after it.
    Step();
    EXPECT_FALSE(ConnectionManager::isPresSplash);
}

// ---- Delayed load ----

struct DelayedLoadCase {
    bool withLoader;
    Constants::MenuState state;
    Constants::Scenes target;
    const char* scene;
    // What MApplication holds after the load.
    Constants::MenuState passedOn;
};

// A state other than Levels prints as None, so a case with a new state needs a branch here to be
// told apart.
void PrintTo(const DelayedLoadCase& c, std::ostream* os) {
    *os << c.scene << (c.withLoader ? " with loader" : " direct")
        << (c.state == Constants::MenuState::Levels ? " Levels" : " None");
}

class DelayedLoadTest : public SceneFlow, public ::testing::WithParamInterface<DelayedLoadCase> {};

TEST_P(DelayedLoadTest, LoadsTheSceneAndPassesTheMenuStateOnOnlyWhenDirect) {
    const DelayedLoadCase c = GetParam();
    // The menu state is process-wide; starting from None makes a Levels result attributable to
    // this load.
    MApplication::MenuState() = Constants::MenuState::None;
    GameObject* host = GameObject::Create("controller");
    auto* controller = host->AddComponent<LoadSceneController>();
    controller->SceneToLoad = c.target;
    controller->MenuState = c.state;
    controller->Delay = 0.5f;
    if (c.withLoader) controller->Loader = host->AddComponent<AsyncSceneLoader>();

    // Starts the whole sequence, including Delay. The 5 s limit below covers that 0.5 s plus the
    // wait on either path.
    controller->Load();
    ASSERT_TRUE(StepUntil([&] { return !loads.empty(); }, 5.0f));
    EXPECT_EQ(loads[0].scene, c.scene);
    // With Levels set, the direct path must end at Levels and the loader path at None, since the
    // controller hands the loader just the scene.
    EXPECT_EQ(MApplication::MenuState(), c.passedOn);
    MApplication::MenuState() = Constants::MenuState::None;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DelayedLoadTest,
    ::testing::Values(DelayedLoadCase{false, Constants::MenuState::Levels, Constants::Scenes::Menu, "Menu",
                                      Constants::MenuState::Levels},
                      DelayedLoadCase{false, Constants::MenuState::None, Constants::Scenes::Game, "Game",
                                      Constants::MenuState::None},
                      // The loader takes the scene alone.
                      DelayedLoadCase{true, Constants::MenuState::Levels, Constants::Scenes::Menu, "Menu",
                                      Constants::MenuState::None},
                      DelayedLoadCase{true, Constants::MenuState::None,
                                      Constants::Scenes::PerformanceDetecting, "PerformanceDetecting",
                                      Constants::MenuState::None}));

// ---- Preparing a scene before it loads ----

enum class Requester { AsyncLoader, LoadingScreen, DirectController, ControllerWithLoader };

// These words also become test name suffixes below, so they must be unique and hold no spaces or
// punctuation.
void PrintTo(Requester r, std::ostream* os) {
    switch (r) {
        case Requester::AsyncLoader:
            *os << "AsyncLoader";
            break;
        case Requester::LoadingScreen:
            *os << "LoadingScreen";
            break;
        case Requester::DirectController:
            *os << "DirectController";
            break;
        case Requester::ControllerWithLoader:
            *os << "ControllerWithLoader";
            break;
    }
}

class ScenePreloadTest : public SceneFlow, public ::testing::WithParamInterface<Requester> {
protected:
    void TearDown() override {
        // The hook registered by the test refers to its local variables, which are gone by now, so
        // it is replaced before the world is torn down.
        ScenePreload::Register("Game", nullptr);
        SceneFlow::TearDown();
    }
};

// Each way of asking for a scene starts its preload at once, while there is still time before the
// load; the preload runs once, and the scene still loads.
TEST_P(ScenePreloadTest, StartsWhenTheLoadIsAskedForAndOnlyOnce) {
    int preloads = 0;
    // A starting value that no real run gives: if the preload never ran, the check for 0 fails.
    size_t loadsWhenPreloaded = 99;
    ScenePreload::Register("Game", [&] {
        ++preloads;
        loadsWhenPreloaded = loads.size();
    });
    GameObject* host = GameObject::Create("loading");
    host->SetActive(false);
    switch (GetParam()) {
        case Requester::AsyncLoader: {
            auto* loader = host->AddComponent<AsyncSceneLoader>();
            loader->time = 0.5f;
            host->SetActive(true);
            // The loader is asked after activation; its own 0.5 s wait is the time the preload can
            // use.
            loader->LoadScene("Game");
            break;
        }
        case Requester::LoadingScreen:
            // This one has no call to make: activation is the request, so the scene name must be
            // set beforehand.
            host->AddComponent<LoadingGamePlay>()->scene = "Game";
            host->SetActive(true);
            break;
        case Requester::DirectController:
        case Requester::ControllerWithLoader: {
            auto* controller = host->AddComponent<LoadSceneController>();
            controller->SceneToLoad = Constants::Scenes::Game;
            if (GetParam() == Requester::ControllerWithLoader)
                controller->Loader = host->AddComponent<AsyncSceneLoader>();
            host->SetActive(true);
            // Called directly, which skips the controller's Delay and enters at the point where
            // the load is requested.
            controller->DelayLoad();
            break;
        }
    }
    // No frame has run since the request, so the preload must start within the call or the
    // activation itself.
    EXPECT_EQ(preloads, 1);
    ASSERT_TRUE(StepUntil([&] { return !loads.empty(); }, 5.0f));
    EXPECT_EQ(loads[0].scene, "Game");
    // Zero means the hook ran before the first scene load was recorded.
    EXPECT_EQ(loadsWhenPreloaded, 0u);
    // Counted again after the load, so a second start from the loader or from the load itself
    // would be caught.
    EXPECT_EQ(preloads, 1);
}

INSTANTIATE_TEST_SUITE_P(Requesters, ScenePreloadTest,
                         ::testing::Values(Requester::AsyncLoader, Requester::LoadingScreen,
                                           Requester::DirectController, Requester::ControllerWithLoader),
                         [](const ::testing::TestParamInfo<Requester>& info) {
                             // Turns the printed name into the suffix, giving a readable test name
                             // instead of an index.
                             return ::testing::PrintToString(info.param);
                         });

TEST_F(SceneFlow, DirectLoadWaitsHalfASecondWithoutStallingTheFrameLoop) {
    auto* controller = GameObject::Create("controller")->AddComponent<LoadSceneController>();
    controller->SceneToLoad = Constants::Scenes::Game;
    controller->DelayLoad();
    // Frames keep running during the pause, and a paused game (time scale 0) still gets there.
    Time::SetTimeScale(0.0f);
    const int frameBefore = Time::frameCount();
    // 0.4 s lies inside the half-second pause, and the next 0.2 s carries the run past it. Scaled
    // time stands still here, so a wait based on it would never finish.
    StepSeconds(0.4f);
    EXPECT_GT(Time::frameCount(), frameBefore);
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(StepUntil([&] { return !loads.empty(); }, 0.2f));
    // The time scale is static, so normal speed is restored for whatever runs next.
    Time::SetTimeScale(1.0f);
}

// The delayed call outlives a deactivation; the load must not be lost with the pause's routine.
TEST_F(SceneFlow, DirectLoadOfADeactivatedControllerStillLoads) {
    MApplication::MenuState() = Constants::MenuState::None;
    GameObject* host = GameObject::Create("controller");
    auto* controller = host->AddComponent<LoadSceneController>();
    controller->SceneToLoad = Constants::Scenes::Menu;
    controller->MenuState = Constants::MenuState::Levels;
    controller->Delay = 0.2f;
    controller->Load();
    // Deactivated before the 0.2 s delay has run out, so the delayed call fires on an inactive
    // object.
    host->SetActive(false);

    LogCapture log;  // the routine refused on an inactive object is logged
    // 1 s is enough for the 0.2 s delay even with the usual half-second pause added.
    ASSERT_TRUE(StepUntil([&] { return !loads.empty(); }, 1.0f));
    EXPECT_EQ(loads[0].scene, "Menu");
    EXPECT_EQ(MApplication::MenuState(), Constants::MenuState::Levels);
    MApplication::MenuState() = Constants::MenuState::None;
}

// ---- Asynchronous loaders ----

TEST_F(SceneFlow, AsyncLoaderShowsProgressUpToTheHoldPointThenActivates) {
    GameObject* panel = GameObject::Create("panel");
    panel->SetActive(false);
    auto* slider = GameObject::Create("slider")->AddComponent<Slider>();
    auto* loader = GameObject::Create("loader")->AddComponent<AsyncSceneLoader>();
    loader->m_Panel = panel;
    loader->m_Slider = slider;
    // The loader waits this long before loading; the check at 0.4 s must therefore still find
    // progress at zero.
    loader->time = 0.5f;

    loader->LoadScene("Target");
    EXPECT_TRUE(loader->loading);
    EXPECT_TRUE(panel->activeSelf());
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(loader->progress, 0.0f);

    float highestShown = 0.0f;
    // The peak is collected through the event because the slider may be gone once the new scene is
    // in.
    slider->onValueChanged.Add([&](float v) { highestShown = std::max(highestShown, v); });
    ASSERT_TRUE(StepUntil([&] { return !loads.empty(); }, 5.0f));
    EXPECT_EQ(loads[0].scene, "Target");
    // The bar tops out at the hold point; a jump to full during activation would raise the peak
    // and fail.
    EXPECT_NEAR(highestShown, AsyncSceneLoader::kActivationPoint, 1e-4f);
}

TEST_F(SceneFlow, AsyncLoaderOfAnUnknownSceneEndsQuietly) {
    auto* loader = GameObject::Create("loader")->AddComponent<AsyncSceneLoader>();
    // Created before the request so that a message logged inside LoadScene itself is captured too.
    LogCapture log;
    loader->LoadScene("NoSuchScene");
    Step(3);
    EXPECT_FALSE(loader->loading);
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(log.Contains("NoSuchScene"));
}

TEST_F(SceneFlow, LoadingScreenHoldsAtTheActivationPointThenLetsTheSceneIn) {
    GameObject* host = GameObject::Create("loading");
    host->SetActive(false);
    auto* screen = host->AddComponent<LoadingGamePlay>();
    screen->scene = "Target";
    screen->ProgressBar = GameObject::Create("bar")->AddComponent<Slider>();
    // The load can destroy the screen, so the predicate goes through a Ref that yields null
    // afterwards, where the raw pointer would dangle.
    Ref<LoadingGamePlay> ref = screen;
    host->SetActive(true);
    float highest = 0.0f;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Runs before each step and once more after the last, so progress is sampled on every
            // frame the screen exists.
            if (auto* s = ref.get()) highest = std::max(highest, s->progress);
            return !loads.empty();
        },
        5.0f));
    EXPECT_EQ(loads[0].scene, "Target");
    EXPECT_LE(highest, 0.9f + 1e-4f);
}

// ---- Game scene ----

TEST_F(SceneFlow, GameManagerShowsTheBannerShortlyAfterWakingAndTurnsVSyncOff) {
    // Created before the manager, so a wrapper exists by the time the manager asks for the banner.
    auto* ads = GameObject::Create("ads")->AddComponent<MaxAdsManager>();
    // Set to a non-zero value first, so the 0 read later must come from the manager.
    QualitySettings::vSyncCount = 1;
    auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), manager);
    // No request by 0.3 s and one by 0.45 s puts the banner call between the two; the further 2 s
    // show that it does not repeat.
    StepSeconds(0.3f);
    EXPECT_EQ(QualitySettings::vSyncCount, 0);
    EXPECT_EQ(ads->bannerRequests, 0);
    StepSeconds(0.15f);
    EXPECT_EQ(ads->bannerRequests, 1);
    StepSeconds(2.0f);
    EXPECT_EQ(ads->bannerRequests, 1);
}

TEST_F(SceneFlow, GameManagerInstanceIsTheFirstAndClearsWithItsScene) {
    auto* first = GameObject::Create("a")->AddComponent<GameManager>();
    // A second manager must leave the instance alone rather than take it over.
    GameObject::Create("b")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), first);
    SceneManager::LoadScene("Menu");
    Step();
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

TEST_F(SceneFlow, GameManagerWithoutAdWrapperOnlyWarns) {
    // A wrapper left by an earlier test would take the banner request, and the warning checked
    // below would not be logged.
    ASSERT_EQ(MaxAdsManager::instance, nullptr);
    LogCapture log;
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    // Runs past 0.45 s, by which time the banner is requested when a wrapper exists.
    StepSeconds(0.5f);
    EXPECT_TRUE(log.Contains("banner"));
}

TEST(MApplicationState, FirstUseKeepsTheScreenAwake) {
    // A fresh process, so this is really the first use.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style starts the test binary afresh for the child, so the first use in this
    // process does not matter. The child reports through its exit code: 0 requires the timeout to
    // differ before the first access, to be NeverSleep after it, and the level to read back as 3.
    // _Exit ends the child without running static destructors.
    EXPECT_EXIT(
        {
            const bool before = Screen::sleepTimeout == SleepTimeout::NeverSleep;
            MApplication::CurrentLevel() = 3;
            const bool after = Screen::sleepTimeout == SleepTimeout::NeverSleep;
            std::_Exit(!before && after && MApplication::CurrentLevel() == 3 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vc
