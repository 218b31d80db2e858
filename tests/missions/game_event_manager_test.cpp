// The quest engine's start-up, placement, start, failure and resolution: what is placed for a save,
// what is stored, which follow-ups come when, the looped chain's restart, and the scene parts it can do
// without.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "framework/pool/pool_manager.h"
#include "framework/save/base_profile.h"
#include "missions/achievement.h"
#include "missions/game_event_manager.h"
#include "missions/points/qwest_start.h"
#include "missions/qwest.h"
#include "missions/qwest_list.h"
#include "missions/qwest_profile.h"
#include "missions/qwest_timer_manager.h"
#include "missions/tasks/base_task.h"
#include "missions/ui_manager.h"
#include "shop_ui/mark_for_mini_map.h"
#include "shop_ui/ui_game.h"
#include "shop_ui/ui_mark_manager.h"
#include "support/headless_world.h"

namespace vc {
namespace {

using Status = std::map<std::string, bool>;
using Names = std::vector<std::string>;

// The defaults let a row be as short as {"Timed"}: no parent, no follow-ups, not repeatable, level
// -1. Parent and tree are separate links: the parent holds a quest back at start-up until it is
// stored as done, while the tree lists what is queued when the quest resolves.
struct QuestRow {
    const char* name;
    const char* parent = nullptr;
    int level = -1;
    bool repeatable = false;
    std::vector<const char*> tree = {};
};

// The quests in document order, each with one plain task; links by name.
QwestList Build(const std::vector<QuestRow>& rows) {
    // Two passes are needed because a row may name one further down, as "First" does with "Second"
    // in its tree. The first pass creates each quest, the second ties them together.
    QwestList list;
    std::map<std::string, Qwest*> byName;
    for (const QuestRow& row : rows) {
        Qwest* quest = list.AddQwest();
        quest->Name = quest->QwestTitle = row.name;
        quest->LevelIndex = row.level;
        quest->RepeatableQuest = row.repeatable;
        // Tests that want a minimap mark overwrite this before the list goes to the manager.
        quest->MMMarkId = -1;
        quest->TasksList.push_back(list.AddTask<BaseTask>());
        list.quests.push_back(quest);
        byName[row.name] = quest;
    }
    for (const QuestRow& row : rows) {
        // at() throws on a name that no row has, so a misspelled link stops the test instead of
        // becoming a null quest.
        Qwest* quest = byName.at(row.name);
        if (row.parent != nullptr) quest->ParentQwest = byName.at(row.parent);
        for (const char* next : row.tree) quest->QwestTree.push_back(byName.at(next));
    }
    return list;
}

// Keeps the order of the list, so comparing names also checks the order in which quests were
// placed or started.
Names NamesOf(const std::vector<Qwest*>& quests) {
    Names names;
    for (const Qwest* quest : quests) names.push_back(quest->Name);
    return names;
}

class Recording : public Achievement {
public:
    int saves = 0, loads = 0;
    bool failSaving = false;
    void SaveAchiev() override {
        ++saves;
        // Thrown after the count, so a failed attempt is counted as a save too.
        if (failSaving) throw std::runtime_error("disk full");
    }
    void LoadAchiev() override { ++loads; }
};

// A first task that cannot be done from where the player is: it falls back to nothing at once.
class HopelessTask : public BaseTask {
public:
    // There is no earlier task to return to, so FallBack makes the quest fail while StartQwest is
    // still at work on it.
    void TaskStart() override {
        BaseTask::TaskStart();
        FallBack();
    }
};

class QuestEngine : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // With training not skipped, start-up places no quest at all, as the "first game" case
        // below shows.
        BaseProfile::SetSkipTraining(true);
    }

    // A manager woken with the quests (or QwestData when `data` is given) and one achievement.
    GameEventManager* Wake(QwestList quests, const std::string& data = {}) {
        // A second call in the same test acts like loading the save again: the stored status and
        // preferences stay, while the manager, its quests and the achievement are replaced.
        // Pointers taken from the earlier manager must not be used after it.
        if (root != nullptr) {
            Object::DestroyImmediate(root);
            Step();
        }
        root = GameObject::Create("Quests");
        // Kept inactive while the achievement, the data and the quests are handed over, since the
        // manager reads them as it wakes.
        root->SetActive(false);
        GameEventManager* manager = root->AddComponent<GameEventManager>();
        achievement = GameObject::Create("Achievement", root)->AddComponent<Recording>();
        manager->QwestData = data;
        manager->UseQwests(std::move(quests));
        root->SetActive(true);
        return manager;
    }

