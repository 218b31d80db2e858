// The HUD message log: line texts and colours per kind, the pacing of queued lines, how many stay on
// screen, expiry back into the pool, and the log holding still while hidden or paused.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prelude.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "framework/in_game_log_manager.h"
#include "framework/pool/pool_manager.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Follows HUD messages from registration to their return to the pool. A parameterised test checks
// the text and colour of each kind through static calls, without a scene. The other tests build a
// small screen in a fixture, register messages and step frames, watching lines move from the queue
// to the shown list and back into the pool. Timing is checked in game time against the two
// durations set in the fixture.
struct FormatCase {
    MessageType type;
    const char* text;
    const char* expected;
    Color color;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a case in its output,
// in place of the raw bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << static_cast<int>(c.type) << " '" << c.text << "'";
}

class HudLogFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(HudLogFormat, PatternAndColourOfEachKind) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(InGameLogManager::Format(c.type, c.text), c.expected);
    const Color got = InGameLogManager::ColorOf(c.type);
    EXPECT_FLOAT_EQ(got.r, c.color.r);
    EXPECT_FLOAT_EQ(got.g, c.color.g);
    EXPECT_FLOAT_EQ(got.b, c.color.b);
    EXPECT_FLOAT_EQ(got.a, c.color.a);
}

// Each row holds the kind, the text passed in, the finished line and its colour. Some patterns add
// the plus sign themselves, as HealthPack turns "25" into "+25HP", while Money only appends "$" to
// "+250".
INSTANTIATE_TEST_SUITE_P(
    Kinds, HudLogFormat,
    ::testing::Values(FormatCase{MessageType::Money, "+250", "+250$", {0.8f, 1, 0.8f, 1}},
                      FormatCase{MessageType::HealthPack, "25", "+25HP", {1, 0.8f, 0.8f, 1}},
                      FormatCase{MessageType::Item, "Key", "Key", {0.7f, 0.4f, 0.7f, 1}},
                      FormatCase{MessageType::Bullets, "30", "30 ammo", {0.8f, 0.8f, 0.8f, 1}},
                      FormatCase{MessageType::QuestItem, "Case", "Case", {0.8f, 0.8f, 1, 1}},
                      FormatCase{MessageType::QuestStart, "Heist", "'Heist' starting.", {1, 1, 0.8f, 1}},
                      FormatCase{MessageType::QuestFinished, "Heist", "'Heist' complete!", {1, 1, 0.8f, 1}},
                      FormatCase{MessageType::QuestFailed, "Heist", "'Heist' failed!", {1, 0, 0, 1}},
                      FormatCase{MessageType::SitInCar, "Sedan", "Sedan", {1, 0.8f, 0.1f, 1}},
                      FormatCase{MessageType::AddQuestTime, "15", "+15 seconds", {1, 0.5f, 0.5f, 1}},
                      FormatCase{MessageType::RadioName, "Wave FM", "Wave FM", {0, 0.5f, 1, 1}},
                      FormatCase{MessageType::Enegry, "10", "+10 enegry", {1, 0.5f, 1, 1}},
                      FormatCase{MessageType::Experience, "40", "+40 EXP", {0, 0.8f, 0, 1}},
                      FormatCase{MessageType::Gems, "5", "+5 Gems", {1, 1, 1, 1}},
                      FormatCase{MessageType::Collect, "1/10", "+1/10", {1, 1, 1, 1}},
                      // The same pattern as Money: the caller passes the sign, only the colour differs.
                      FormatCase{MessageType::NegativeMoney, "-100", "-100$", {1, 0, 0, 1}},
                      // The caller's text is taken as it is, braces included.
                      FormatCase{MessageType::Item, "{0} {1}", "{0} {1}", {0.7f, 0.4f, 0.7f, 1}},
                      FormatCase{MessageType::Money, "", "$", {0.8f, 1, 0.8f, 1}}));

