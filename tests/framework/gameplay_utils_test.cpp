// Pausing and resuming the game, and screenshots into the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "characters/player_info_manager.h"
#include "engine/core/application.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prelude.h"
#include "engine/render/renderer.h"
#include "engine/storage/player_prefs.h"
#include "framework/gameplay_utils.h"
#include "framework/sound/sound_manager.h"
#include "services/countdown_1.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Drives the static pause, resume and screenshot calls and checks what they leave in global state:
// time scale, sound mute, ad countdown, stored money and files on disk. The base fixture resumes
// the game after each test. A second fixture builds on it with a fake renderer and a fixed clock,
// which makes the names of the screenshot files predictable.
class GameplayUtilsTest : public HeadlessWorld {
protected:
    // The resume comes before the base teardown because the pause is held in statics, and a test
    // that ends paused would hand that state to the next one.
    void TearDown() override {
        GameplayUtils::ResumeGame(false);
        HeadlessWorld::TearDown();
    }
};

TEST_F(GameplayUtilsTest, PauseTwiceThenResumeRestoresTheScaleBeforeTheFirstPause) {
    // A scale other than 1 tells restoring the saved value apart from simply setting the normal
    // speed.
    Time::SetTimeScale(0.5f);
    GameplayUtils::PauseGame();
    EXPECT_TRUE(GameplayUtils::OnPause());
    EXPECT_TRUE(SoundManager::instance().GameSoundMuted());
    // By now the scale is no longer 0.5; if this second pause saved the scale again, the resume
    // would bring back the paused one.
    GameplayUtils::PauseGame();

    GameplayUtils::ResumeGame();
    EXPECT_FALSE(GameplayUtils::OnPause());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_FALSE(SoundManager::instance().GameSoundMuted());
}

TEST_F(GameplayUtilsTest, PauseAndPlainResumeRestartTheAdCountdownTheBannerFormDoesNot) {
    auto* countdown = GameObject::Create("Ads")->AddComponent<Countdown_1>();
    ASSERT_EQ(Countdown_1::instance, countdown);

    // Any value away from 60 will do: it makes a restart visible.
    countdown->timeRemaining = 3.0f;
    GameplayUtils::PauseGame();
    EXPECT_FLOAT_EQ(countdown->timeRemaining, 60.0f);

    countdown->timeRemaining = 3.0f;
    GameplayUtils::ResumeGame(true);
    EXPECT_FLOAT_EQ(countdown->timeRemaining, 3.0f);

    GameplayUtils::PauseGame();
    // Set after the pause, which itself restarts the countdown at 60; otherwise the last check
    // would pass without the resume doing anything.
    countdown->timeRemaining = 3.0f;
    GameplayUtils::ResumeGame();
    EXPECT_FLOAT_EQ(countdown->timeRemaining, 60.0f);
}

TEST_F(GameplayUtilsTest, ADestroyedCountdownIsLeftAloneAndTheNextOneFollows) {
    auto* first = GameObject::Create("Ads")->AddComponent<Countdown_1>();
    auto* duplicate = GameObject::Create("More ads")->AddComponent<Countdown_1>();
    // The first countdown to wake keeps the static instance, and the duplicate does not replace
    // it.
    ASSERT_EQ(Countdown_1::instance, first);
    duplicate->timeRemaining = 3.0f;
    GameplayUtils::PauseGame();
    EXPECT_FLOAT_EQ(duplicate->timeRemaining, 3.0f) << "only the run's countdown follows";
    Object::DestroyImmediate(duplicate->gameObject());
    // Destroyed while the game is still paused, so the resume has to cope with an instance that
    // went away in between.
    Object::DestroyImmediate(first->gameObject());
    GameplayUtils::ResumeGame();  // must not reach the destroyed countdown

    auto* next = GameObject::Create("Next ads")->AddComponent<Countdown_1>();
    next->timeRemaining = 3.0f;
    GameplayUtils::PauseGame();
    EXPECT_FLOAT_EQ(next->timeRemaining, 60.0f);
}

