// Levels: the threshold curve, level-ups from experience grants, the level-50 cap, the level event
// and the level-up effect.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "characters/level_manager.h"
#include "characters/on_level_up_effect_enabler.h"
#include "characters/player_info_manager.h"
#include "characters/player_interactions_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/flow/game_manager.h"
#include "missions/game_event_manager.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Turns experience grants into levels and checks what is left over, what is granted and who is
// told. AddExperience pays one threshold after another out of the player's experience, and each
// level reached goes to OnLevelUpAction and to the event manager's sink, here a recorder that
// keeps the order. Level, experience and points are read through static calls on
// PlayerInfoManager, so the fixture creates it before any LevelManager, which works out its first
// threshold from the current level. The last tests hook the level-up effect to the same action.
class RecordingEvents : public IEvent {
public:
    std::vector<int> levels;
    void GetLevelEvent(int level) override { levels.push_back(level); }
};

// Sets up the player info and the event manager but no LevelManager, so a test can change the
// level or the tuning before creating one.
class Levels : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        GameObject* progress = GameObject::Create("PlayerInfo");
        info = progress->AddComponent<PlayerInfoManager>();
        GameObject* game = GameObject::Create("GameEvents");
        // The sink is shared with the fixture, so its record can still be read after a test
        // destroys the event manager.
        game->AddComponent<GameEventManager>()->Event = events;
        Step(1);
    }

    // The defaults start at 1000 and grow by 10 % a level, which makes 1100 the price of leaving
    // level 1 and 1210 that of leaving level 2.
    LevelManager* CreateLevelManager(int expForFirstLevel = 1000, float percent = 0.1f) {
        return GameObject::Create("Levels")->AddComponent<LevelManager>(expForFirstLevel, percent);
    }

    PlayerInfoManager* info = nullptr;
    std::shared_ptr<RecordingEvents> events = std::make_shared<RecordingEvents>();
};

TEST_F(Levels, ThresholdCurve) {
    // The growth is applied level by level and the fraction is dropped each time: 1331 gives 1464,
    // then 1610, and so on to 2591 at level 10. A single power, 1000 * 1.1^10, would give 2593, so
    // a closed formula does not fit the table.
    const std::vector<std::pair<int, int>> cases = {
        {0, 1000},  {1, 1100},   {2, 1210},   {3, 1331},    {10, 2591},
        {20, 6715}, {30, 17409}, {40, 45145}, {49, 106443}, {50, 117087},
    };
    LevelManager* levels = CreateLevelManager();
    for (const auto& [level, threshold] : cases)
        EXPECT_EQ(levels->CalculateExpForLvl(level, 1000), threshold) << level;
    EXPECT_EQ(levels->ExpForNextLevel, 1100);  // a new player is at level 1
    // Extreme tuning saturates instead of overflowing.
    EXPECT_GT(levels->CalculateExpForLvl(50, 2000000000), 0);
}

TEST_F(Levels, OneGrantCanCrossSeveralLevels) {
    LevelManager* levels = CreateLevelManager();
    int actions = 0;
    levels->OnLevelUpAction.Add([&] { ++actions; });
    // 3000 - 1100 = 1900 reaches level 2, and 1900 - 1210 = 690 reaches level 3. 690 is below
    // 1331, so it stays as experience, and two levels have earned two points.
    levels->AddExperience(3000, false);
    EXPECT_EQ(PlayerInfoManager::Level(), 3);
    EXPECT_EQ(PlayerInfoManager::Experience(), 690);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 2);
    EXPECT_EQ(levels->ExpForNextLevel, 1331);
    EXPECT_EQ(events->levels, (std::vector<int>{2, 3}));
    EXPECT_EQ(actions, 2);
}

TEST_F(Levels, LevelUpIsLoggedOnlyWithDebugsOn) {
    LevelManager* levels = CreateLevelManager();
    LogCapture log;
    // A grant that exactly meets the threshold is enough for the level.
    levels->AddExperience(1100, false);
    EXPECT_FALSE(log.Contains("new lvl: "));
    GameManager::ShowDebugs = true;
    levels->AddExperience(1210, false);
    // ShowDebugs is static and would stay on for later tests in the same process, so it is set
    // back before the check.
    GameManager::ShowDebugs = false;
    EXPECT_TRUE(log.Contains("new lvl: 3"));
}

TEST_F(Levels, VipBonusIsAppliedOnce) {
    LevelManager* levels = CreateLevelManager();
    // The bonus depends on the VIP level. At level 1 it adds 20 %, which turns 2000 into the 2400
    // counted below.
    ASSERT_EQ(PlayerInfoManager::VipLevel(), 1);
    levels->AddExperience(2000, true);  // 2400: 1100 for level 1, 1210 for level 2, 90 left
    EXPECT_EQ(PlayerInfoManager::Level(), 3);
    EXPECT_EQ(PlayerInfoManager::Experience(), 90);
}