    Qwest* Find(GameEventManager* manager, std::string_view name) {
        for (Qwest* quest : manager->allQwests)
            if (quest->Name == name) return quest;
        // ADD_FAILURE is used because the fatal ASSERT macros work only in functions that return
        // void.
        ADD_FAILURE() << "no quest " << name;
        return nullptr;
    }

    // Starts the quest waiting on the map and resolves it as its last task would.
    void Play(GameEventManager* manager, std::string_view name) {
        Qwest* quest = Find(manager, name);
        manager->StartQwest(quest);
        // A started quest goes to the end of ActiveQwests, so the last name shows whether the
        // start was accepted. A failed check leaves Play but not the test that called it.
        ASSERT_EQ(NamesOf(manager->ActiveQwests).back(), name);
        manager->QwestResolved(quest, quest->Rewards);
    }

    GameObject* root = nullptr;
    // A child of root, so it is destroyed with the manager and each Wake sets a new one with its
    // counters at zero.
    Recording* achievement = nullptr;
};

// "Done" is stored as done; "Orphan" waits for "Waiting", which is not.
const std::vector<QuestRow> kStartUpSet = {
    {"Done", nullptr, 1},    {"Child", "Done", 2},        {"Orphan", "Waiting", 2},
    {"Waiting", nullptr, 3}, {"Again", nullptr, 2, true},
};

