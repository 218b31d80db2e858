// The time quest's countdown: "mm:ss" from the start, the time help asked for at every step below
// 5 s, the quest failed at the first physics step that begins at or below 0 (the step that passes 0
// still reads 00:00), added time, and the missing countdown's error.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "framework/in_game_log_manager.h"
#include "framework/pool/pool_manager.h"
#include "missions/game_event_manager.h"
#include "missions/qwest.h"
#include "missions/qwest_list.h"
#include "missions/qwest_timer_manager.h"
#include "services/helpfull_ads_manager.h"
#include "support/headless_world.h"
#include "support/quest_fixture.h"

namespace vc {
namespace {

// Counts the offers of time help and then passes each one on, so the base class's own handling
// still runs. The count goes up before the call is forwarded, so it holds whatever the base does
// with the offer.
class CountingHelp : public HelpfullAdsManager {
public:
    void OfferAssistance(HelpfullAdsType type, std::function<void(bool)> callback) override {
        if (type == HelpfullAdsType::Time) ++timeOffers;
        HelpfullAdsManager::OfferAssistance(type, std::move(callback));
    }
    int timeOffers = 0;
};

// What the countdown shows at the end of each physics step.
struct StepRecord {
    float value;
    std::string text;
    bool running;
    int offers;
    // True while the engine's active list holds anything. The fixture puts a single quest there,
    // so an empty list means that this quest has ended.
    bool questActive;
};

class CountdownProbe : public GameBehaviour {
public:
    // The late execution order makes the probe run after the countdown within a step, so a record
    // holds the result of that same step and not of the one before.
    CountdownProbe() { executionOrder = 100; }
    QwestTimerManager* timer = nullptr;
    CountingHelp* help = nullptr;
    GameEventManager* quests = nullptr;
    std::vector<StepRecord> records;

protected:
    void FixedUpdate() override {
        records.push_back({timer->currentTimerValue, timer->TimerText->text(), timer->countdown,
                           help->timeOffers, !quests->ActiveQwests.empty()});
    }
};

class QuestCountdown : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        Canvas* canvas = UiFactory::CreateCanvas("Canvas");
        GameObject* logHost = GameObject::Create("InGameLogManager");
        // The host stays inactive until the sample, the panel and the start position are set, so
        // the log manager first becomes active with all three in place.
        logHost->SetActive(false);
        log = logHost->AddComponent<InGameLogManager>();
        log->TextSample =
            UiFactory::CreateText("TextSample", canvas->gameObject(), "", {0.5f, 0.7f}, {}, {800, 50});
        log->TextSample->gameObject()->SetActive(false);
        log->InGameLogPanel = canvas->gameObject();
        log->StartTextPosition = UiFactory::CreateRect("StartTextPosition", canvas->gameObject(),
                                                       {0.5f, 0.7f}, {0.0f, 40.0f}, {10, 10});
        logHost->SetActive(true);

        QwestList list;
        quest = list.AddQwest();
        quest->Name = quest->QwestTitle = "Race";
        // The tests pass their own start values to StartCountdown, so this figure doesn't set the
        // length they measure.
        quest->TimerValue = 90.0f;
        list.quests.push_back(quest);
        // The list is moved into the engine while the tests keep using the quest pointer, so the
        // Qwest must stay at its address through the move.
        quests = MakeQuestEngine(std::move(list));
        // Started as a time quest.
        quests->ActiveQwests.push_back(quest);
        quests->CurrentTimeQwest = quest;

        help = GameObject::Create("HelpfullAdsManager")->AddComponent<CountingHelp>();
        timer = GameObject::Create("QwestTimerManager")->AddComponent<QwestTimerManager>();
        timer->TimerText =
            UiFactory::CreateText("TimerText", canvas->gameObject(), "", {0.5f, 0.9f}, {}, {200, 50});
        // Hidden beforehand, so a visible text later proves that StartCountdown switched it on.
        timer->TimerText->gameObject()->SetActive(false);
        probe = GameObject::Create("Probe")->AddComponent<CountdownProbe>();
        probe->timer = timer;
        probe->help = help;
        probe->quests = quests;
        // One step with the new objects in place before any test starts. Its record is dropped, so
        // index 0 is the first step after StartCountdown.
        Step();
        probe->records.clear();
    }

    const std::string& Shown() const { return timer->TimerText->text(); }
    bool TextShown() const { return timer->TimerText->gameObject()->activeSelf(); }

    InGameLogManager* log = nullptr;
    Qwest* quest = nullptr;
    GameEventManager* quests = nullptr;
    CountingHelp* help = nullptr;
    QwestTimerManager* timer = nullptr;
    CountdownProbe* probe = nullptr;
};