TEST_F(Levels, BelowTheThresholdNothingHappens) {
    LevelManager* levels = CreateLevelManager();
    // One short of 1100: the experience is kept for the next grant and no level is reported.
    levels->AddExperience(1099, false);
    EXPECT_EQ(PlayerInfoManager::Level(), 1);
    EXPECT_EQ(PlayerInfoManager::Experience(), 1099);
    EXPECT_TRUE(events->levels.empty());
}

TEST_F(Levels, AtTheTopLevelPointsAreStillGranted) {
    // The level is set before the manager is created, because the manager takes its first
    // threshold from it.
    PlayerInfoManager::SetLevel(50);
    LevelManager* levels = CreateLevelManager();
    ASSERT_EQ(levels->ExpForNextLevel, 117087);
    levels->AddExperience(117087, false);
    EXPECT_EQ(PlayerInfoManager::Level(), 50);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 1);
    EXPECT_EQ(PlayerInfoManager::Experience(), 0);
    // The threshold is paid and a point earned as usual, and the sink hears 50 again although the
    // level did not move.
    EXPECT_EQ(events->levels, (std::vector<int>{50}));
}

// A threshold of 0 would be paid without using up any experience, so the grant of 10 could buy
// levels forever. The manager logs the problem and leaves the level alone.
TEST_F(Levels, ThresholdOfZeroIsReportedNotLoopedOn) {
    LevelManager* levels = CreateLevelManager(0, 0.1f);
    LogCapture log;
    levels->AddExperience(10, false);
    EXPECT_TRUE(log.Contains("LevelManager"));
    EXPECT_EQ(PlayerInfoManager::Level(), 1);
}

TEST_F(Levels, LevelsReachTheSinkOfTheEventManagerThereIsNow) {
    LevelManager* levels = CreateLevelManager();
    // DestroyImmediate removes the object before the next line runs, so this grant finds no event
    // manager. The level must still go up.
    Object::DestroyImmediate(GameObject::Find("GameEvents"));
    levels->AddExperience(1100, false);  // reported to nobody
    EXPECT_EQ(PlayerInfoManager::Level(), 2);
    EXPECT_TRUE(events->levels.empty());

    auto later = std::make_shared<RecordingEvents>();
    GameObject::Create("Later events")->AddComponent<GameEventManager>()->Event = later;
    levels->AddExperience(1210, false);
    EXPECT_EQ(later->levels, (std::vector<int>{3}));
    // The first sink is still alive in the fixture, so an entry here would mean the manager had
    // held on to it.
    EXPECT_TRUE(events->levels.empty());
}

TEST_F(Levels, LastCreatedManagerIsTheInstance) {
    CreateLevelManager();
    LevelManager* second = CreateLevelManager();
    EXPECT_EQ(LevelManager::Instance(), second);
    Object::DestroyImmediate(second->gameObject());
    // The first manager still exists, but it does not become the instance again when the second
    // goes.
    EXPECT_EQ(LevelManager::Instance(), nullptr);
}

// Adds a player whose enabler shows 'effect' on a level-up. The LevelManager has to come first,
// because the enabler hooks itself to that manager's action.
class LevelUpEffect : public Levels {
protected:
    void SetUp() override {
        Levels::SetUp();
        levels = CreateLevelManager();
        effect = GameObject::Create("LevelUpEffect");
        player = GameObject::Create("Player");
        interactions = player->AddComponent<PlayerInteractionsManager>();
        enabler = player->AddComponent<OnLevelUpEffectEnabler>(effect);
    }

    LevelManager* levels = nullptr;
    GameObject* effect = nullptr;
    GameObject* player = nullptr;
    PlayerInteractionsManager* interactions = nullptr;
    OnLevelUpEffectEnabler* enabler = nullptr;
};

TEST_F(LevelUpEffect, ShownOnLevelUpButNotWhileDriving) {
    // The effect is already hidden before any level is gained.
    EXPECT_FALSE(effect->activeSelf());
    // The level itself is gained while driving; only the effect is held back.
    interactions->inVehicle = true;
    levels->AddExperience(1100, false);
    EXPECT_FALSE(effect->activeSelf());
    interactions->inVehicle = false;
    levels->AddExperience(1210, false);
    EXPECT_TRUE(effect->activeSelf());
}

TEST_F(LevelUpEffect, DestroyedEnablerStopsListening) {
    ASSERT_EQ(levels->OnLevelUpAction.Count(), 1);
    // The action belongs to the manager and outlives the enabler, so the enabler must unhook
    // itself or the next level-up would call into a destroyed object.
    Object::DestroyImmediate(enabler);
    EXPECT_EQ(levels->OnLevelUpAction.Count(), 0);
    levels->AddExperience(1100, false);
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(LevelUpEffect, EnablerWithoutLevelManagerLogsAndStaysQuiet) {
    Object::DestroyImmediate(levels->gameObject());
    // The capture starts after the fixture's own enabler was set up, so the message comes from the
    // one created next.
    LogCapture log;
    GameObject::Create("Other")->AddComponent<OnLevelUpEffectEnabler>(effect);
    EXPECT_TRUE(log.Contains("no LevelManager"));
}

}  // namespace
}  // namespace vc
