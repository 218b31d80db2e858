// The level-start countdown after a resolved quest: "LEVEL STARTS IN : 29" in its first frame, game
// time that stops with a pause, one placement of the queued follow-ups about 30 s later, the banner
// left shown, and a new resolution starting it again from the top.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "missions/game_event_manager.h"
#include "missions/qwest.h"
#include "missions/qwest_list.h"
#include "missions/ui_manager.h"
#include "support/headless_world.h"
#include "support/quest_fixture.h"

namespace vc {
namespace {

class LevelStartCountdown : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        QwestList list;
        followUp = list.AddQwest();
        followUp->Name = followUp->QwestTitle = "Next";
        list.quests.push_back(followUp);
        quests = MakeQuestEngine(std::move(list));
        quests->nextQuests.push_back(followUp);

        Canvas* canvas = UiFactory::CreateCanvas("Canvas");
        ui = GameObject::Create("UiManager")->AddComponent<UiManager>();
        ui->outOffAmmo = GameObject::Create("OutOfAmmo", canvas->gameObject());
        ui->TimerTextParent = GameObject::Create("TimerTextParent", canvas->gameObject());
        ui->TimerText =
            UiFactory::CreateText("TimerText", ui->TimerTextParent.get(), "", {0.5f, 0.8f}, {}, {600, 50});
        ui->LevelStart = GameObject::Create("LevelStart", canvas->gameObject());
        ui->LevelStart->SetActive(false);
        Step();
    }

    bool Placed() const {
        for (const Qwest* q : quests->availableQwests)
            if (q == followUp) return true;
        return false;
    }
    // Frames until the follow-up is placed, at most `limit` seconds; the game time it happened, or -1.
    float StepUntilPlaced(float limit) {
        const float end = Time::time() + limit;
        while (Time::time() < end) {
            Step();
            if (Placed()) return Time::time();
        }
        return -1.0f;
    }

    Qwest* followUp = nullptr;
    GameEventManager* quests = nullptr;
    UiManager* ui = nullptr;
};

TEST_F(LevelStartCountdown, ShowsTwentyNineFirstAndPlacesTheFollowUpsOnceAfterThirtySeconds) {
    EXPECT_FALSE(ui->outOffAmmo->activeSelf());
    EXPECT_FALSE(ui->TimerTextParent->activeSelf());
    const float resolved = Time::time();
    ui->RestandStartTimer(true);
    EXPECT_TRUE(ui->TimerTextParent->activeSelf());
    Step();
    EXPECT_EQ(ui->TimerText->text(), "LEVEL STARTS IN : 29");
    StepSeconds(10.0f);
    EXPECT_EQ(ui->TimerText->text(), "LEVEL STARTS IN : 19");
    // Paused, the countdown holds.
    Time::SetTimeScale(0.0f);
    Step(120);
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(ui->TimerText->text(), "LEVEL STARTS IN : 19");

    const float placedAt = StepUntilPlaced(25.0f);
    ASSERT_GT(placedAt, 0.0f) << "never placed";
    EXPECT_NEAR(placedAt - resolved, 30.0f, 0.1f);
    EXPECT_FALSE(ui->Start_Timer);
    EXPECT_FALSE(ui->TimerTextParent->activeSelf());
    EXPECT_TRUE(ui->LevelStart->activeSelf());
    // Once: taken off the map again, nothing places it a second time.
    std::erase(quests->availableQwests, followUp);
    EXPECT_LT(StepUntilPlaced(35.0f), 0.0f);
    EXPECT_TRUE(ui->LevelStart->activeSelf()) << "the banner hides itself";
}

TEST_F(LevelStartCountdown, AnotherResolutionStartsItAgainFromTheTop) {
    const float firstResolved = Time::time();
    ui->RestandStartTimer(true);
    StepSeconds(20.0f);
    const float secondResolved = Time::time();
    ui->RestandStartTimer(true);
    Step();
    EXPECT_EQ(ui->TimerText->text(), "LEVEL STARTS IN : 29");
    const float placedAt = StepUntilPlaced(40.0f);
    ASSERT_GT(placedAt, 0.0f);
    EXPECT_GT(placedAt - firstResolved, 45.0f);
    EXPECT_NEAR(placedAt - secondResolved, 30.0f, 0.1f);
    // Hiding the text leaves the countdown running.
    ui->RestandStartTimer(true);
    ui->RestandStartTimer(false);
    EXPECT_FALSE(ui->TimerTextParent->activeSelf());
    EXPECT_TRUE(ui->Start_Timer);
}

}  // namespace
}  // namespace vc