TEST_F(QuestCountdown, NinetySecondsRunOutIntoAFailureAtTheFirstStepFromZero) {
    timer->StartCountdown(90.0f, quest);
    EXPECT_EQ(Shown(), "01:30");
    EXPECT_TRUE(TextShown());
    // Two seconds more than the countdown, which leaves room for the failing step after 0 is
    // passed.
    StepSeconds(92.0f);

    const std::vector<StepRecord>& r = probe->records;
    // With steps of 0.02 s, 92 s give about 4600 records, and the 90 s countdown alone takes 4500.
    ASSERT_GT(r.size(), 4500u);
    std::size_t firstOffer = 0;
    while (firstOffer < r.size() && r[firstOffer].offers == 0) ++firstOffer;
    ASSERT_LT(firstOffer, r.size()) << "no time help offered";
    // Keeps the index firstOffer - 1 below valid.
    ASSERT_GT(firstOffer, 0u);
    EXPECT_LT(r[firstOffer].value, 5.0f);
    EXPECT_GE(r[firstOffer - 1].value, 5.0f);
    // Seconds are cut off, not rounded: a value just under 5, such as 4.98, reads 00:04.
    EXPECT_EQ(r[firstOffer].text, "00:04");

    // Finds the first record at or below 0. The search starts at the first offer, where the value
    // is still just under 5.
    std::size_t passing = firstOffer;
    while (passing < r.size() && r[passing].value > 0.0f) ++passing;
    ASSERT_LT(passing + 1, r.size());
    // Asked again at every step below 5 s, the step that passes 0 included.
    EXPECT_EQ(r[passing].offers - r[firstOffer].offers, static_cast<int>(passing - firstOffer));
    EXPECT_EQ(r[passing].text, "00:00") << "the step that passes 0";
    // The end is tested before the step's time is taken off, so the step that crosses 0 still
    // leaves the countdown running.
    EXPECT_TRUE(r[passing].running);
    EXPECT_TRUE(r[passing].questActive);
    // The next step begins at or below 0: the quest fails, the countdown ends.
    const StepRecord& failed = r[passing + 1];
    EXPECT_FALSE(failed.running);
    EXPECT_FALSE(failed.questActive);
    EXPECT_EQ(failed.text, "");
    EXPECT_EQ(failed.offers, r[passing].offers) << "no offer once out of time";
    EXPECT_EQ(timer->currentQwest, nullptr);
    EXPECT_EQ(quests->CurrentTimeQwest, nullptr);
    EXPECT_FALSE(TextShown());
    for (const StepRecord& step : r) EXPECT_EQ(step.text.find('-'), std::string::npos) << step.text;
}

struct AddedTimeCase {
    const char* name;
    std::function<void(QwestTimerManager&)> add;
    // The log lines expected after the time is added, in order; empty when that way of adding logs
    // nothing.
    std::vector<std::string> logged;
};

class AddedTime : public QuestCountdown, public testing::WithParamInterface<AddedTimeCase> {};

TEST_P(AddedTime, FifteenSecondsOnASixtySecondQuest) {
    timer->StartCountdown(60.0f, quest);
    GetParam().add(*timer);
    // Both ways must add the same 15 s: directly, or as 0.25 of the 60 s start value. The maximum
    // stays at 60, so a later share would again be taken from the start value.
    EXPECT_FLOAT_EQ(timer->currentTimerValue, 75.0f);
    EXPECT_FLOAT_EQ(timer->maxTimerValue, 60.0f);
    std::vector<std::string> logged;
    // A line may still be waiting or already be on screen, so both lists are gathered. References
    // whose text is gone are skipped.
    for (const Ref<Text>& line : log->queued())
        if (const Text* t = line.get()) logged.push_back(t->text());
    for (const Ref<Text>& line : log->shown())
        if (const Text* t = line.get()) logged.push_back(t->text());
    EXPECT_EQ(logged, GetParam().logged);
    Step(2);
    // Two steps take a little off 75 s, and about 74.96 is cut to 01:14.
    EXPECT_EQ(Shown(), "01:14");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AddedTime,
    testing::Values(
        AddedTimeCase{"PlainSeconds", [](QwestTimerManager& t) { t.AddAdditionalTime(15.0f); }, {}},
        AddedTimeCase{"QuarterOfTheStartValue",
                      [](QwestTimerManager& t) { t.AddAdditionalTimeOfProcentMaxTime(0.25f); },
                      {"+15 seconds"}}),
    [](const testing::TestParamInfo<AddedTimeCase>& info) { return std::string(info.param.name); });

TEST_F(QuestCountdown, ACancelEndsOnlyItsOwnQuestsCountdownAndARestartRewritesTheText) {
    timer->StartCountdown(30.0f, quest);
    // A quest the countdown was not started for; cancelling it must leave the running one alone.
    Qwest other;
    timer->QwestCanceled(&other);
    EXPECT_TRUE(timer->countdown);
    timer->QwestCanceled(quest);
    EXPECT_FALSE(timer->countdown);
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(TextShown());
    // Under a second: the same 00:00 the ended countdown stores, yet written.
    timer->StartCountdown(0.5f, quest);
    EXPECT_EQ(Shown(), "00:00");
    EXPECT_TRUE(TextShown());
    EXPECT_TRUE(quests->CurrentTimeQwest == quest) << "a cancel fails nothing";
}

TEST(QuestCountdownInstance, MissingCountdownFailsWithItsMessage) {
    // An instance left over from an earlier test would be returned below instead of the error, so
    // its absence is checked first.
    ASSERT_EQ(QwestTimerManager::InstanceOrNull(), nullptr);
    try {
        QwestTimerManager::Instance();
        FAIL() << "no error";
    } catch (const NotInitializedError& e) {
        EXPECT_STREQ(e.what(), "Qwest Timer Manager not found!");
    }
}

}  // namespace
}  // namespace vc