TEST_F(GameplayUtilsTest, PauseMirrorsTheMoney) {
    GameObject::Create("Progress")->AddComponent<PlayerInfoManager>();
    Step(2);
    // Written after the manager's first frames, so the pause is the only step between this value
    // and the reads below.
    PlayerPrefs::SetInt("Money", -1);
    GameplayUtils::PauseGame();
    EXPECT_EQ(PlayerPrefs::GetInt("Money"), PlayerInfoManager::Money());
    // Rules out a match in which both sides are -1.
    EXPECT_NE(PlayerPrefs::GetInt("Money"), -1);
}

// Fixed fault: without the progress holder the pause wrote its 0 over the saved money.
TEST_F(GameplayUtilsTest, PauseWithoutProgressLeavesTheSavedMoneyAlone) {
    // The precondition of the case: with a manager present the pause would write its money.
    ASSERT_EQ(PlayerInfoManager::Instance(), nullptr);
    PlayerPrefs::SetInt("Money", 4200);
    GameplayUtils::PauseGame();
    EXPECT_EQ(PlayerPrefs::GetInt("Money"), 4200);
}

// A renderer that reports a screen size and hands out a tiny picture.
class FakeRenderer : public engine::Renderer {
public:
    int width() const override { return 1280; }
    int height() const override { return 720; }
    bool GrabFrame(int superSize, engine::Bitmap& out) override {
        // Noted before the failure check, so the requested size is known even when the grab fails.
        askedSize = superSize;
        if (fail) return false;
        out.Resize(2, 2, engine::Color32{255, 0, 0, 255});
        return true;
    }
    int askedSize = 0;
    bool fail = false;
};

class ScreenshotTest : public GameplayUtilsTest {
protected:
    void SetUp() override {
        GameplayUtilsTest::SetUp();
        engine::Renderer::SetCurrent(&renderer);
        // The moment 2026-12-26 13:05:09 becomes "261226-130509" in a file name; an hour past noon
        // tells 13 from 01.
        engine::DateTime::SetClockForTests(std::optional<engine::DateTime>(engine::DateTime(2026, 12, 26, 13, 5, 9)));
    }
    void TearDown() override {
        engine::DateTime::SetClockForTests(std::optional<std::int64_t>{});
        // The renderer is a member of this fixture, so the global pointer to it must be cleared
        // before it is destroyed.
        engine::Renderer::SetCurrent(nullptr);
        GameplayUtilsTest::TearDown();
    }
    static std::string PathOf(const std::string& file) { return Application::persistentDataPath() + "/" + file; }
    FakeRenderer renderer;
};

TEST_F(ScreenshotTest, TheFileNameCarriesTheCaptureSizeAndA24HourTime) {
    struct Case {
        int superSize;
        int captured;
        const char* file;
    };
    // A size of 0 is raised to 1. The name holds the screen size times the captured size, so 3
    // gives 3840x2160, whatever the size of the 2x2 picture handed out.
    for (const Case& c : {Case{0, 1, "screen-1280x720-261226-130509.png"}, Case{1, 1, "screen-1280x720-261226-130509.png"},
                          Case{3, 3, "screen-3840x2160-261226-130509.png"}}) {
        SCOPED_TRACE(c.superSize);
        // A fresh capture per case: sizes 0 and 1 share a file name, so the first one's message
        // must not count for the second.
        LogCapture log;
        GameplayUtils::PerformScreenshot(c.superSize);
        EXPECT_EQ(renderer.askedSize, c.captured);
        EXPECT_TRUE(std::filesystem::exists(PathOf(c.file)));
        EXPECT_TRUE(log.Contains("Screenshot saved to location: " + PathOf(c.file)));
    }
}

TEST_F(ScreenshotTest, AFailedCaptureIsReportedAndWritesNothing) {
    renderer.fail = true;
    LogCapture log;
    GameplayUtils::PerformScreenshot();
    EXPECT_FALSE(log.Contains("Screenshot saved"));
    EXPECT_TRUE(log.Contains("Screenshot failed"));
    EXPECT_FALSE(std::filesystem::exists(PathOf("screen-1280x720-261226-130509.png")));
}

}  // namespace
}  // namespace vc