// A game screen with a pool, a log panel, a start position and a hidden line template.
class HudLog : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        Canvas* canvas = UiFactory::CreateCanvas("Canvas");
        panel = UiFactory::CreateStretched("InGameLogPanel", canvas->gameObject())->gameObject();
        start = UiFactory::CreateRect("StartTextPosition", panel, {0.5f, 0.7f}, {0.0f, 40.0f}, {10, 10});
        sample = UiFactory::CreateText("TextSample", panel, "", {0.5f, 0.7f}, {}, {800, 50});
        // The template is only copied; left active, it would be on screen as a line of its own.
        sample->gameObject()->SetActive(false);

        GameObject* host = GameObject::Create("InGameLogManager");
        // Kept inactive while its fields are filled, so the log wakes with the template, panel and
        // start position already in place.
        host->SetActive(false);
        log = host->AddComponent<InGameLogManager>();
        log->TextSample = sample;
        log->InGameLogPanel = panel;
        log->StartTextPosition = start;
        // Half a second between two lines and three seconds on screen; the waits and tolerances in
        // the tests are built on these two numbers.
        log->StartedShowTime = 0.5f;
        log->MessageLifeTime = 3.0f;
        host->SetActive(true);
        Step();
    }

    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const Ref<Text>& line : log->shown()) {
            // A reference to a destroyed line yields null and is skipped, so the result can be
            // shorter than the log's own list.
            if (Text* t = line.get()) {
                // Checked on each call, so StepUntilShownChanges also proves, frame by frame, that
                // listed lines are really visible.
                EXPECT_TRUE(t->gameObject()->activeInHierarchy());
                out.push_back(t->text());
            }
        }
        return out;
    }
    // Frames until the shown lines change; returns the time it happened.
    float StepUntilShownChanges(float limit = 10.0f) {
        // Only texts are compared: replacing a line by another with the same text would not count
        // as a change, so tests that wait here use different texts.
        const std::vector<std::string> before = Shown();
        const float end = Time::time() + limit;
        while (Time::time() < end) {
            Step();
            if (Shown() != before) return Time::time();
        }
        // Game time is not negative, so -1 clearly means that nothing changed within the limit.
        return -1.0f;
    }

    PoolManager* pool = nullptr;
    GameObject* panel = nullptr;
    RectTransform* start = nullptr;
    Text* sample = nullptr;
    InGameLogManager* log = nullptr;
};

// A plain TEST without the fixture, since the fixture would create the log.
TEST(HudLogInstance, UsingTheLogBeforeItExistsFailsClearly) {
    ASSERT_EQ(InGameLogManager::instance, nullptr);
    try {
        InGameLogManager::Instance();
        // Reached only when nothing was thrown. An exception of an unrelated type passes the catch
        // and is reported by GoogleTest itself.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "InGameLogManager is not initialized");
    }
}

TEST_F(HudLog, QueuedLineIsAHiddenPooledCloneUnderThePanel) {
    EXPECT_EQ(InGameLogManager::Instance(), log);
    log->RegisterNewMessage(MessageType::QuestFailed, "Heist");
    ASSERT_EQ(log->queued().size(), 1u);
    // Kept to follow the same clone from the queue to the screen.
    Text* line = log->queued().front().get();
    ASSERT_NE(line, nullptr);
    EXPECT_NE(line, sample);
    EXPECT_EQ(line->text(), "'Heist' failed!");
    // Text and colour are already set while the line is still waiting; green is 0 for QuestFailed.
    EXPECT_FLOAT_EQ(line->color().g, 0.0f);
    EXPECT_FALSE(line->gameObject()->activeSelf());
    EXPECT_EQ(line->transform().parent(), &panel->transform());
    // The pool is registered under the name of the template's object.
    EXPECT_NE(pool->FindPool("TextSample"), nullptr);

    StepUntilShownChanges();
    ASSERT_EQ(Shown(), std::vector<std::string>{"'Heist' failed!"});
    // The template was created with a zero offset and the start position with 40 upwards, so
    // equality shows that the line was moved there.
    EXPECT_EQ(line->GetComponent<RectTransform>()->anchoredPosition(), start->anchoredPosition());
}

TEST_F(HudLog, LinesRegisteredTogetherAreShownStartedShowTimeApart) {
    for (const char* amount : {"1", "2", "3"}) log->RegisterNewMessage(MessageType::Money, amount);
    std::vector<float> times;
    for (int i = 0; i < 3; ++i) times.push_back(StepUntilShownChanges());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1$", "2$", "3$"}));
    // A line can only appear on a frame, so the gap may be off by up to two frames of a sixtieth
    // of a second, about 0.033.
    EXPECT_NEAR(times[1] - times[0], 0.5f, 2.0f / 60.0f);
    EXPECT_NEAR(times[2] - times[1], 0.5f, 2.0f / 60.0f);
    EXPECT_TRUE(log->queued().empty());
}