TEST_F(QuestEngine, StartUpPlacesWhatTheSaveAllows) {
    struct Case {
        const char* name;
        bool skipTraining;
        int mode, level;
        Names placed;
        // Cases that place nothing use the shorter text, so a start line of either mode would
        // break their count of 0.
        const char* analytics;
        int analyticsCount;
    };
    // In the open world "Child" is placed because "Done" is stored, "Orphan" is held back by
    // "Waiting", and the two without a parent are placed: three quests, three analytics lines. In
    // level mode 2 "Child" alone is placed, though the repeatable "Again" has level 2 as well.
    const Case cases[] = {
        {"open world", true, 0, 5, {"Child", "Waiting", "Again"}, "analytics: Start OpenWorld : ", 3},
        {"first game", false, 0, 5, {}, "analytics: Start", 0},
        {"level 2", true, 1, 2, {"Child"}, "analytics: Start LevelMode : 2", 1},
        {"level 9", true, 1, 9, {}, "analytics: Start", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QwestProfile::SetQwestStatus({{"Done", true}});
        BaseProfile::SetSkipTraining(c.skipTraining);
        // Mode and level are read while the manager wakes, so both are stored before Wake.
        PlayerPrefs::SetInt("ModeIndex", c.mode);
        PlayerPrefs::SetInt("LevevlIndex", c.level);
        // Capturing begins before Wake because the start lines are logged during it.
        engine::LogCapture log;
        GameEventManager* manager = Wake(Build(kStartUpSet));
        EXPECT_EQ(NamesOf(manager->availableQwests), c.placed);
        EXPECT_EQ(manager->allQwests.size(), kStartUpSet.size());
        EXPECT_EQ(manager->levelMode, c.mode == 1);
        EXPECT_EQ(log.Count(c.analytics), c.analyticsCount);
        EXPECT_EQ(manager->allAchievements.size(), 1u) << "achievements are set up in every case";
        EXPECT_EQ(achievement->loads, 1);
        EXPECT_EQ(QwestProfile::QwestStatus(), (Status{{"Done", true}}));
    }
}

TEST_F(QuestEngine, RejectedQuestDataPlacesNothingAndLeavesTheStatus) {
    // Three ways to be rejected: text that is no JSON, JSON whose top level is an array, and an
    // object that parses but carries a type that is not accepted.
    for (const char* data : {"not json", "[1,2]", "{\"$content\":[{\"Name\":\"x\"}],\"$type\":\"?\"}"}) {
        SCOPED_TRACE(data);
        // A status that is not empty is stored on each pass, so a rejection that cleared or
        // replaced it would show.
        QwestProfile::SetQwestStatus({{"Kept", true}});
        engine::LogCapture log;
        GameEventManager* manager = Wake(QwestList{}, data);
        EXPECT_TRUE(log.Contains("QwestData rejected"));
        EXPECT_TRUE(manager->allQwests.empty());
        EXPECT_TRUE(manager->availableQwests.empty());
        EXPECT_EQ(QwestProfile::QwestStatus(), (Status{{"Kept", true}}));
        // Achievements do not depend on the quest data and are still set up.
        EXPECT_EQ(manager->activeAchievements.size(), 1u);
        StepSeconds(1.5f);  // the log leaves out a line repeated within a second
    }
}

TEST_F(QuestEngine, AResolvedQuestIsStoredByNameAndItsFollowUpsArePlacedOnce) {
    GameEventManager* manager = Wake(
        Build({{"First", nullptr, 1, false, {"Second", "Third"}}, {"Second", "First"}, {"Third", "First"}}));
    ASSERT_EQ(NamesOf(manager->availableQwests), Names{"First"});
    Play(manager, "First");
    EXPECT_EQ(QwestProfile::QwestStatus(), (Status{{"First", true}}));
    EXPECT_TRUE(manager->ActiveQwests.empty());
    EXPECT_EQ(NamesOf(manager->nextQuests), (Names{"Second", "Third"}));
    // Called by hand here in place of the countdown that does it in the running game.
    manager->CallNextQwest();
    manager->CallNextQwest();  // the batch stays queued; nothing is placed twice
    EXPECT_EQ(NamesOf(manager->availableQwests), (Names{"Second", "Third"}));
    // Starting "Second" takes it out of availableQwests. Placing it again must then be ignored, or
    // it would be active and waiting at the same time.
    manager->StartQwest(Find(manager, "Second"));
    manager->PlaceQuestOnMap(Find(manager, "Second"));
    EXPECT_EQ(NamesOf(manager->availableQwests), Names{"Third"}) << "an active quest is not placed again";
    EXPECT_EQ(NamesOf(manager->ActiveQwests), Names{"Second"});
}

TEST_F(QuestEngine, OnlyTheLastOfTwoQuickResolutionsPlacesItsFollowUps) {
    GameEventManager* manager = Wake(Build({{"A", nullptr, 1, false, {"A next"}},
                                            {"B", nullptr, 1, false, {"B next"}},
                                            {"A next", "A"},
                                            {"B next", "B"}}));
    Play(manager, "A");
    // This resolution comes before A's follow-ups were placed, and B's batch takes their place in
    // the queue. The status still gains both names, so only the placement of "A next" is lost
    // here.
    Play(manager, "B");
    manager->CallNextQwest();
    EXPECT_EQ(NamesOf(manager->availableQwests), Names{"B next"});
    EXPECT_EQ(QwestProfile::QwestStatus(), (Status{{"A", true}, {"B", true}}));
}

TEST_F(QuestEngine, ARepeatableQuestIsNeverStoredAndComesBack) {
    GameEventManager* manager = Wake(Build({{"Again", nullptr, 1, true, {}}}));
    Play(manager, "Again");
    EXPECT_TRUE(QwestProfile::QwestStatus().empty());
    // The quest has no tree, yet resolving it queues the quest itself, which is how it returns to
    // the map.
    manager->CallNextQwest();
    EXPECT_EQ(NamesOf(manager->availableQwests), Names{"Again"});
}

// The last row's tree names the first row, which closes the loop. That first quest has no parent,
// so nothing in the stored status can hold it back at start-up.
const std::vector<QuestRow> kChain = {
    {"Tasko____", nullptr, 1},
    {"Car business", nullptr, 1, false, {"Steal a car 1"}},
    {"Steal a car 1", "Car business", 1, false, {"Steal a car 2"}},
    {"Steal a car 2", "Steal a car 1", 1, false, {"Tasko____"}},
};

TEST_F(QuestEngine, TheLoopedChainStartsOverWithoutTouchingOtherProgress) {
    // With these two done, start-up passes over them and places "Steal a car 1", whose parent is
    // stored; "Steal a car 2" still waits for its own parent.
    QwestProfile::SetQwestStatus({{"Tasko____", true}, {"Car business", true}});
    // Stored next to the quest status so that the check further down can tell emptying the status
    // from wiping the whole profile.
    QwestProfile::SetQwestArrow(false);
    GameEventManager* manager = Wake(Build(kChain));
    ASSERT_EQ(NamesOf(manager->availableQwests), Names{"Steal a car 1"});
    Play(manager, "Steal a car 1");
    manager->CallNextQwest();
    ASSERT_EQ(NamesOf(manager->availableQwests), Names{"Steal a car 2"});
    // The three are the two stored at the beginning and "Steal a car 1".
    EXPECT_EQ(QwestProfile::QwestStatus().size(), 3u) << "placing the chain's end clears nothing";
    EXPECT_TRUE(BaseProfile::SkipTraining());

    Play(manager, "Steal a car 2");
    // The quest just resolved is gone as well, so the next round begins with no name stored.
    EXPECT_TRUE(QwestProfile::QwestStatus().empty());
    EXPECT_TRUE(BaseProfile::SkipTraining());
    EXPECT_FALSE(QwestProfile::QwestArrow()) << "only the quest status is emptied";
    manager->CallNextQwest();
    EXPECT_EQ(NamesOf(manager->availableQwests), Names{"Tasko____"});

    // Waking on the emptied status places both quests without a parent, whereas the running
    // session offered only the follow-up it had queued.
    manager = Wake(Build(kChain));
    EXPECT_EQ(NamesOf(manager->availableQwests), (Names{"Tasko____", "Car business"}));
}

TEST_F(QuestEngine, FollowUpsArePlacedOnceWhenTheLevelStartCountdownEnds) {
    // Supplies the countdown that places the follow-ups, so this test never calls CallNextQwest
    // itself.
    GameObject::Create("UiManager")->AddComponent<UiManager>();
    GameEventManager* manager = Wake(Build({{"First", nullptr, 1, false, {"Second"}}, {"Second", "First"}}));
    Qwest* first = Find(manager, "First");
    manager->StartQwest(first);
    // Ends the quest by way of its tasks rather than by calling QwestResolved as Play does.
    first->MoveToTask(nullptr);  // its last task is done
    ASSERT_EQ(QwestProfile::QwestStatus(), (Status{{"First", true}}));
    // Nothing may appear at 29.5 seconds and the follow-up must be there at 30.5, which puts the
    // end of the countdown between the two. The further 31 seconds would show a second run placing
    // it again.
    StepSeconds(29.5f);
    EXPECT_TRUE(manager->availableQwests.empty());
    StepSeconds(1.0f);
    EXPECT_EQ(NamesOf(manager->availableQwests), Names{"Second"});
    StepSeconds(31.0f);
    EXPECT_EQ(NamesOf(manager->availableQwests), Names{"Second"});
}

TEST_F(QuestEngine, AFirstTaskWithNothingToFallBackToFailsTheQuestOnceItHasStarted) {
    auto* timer = GameObject::Create("Timer")->AddComponent<QwestTimerManager>();
    // Put together by hand because Build gives each quest a plain BaseTask, which would not fall
    // back.
    QwestList list;
    Qwest* quest = list.AddQwest();
    quest->Name = "Drive off";
    quest->MMMarkId = -1;
    // Makes it a time quest, so the start also has a timed slot and a countdown for the failure to
    // clear.
    quest->TimerValue = 60.0f;
    quest->Rewards.MoneyReward = 300;
    quest->TasksList.push_back(list.AddTask<HopelessTask>());
    list.quests.push_back(quest);
    GameEventManager* manager = Wake(std::move(list));
    engine::LogCapture log;
    // The task falls back inside this call, but the failure has to wait until the start is
    // complete. Run on the spot, it could leave the rest of the start setting up the timed slot
    // for a quest that had already failed.
    manager->StartQwest(quest);
    EXPECT_TRUE(log.Contains("startQwest"));
    EXPECT_TRUE(manager->ActiveQwests.empty());
    EXPECT_EQ(NamesOf(manager->availableQwests), Names{"Drive off"});
    EXPECT_EQ(manager->CurrentTimeQwest, nullptr) << "the start finished before the failure ran";
    EXPECT_FALSE(timer->countdown);
    EXPECT_EQ(timer->currentQwest, nullptr);
    EXPECT_TRUE(log.Contains("analytics: Failed OpenWorld : "));
    EXPECT_TRUE(QwestProfile::QwestStatus().empty());
    EXPECT_EQ(log.Count("RepeatableQuest"), 0) << "never resolved";
}

TEST_F(QuestEngine, AFailedQuestWaitsOnTheMapAgainAndFreesTheTimedSlot) {
    GameEventManager* manager = Wake(Build({{"Timed"}, {"Other"}, {"Later"}}));
    Qwest* timed = Find(manager, "Timed");
    Qwest* other = Find(manager, "Other");
    // A timer value above zero is what makes the quest take the timed slot, so it is set before
    // the start.
    timed->TimerValue = 90.0f;
    // "Other" must start first: once the time quest runs, further starts are refused, as "Later"
    // shows.
    manager->StartQwest(other);
    manager->StartQwest(timed);
    ASSERT_EQ(manager->CurrentTimeQwest, timed);
    EXPECT_EQ(manager->MarkedQwest, timed);
    manager->StartQwest(Find(manager, "Later"));
    EXPECT_EQ(NamesOf(manager->ActiveQwests), (Names{"Other", "Timed"}))
        << "refused while the time quest runs";

    engine::LogCapture log;
    manager->QwestFailed(timed);
    EXPECT_EQ(NamesOf(manager->ActiveQwests), Names{"Other"});
    // The failed quest goes to the end of the list, behind "Later", which never left it.
    EXPECT_EQ(NamesOf(manager->availableQwests), (Names{"Later", "Timed"}));
    // The mark passes to the quest that is still active.
    EXPECT_EQ(manager->MarkedQwest, other);
    EXPECT_EQ(manager->CurrentTimeQwest, nullptr);
    // The -1 is the default level of a QuestRow.
    EXPECT_TRUE(log.Contains("analytics: Failed OpenWorld : -1"));
    manager->StartQwest(Find(manager, "Later"));
    EXPECT_EQ(NamesOf(manager->ActiveQwests), (Names{"Other", "Later"}));
}

TEST_F(QuestEngine, AResolutionWhileAnotherQuestIsTimedChangesNothing) {
    GameEventManager* manager = Wake(Build({{"Plain"}, {"Timed"}}));
    Find(manager, "Timed")->TimerValue = 30.0f;
    // "Plain" has to be active before the time quest begins, since it could not be started
    // afterwards.
    manager->StartQwest(Find(manager, "Plain"));
    manager->StartQwest(Find(manager, "Timed"));
    Qwest* plain = Find(manager, "Plain");
    // Refused as a whole: the quest stays active and its name is not stored.
    manager->QwestResolved(plain, plain->Rewards);
    EXPECT_EQ(NamesOf(manager->ActiveQwests), (Names{"Plain", "Timed"}));
    EXPECT_TRUE(QwestProfile::QwestStatus().empty());
}

TEST_F(QuestEngine, MissingScenePartsAreLoggedOnce) {
    engine::LogCapture log;
    // The world has neither a UIGame nor a UiManager, so starting and resolving must get by
    // without both.
    GameEventManager* manager = Wake(Build({{"A"}, {"B"}}));
    Play(manager, "A");
    Play(manager, "B");
    EXPECT_EQ(log.Count("no UIGame"), 1);
    EXPECT_EQ(log.Count("no UiManager"), 1);
}

TEST_F(QuestEngine, TheArrowPointsAtTheMarkedTargetOnlyWhileSwitchedOn) {
    auto* marks = GameObject::Create("Marks")->AddComponent<UIMarkManager>();
    GameObject* target = GameObject::Create("Target");
    GameEventManager* manager = Wake(Build({{"A"}}));
    Qwest* quest = Find(manager, "A");
    quest->TasksList[0]->Target = &target->transform();
    manager->StartQwest(quest);
    // The current task is set by hand to the one that carries the target.
    quest->currentTask = quest->TasksList[0];
    // On comes first, so the second pass has a visible mark to take away.
    for (const bool arrow : {true, false}) {
        QwestProfile::SetQwestArrow(arrow);
        manager->RefreshQwestArrow();
        EXPECT_EQ(marks->StaticMarkActive(), arrow);
        if (arrow) {
            EXPECT_EQ(marks->TargetStaticMark.get(), &target->transform());
        }
    }
}

TEST_F(QuestEngine, AStartMarkShowsAtTheStartWhileTheQuestWaits) {
    QwestList list = Build({{"Marked"}, {"Unmarked"}});
    // The id picks a child of MarksList by position counted from 0: 1 is "Mark1", and 5 is beyond
    // the two that exist.
    list.quests[0]->MMMarkId = 1;
    list.quests[0]->StartPosition = Vector3(4.0f, 0.0f, -2.0f);
    list.quests[1]->MMMarkId = 5;  // no such child: logged, none shown
    GameObject* marksList = GameObject::Create("MarksList");
    std::vector<MarkForMiniMap*> marks;
    for (const char* name : {"Mark0", "Mark1"})
        marks.push_back(GameObject::Create(name, marksList)->AddComponent<MarkForMiniMap>());
    // Wake is not used because the marks list must be given to the manager before it wakes.
    root = GameObject::Create("Quests");
    root->SetActive(false);
    auto* manager = root->AddComponent<GameEventManager>();
    manager->MapMarksListTransform = &marksList->transform();
    manager->UseQwests(std::move(list));
    engine::LogCapture log;
    root->SetActive(true);
    EXPECT_TRUE(marks[1]->IconShown());
    // The mark has been moved from where it was created to the quest's start position.
    EXPECT_EQ(marks[1]->transform().position(), Vector3(4.0f, 0.0f, -2.0f));
    EXPECT_FALSE(marks[0]->IconShown());
    EXPECT_TRUE(log.Contains("no minimap mark 5"));
    manager->StartQwest(Find(manager, "Marked"));
    EXPECT_FALSE(marks[1]->IconShown());
    EXPECT_FALSE(marks[1]->gameObject()->activeSelf());
}

TEST_F(QuestEngine, AchievementsAreSavedOnPauseQuitAndTheInterfaceEventsAndAFailureIsLogged) {
    GameObject::Create("UIGame")->AddComponent<UIGame>();
    Wake(Build({}));
    runtime->SetPaused(true);
    runtime->SetPaused(false);
    // Two calls but one save: the pause counts, the resume does not.
    EXPECT_EQ(achievement->saves, 1) << "not on resuming";
    UIGame::OnPausePanelOpen.Invoke();
    UIGame::OnExitInMenu.Invoke();
    // One save from the pause, one from opening the pause panel and one from leaving for the menu.
    EXPECT_EQ(achievement->saves, 3);
    // The exception must be caught and logged by the manager; if it escaped, the test would fail
    // at the pause below.
    achievement->failSaving = true;
    engine::LogCapture log;
    runtime->SetPaused(true);
    EXPECT_TRUE(log.Contains("Printing from pa"));
    // The achievement goes with the root, so from here on only the log can show whether the
    // manager still reacts.
    Object::DestroyImmediate(root);
    root = nullptr;
    // The event is static and outlives the manager, so a subscription left behind would call into
    // a destroyed object.
    UIGame::OnExitInMenu.Invoke();  // a manager gone hears nothing
    EXPECT_EQ(log.Count("Printing"), 1);
}

TEST_F(QuestEngine, AStartTriggerCarriesItsQuestUntilItGoesBack) {
    // Has to exist before the manager wakes, because the start trigger is placed during start-up
    // and later handed back to this pool.
    auto* pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    GameObject* startTemplate = GameObject::CreateTemplate("QwestStart");
    auto* templateStart = startTemplate->AddComponent<QwestStart>();
    QwestList list = Build({{"A"}});
    list.quests[0]->StartPosition = Vector3(5.0f, 1.0f, -3.0f);
    list.quests[0]->AdditionalStartPointRadius = 2.0f;
    root = GameObject::Create("Quests");
    root->SetActive(false);
    auto* manager = root->AddComponent<GameEventManager>();
    manager->QwestStartTemplate = templateStart;
    manager->UseQwests(std::move(list));
    root->SetActive(true);
    std::vector<QwestStart*> starts;
    for (QwestStart* start : Object::FindObjectsOfType<QwestStart>())
        if (start->Qwest != nullptr) starts.push_back(start);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]->Qwest, manager->allQwests[0]);
    EXPECT_EQ(starts[0]->transform().localPosition(), Vector3(5.0f, 1.0f, -3.0f));
    // A radius of 2 on top of the unscaled size of 1 gives 3 on each axis.
    EXPECT_EQ(starts[0]->transform().localScale(), Vector3(3.0f, 3.0f, 3.0f));
    EXPECT_FALSE(starts[0]->IgnoreWhoIsInside)
        << "only a quest put back after failing waits for him to leave";
    pool->ReturnToPool(starts[0]);
    // Going back clears the quest, so a trigger taken from the pool later does not still point at
    // the old one.
    EXPECT_EQ(starts[0]->Qwest, nullptr);
}

}  // namespace
}  // namespace vc