TEST_F(HudLog, AFourthLinePushesOutTheOldestInTheFrameItIsShown) {
    // Long enough that no line leaves by age; whatever disappears was pushed out.
    log->MessageLifeTime = 100.0f;
    for (int i = 1; i <= 8; ++i) log->RegisterNewMessage(MessageType::Collect, std::to_string(i));
    size_t most = 0;
    // Eight lines half a second apart need about four seconds, so six seconds of frames show them
    // all.
    for (int frame = 0; frame < 6 * 60; ++frame) {
        Step();
        // Sampled after every frame, so even a single frame with four lines would be noticed.
        most = std::max(most, log->shown().size());
    }
    EXPECT_EQ(most, 3u);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"+6", "+7", "+8"}));
    // The pushed-out lines are back in the pool, ready for the next message.
    EXPECT_EQ(pool->FindPool("TextSample")->ItemsInUse(), 3);
}

TEST_F(HudLog, ShownLineExpiresBackIntoThePool) {
    log->RegisterNewMessage(MessageType::Gems, "5");
    const float shownAt = StepUntilShownChanges();
    // Taken while the line is still shown, because the log drops its reference on expiry and the
    // checks below need the object.
    Text* line = log->shown().front().get();
    const float goneAt = StepUntilShownChanges();
    // The three seconds count from the moment the line appears, not from its registration.
    EXPECT_NEAR(goneAt - shownAt, 3.0f, 2.0f / 60.0f);
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(line->gameObject()->activeSelf());
    // Returning to the pool also takes the line out of the panel.
    EXPECT_NE(line->transform().parent(), &panel->transform());
    EXPECT_EQ(pool->FindPool("TextSample")->ItemsInUse(), 0);
}

TEST_F(HudLog, HiddenStartPositionQueuesLinesUntilItShowsAgain) {
    // Only the start position is hidden; the log itself stays active and goes on accepting
    // messages.
    start->gameObject()->SetActive(false);
    log->RegisterNewMessage(MessageType::Bullets, "30");
    log->RegisterNewMessage(MessageType::Bullets, "60");
    // Longer than both the gap and the lifetime, so this also shows that waiting lines do not age.
    StepSeconds(5.0f);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(log->queued().size(), 2u);
    start->gameObject()->SetActive(true);
    Step();
    // The first line needs no further wait, but the second still has to keep its half-second
    // distance.
    EXPECT_EQ(Shown(), std::vector<std::string>{"30 ammo"});
    StepSeconds(0.6f);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"30 ammo", "60 ammo"}));
}

TEST_F(HudLog, PausedGameNeitherShowsNorExpiresLines) {
    log->RegisterNewMessage(MessageType::Experience, "40");
    StepUntilShownChanges();
    log->RegisterNewMessage(MessageType::Experience, "80");
    Time::SetTimeScale(0.0f);
    // Far beyond the gap and the lifetime: if either timer ran during the pause, the shown text
    // would differ.
    StepSeconds(10.0f);
    EXPECT_EQ(Shown(), std::vector<std::string>{"+40 EXP"});
    // A frozen log still counts as busy.
    EXPECT_FALSE(log->LogFree());
    Time::SetTimeScale(1.0f);
    StepSeconds(0.6f);
    // The first line is still there, so the ten paused seconds were not charged to its lifetime.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"+40 EXP", "+80 EXP"}));
}

TEST_F(HudLog, LineDestroyedByOtherCodeIsForgotten) {
    log->RegisterNewMessage(MessageType::Item, "Key");
    log->RegisterNewMessage(MessageType::Item, "Map");
    // Now "Key" is on screen and "Map" still waits, so the two destroy calls hit one line in each
    // list.
    StepUntilShownChanges();
    Object::Destroy(log->shown().front()->gameObject());
    Object::Destroy(log->queued().front()->gameObject());
    // Enough for the log to try both showing the queued line and expiring the shown one, and so to
    // meet both dead references.
    StepSeconds(4.0f);
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(log->queued().empty());
}

TEST_F(HudLog, MissingPiecesAreReportedAndTheGameGoesOn) {
    LogCapture capture;
    log->RegisterNewMessage(static_cast<MessageType>(99), "odd");
    EXPECT_TRUE(capture.Contains("unknown message kind 99"));
    ASSERT_EQ(log->queued().size(), 1u);
    // An unknown kind falls back to the bare text and is still queued.
    EXPECT_EQ(log->queued().front()->text(), "odd");

    log->TextSample = nullptr;
    log->RegisterNewMessage(MessageType::Money, "5");
    // Without a template no line can be made: the finished text goes to the log instead and the
    // queue keeps its one earlier entry.
    EXPECT_TRUE(capture.Contains("dropped: 5$"));
    EXPECT_EQ(log->queued().size(), 1u);
}

}  // namespace
}  // namespace vc
