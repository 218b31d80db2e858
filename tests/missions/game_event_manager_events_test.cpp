// The quest engine's event sink: each event reaches the current tasks of the active quests (only the
// running time quest's while one runs) and the unfinished achievements as its kind says, quest tasks
// hear every death as None, and handlers may resolve or fail quests and raise events while a delivery
// runs.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "characters/player_info_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/deth_type.h"
#include "framework/qwest_pickup_type.h"
#include "missions/achievement.h"
#include "missions/game_event_manager.h"
#include "missions/qwest.h"
#include "missions/qwest_list.h"
#include "missions/qwest_profile.h"
#include "missions/qwest_timer_manager.h"
#include "missions/tasks/base_task.h"
#include "support/headless_world.h"
#include "world/factions/faction.h"

namespace vc {
namespace {

// This number sizes both the count array and the route table. A row's position in kRoutes is also
// the index its handler passes to Heard, so an event added or moved has to change in both places.
constexpr int kEventCount = 12;

// Counts each of the twelve events, in IEvent order; `onEvent` runs after the count.
class Counter {
public:
    std::array<int, kEventCount> counts{};
    DethType lastCause = DethType::None;
    // Empty unless a test sets it. A callback may raise further events on the sink, so Heard can
    // be entered again before the outer call returns.
    std::function<void(int)> onEvent;

    // The count goes up before the callback runs, so a callback that resolves a quest or raises a
    // nested event finds this one already recorded.
    void Heard(int index) {
        ++counts[index];
        if (onEvent) onEvent(index);
    }
    // Summing every slot exposes a stray call: counts[event] == 1 together with Total() == 1 means
    // that no other handler ran.
    int Total() const {
        int total = 0;
        for (int c : counts) total += c;
        return total;
    }
};

// BaseTask and Achievement both have these handlers as virtual methods, so one template covers the
// two kinds of receiver. No override calls its base version, which keeps the base's own reaction
// to an event out of the counts.
template <class Base>
class Counting : public Base, public Counter {
public:
    void PlayerDeadEvent(DethType cause) override {
        lastCause = cause;
        Heard(0);
    }
    void NpcKilledEvent(engine::Vector3, Faction, HitEntity*, HitEntity*) override { Heard(1); }
    void PickedQwestItemEvent(engine::Vector3, QwestPickupType, BaseTask*) override { Heard(2); }
    void PointReachedEvent(engine::Vector3, BaseTask*) override { Heard(3); }
    void PointReachedByVehicleEvent(engine::Vector3, BaseTask*, DrivableVehicle*) override { Heard(4); }
    void GetIntoVehicleEvent(DrivableVehicle*) override { Heard(5); }
    void GetOutVehicleEvent(DrivableVehicle*) override { Heard(6); }
    void PickUpCollectionEvent(std::string_view) override { Heard(7); }
    void GetLevelEvent(int) override { Heard(8); }
    void GetShopEvent() override { Heard(9); }
    void VehicleDrawingEvent(DrivableVehicle*) override { Heard(10); }
    void BuyItemEvent(GameItem*) override { Heard(11); }
};

using CountingTask = Counting<BaseTask>;

// IsDone answers from a plain flag, so a test decides whether the manager takes the achievement
// for finished.
class CountingAchievement : public Counting<Achievement> {
public:
    bool done = false;
    bool IsDone() const override { return done; }
};

// One expectation per event: how to raise it, and whether quest tasks and achievements should hear
// it. The lambdas in the table capture nothing, which is what lets them convert to a plain
// function pointer.
struct Route {
    const char* name;
    void (*raise)(IEvent&);
    bool quests;
    bool achievements;
};

// Row order must follow the indices given to Heard. Row 7, for example, raises
// PickUpCollectionEvent, which is counted in slot 7 and is expected at achievements only, while
// row 11, BuyItem, is expected at quest tasks only.
const Route kRoutes[kEventCount] = {
    {"PlayerDead", [](IEvent& e) { e.PlayerDeadEvent(DethType::Shooting); }, true, true},
    {"NpcKilled", [](IEvent& e) { e.NpcKilledEvent({}, Faction::NoneFaction, nullptr, nullptr); }, true,
     true},
    {"PickedQwestItem", [](IEvent& e) { e.PickedQwestItemEvent({}, QwestPickupType::Case, nullptr); }, true,
     true},
    {"PointReached", [](IEvent& e) { e.PointReachedEvent({}, nullptr); }, true, true},
    {"PointReachedByVehicle", [](IEvent& e) { e.PointReachedByVehicleEvent({}, nullptr, nullptr); }, true,
     true},
    {"GetIntoVehicle", [](IEvent& e) { e.GetIntoVehicleEvent(nullptr); }, true, true},
    {"GetOutVehicle", [](IEvent& e) { e.GetOutVehicleEvent(nullptr); }, true, true},
    {"PickUpCollection", [](IEvent& e) { e.PickUpCollectionEvent("Stars"); }, false, true},
    {"GetLevel", [](IEvent& e) { e.GetLevelEvent(4); }, false, true},
    {"GetShop", [](IEvent& e) { e.GetShopEvent(); }, false, true},
    {"VehicleDrawing", [](IEvent& e) { e.VehicleDrawingEvent(nullptr); }, false, true},
    {"BuyItem", [](IEvent& e) { e.BuyItemEvent(nullptr); }, true, false},
};

// Three active quests "A", "B", "C" (tasks a, b, c), an unfinished and a finished achievement.
class GameEventSink : public HeadlessWorld {
protected:
    // The root stays inactive until the achievements and the quests are in place, because the
    // manager takes them up when it wakes.
    void SetUp() override {
        HeadlessWorld::SetUp();
        GameObject* root = GameObject::Create("Quests");
        root->SetActive(false);
        manager = root->AddComponent<GameEventManager>();
        unfinished = GameObject::Create("Unfinished", root)->AddComponent<CountingAchievement>();
        finished = GameObject::Create("Finished", root)->AddComponent<CountingAchievement>();
        // Has to be set before the root is activated, so that activeAchievements leaves this one
        // out.
        finished->done = true;
        QwestList list;
        for (const char* name : {"A", "B", "C"}) {
            Qwest* quest = list.AddQwest();
            quest->Name = name;
            auto* task = list.AddTask<CountingTask>();
            quest->TasksList.push_back(task);
            // The quests never go through StartQwest here, so the current task that events are
            // delivered to is set by hand.
            quest->currentTask = task;
            task->CurrentQwest = quest;
            list.quests.push_back(quest);
            quests.push_back(quest);
            tasks.push_back(task);
        }
        // The raw pointers kept in quests and tasks are used after this move, so the objects must
        // keep their addresses when the list changes hands.
        manager->UseQwests(std::move(list));
        root->SetActive(true);
        manager->ActiveQwests = quests;
    }

    // Valid only while a manager is alive; once it is destroyed, Current() returns null and there
    // is nothing to dereference.
    IEvent& sink() { return *IEvent::Current(); }

    GameEventManager* manager = nullptr;
    CountingAchievement* unfinished = nullptr;
    CountingAchievement* finished = nullptr;
    std::vector<Qwest*> quests;
    std::vector<CountingTask*> tasks;
};

TEST_F(GameEventSink, EachEventReachesTheReceiversOfItsKindWithAndWithoutATimeQuest) {
    ASSERT_EQ(&sink(), manager->Event.get());
    ASSERT_EQ(manager->activeAchievements, (std::vector<Achievement*>{unfinished}));
    // The second pass makes B the time quest, so for PointReached the tasks of A and C expect 0
    // and B's expects 1. For GetShop even B's task expects 0.
    for (const bool timeQuest : {false, true}) {
        manager->CurrentTimeQwest = timeQuest ? quests[1] : nullptr;
        for (int event = 0; event < kEventCount; ++event) {
            const Route& route = kRoutes[event];
            SCOPED_TRACE(std::string(route.name) + (timeQuest ? " with a time quest" : ""));
            // Counts are cleared before each raise, so the totals below speak of this one event.
            for (CountingTask* task : tasks) task->counts = {};
            unfinished->counts = {};
            route.raise(sink());
            const int quest = route.quests ? 1 : 0;
            EXPECT_EQ(tasks[0]->counts[event], timeQuest ? 0 : quest);
            EXPECT_EQ(tasks[1]->counts[event], quest);
            EXPECT_EQ(tasks[2]->counts[event], timeQuest ? 0 : quest);
            EXPECT_EQ(tasks[1]->Total(), quest) << "only the event's own handler";
            EXPECT_EQ(unfinished->counts[event], route.achievements ? 1 : 0);
            EXPECT_EQ(unfinished->Total(), route.achievements ? 1 : 0);
        }
    }
    // Never reset in the loop, so this covers all 24 raises, twelve in each pass.
    EXPECT_EQ(finished->Total(), 0);
}

TEST_F(GameEventSink, QuestTasksHearEveryDeathAsNoneAchievementsTheCause) {
    // A cause other than None is needed here, or the two kinds of receiver could not be told
    // apart.
    sink().PlayerDeadEvent(DethType::Drowing);
    EXPECT_EQ(tasks[0]->lastCause, DethType::None);
    EXPECT_EQ(unfinished->lastCause, DethType::Drowing);
}

TEST_F(GameEventSink, AHandlerResolvingItsQuestLeavesTheDeliveryAsItBegan) {
    QwestList more;
    auto* started = more.AddTask<CountingTask>();
    // A's task moves A on to a new task and resolves it; B's raises a nested event.
    tasks[0]->onEvent = [&](int event) {
        // The callback also runs for any other event the task hears; the check ties the resolution
        // to the kill alone.
        if (event != 1) return;
        quests[0]->currentTask = started;
        manager->QwestResolved(quests[0], quests[0]->Rewards);
    };
    tasks[1]->onEvent = [&](int event) {
        // The nested event reaches this same task and runs this callback again with index 5.
        // Without the check on 1 it would raise itself without end.
        if (event == 1) sink().GetIntoVehicleEvent(nullptr);
    };
    sink().NpcKilledEvent({}, Faction::NoneFaction, nullptr, nullptr);
    EXPECT_EQ(manager->ActiveQwests, (std::vector<Qwest*>{quests[1], quests[2]}));
    // Total() covers the nested event too: A has left the active quests, so its new task hears
    // neither.
    EXPECT_EQ(started->Total(), 0) << "a task started by a handler does not hear that event";
    for (CountingTask* task : {tasks[1], tasks[2]}) EXPECT_EQ(task->counts[1], 1);
    EXPECT_EQ(tasks[2]->counts[5], 1) << "the nested event reached the quests still active";
    EXPECT_EQ(unfinished->counts[1], 1);
    EXPECT_EQ(unfinished->counts[5], 1);
    EXPECT_EQ(QwestProfile::QwestStatus(), (std::map<std::string, bool>{{"A", true}}));
}

TEST_F(GameEventSink, AQueuedFailureRunsOnceTheDeliveryReturnsAndNothingIsPaid) {
    Qwest* timed = quests[1];
    timed->TimerValue = 60.0f;
    // A reward above zero gives the money check at the end its meaning: had the failure paid out,
    // the balance would be 500.
    timed->Rewards.MoneyReward = 500;
    manager->CurrentTimeQwest = timed;
    auto* timer = GameObject::Create("Timer")->AddComponent<QwestTimerManager>();
    // Started by hand because the quest was made active without StartQwest.
    timer->StartCountdown(timed->TimerValue, timed);
    bool activeWhileQueued = false;
    tasks[1]->onEvent = [&](int) {
        manager->QueueQwestFailure(timed);
        // Queued twice on purpose: the quest must still come back to availableQwests as a single
        // entry.
        manager->QueueQwestFailure(timed);
        activeWhileQueued = manager->ActiveQwests.size() == 3;
    };
    // B is the time quest, so its task is the only one to hear this and the callback runs once.
    sink().GetOutVehicleEvent(nullptr);
    EXPECT_TRUE(activeWhileQueued);
    EXPECT_EQ(manager->ActiveQwests, (std::vector<Qwest*>{quests[0], quests[2]}));
    EXPECT_EQ(manager->availableQwests, (std::vector<Qwest*>{timed}));
    EXPECT_EQ(manager->CurrentTimeQwest, nullptr);
    EXPECT_FALSE(timer->countdown) << "the time quest's countdown ends with it";
    EXPECT_TRUE(QwestProfile::QwestStatus().empty());
    EXPECT_EQ(PlayerInfoManager::Money(), 0);
}

TEST_F(GameEventSink, AFailureQueuedOutsideTheManagerRunsAtItsNextUpdate) {
    // No delivery is running, so none can carry out the failure on its return; the quest stays
    // active until Step runs an update.
    manager->QueueQwestFailure(quests[2]);
    EXPECT_EQ(manager->ActiveQwests.size(), 3u);
    Step();
    EXPECT_EQ(manager->ActiveQwests, (std::vector<Qwest*>{quests[0], quests[1]}));
    EXPECT_EQ(manager->availableQwests, (std::vector<Qwest*>{quests[2]}));
}

TEST_F(GameEventSink, ASinkKeptPastItsManagerDropsEvents) {
    // The shared pointer keeps the sink alive after the manager that published it is gone.
    const std::shared_ptr<IEvent> kept = manager->Event;
    Object::DestroyImmediate(manager->gameObject());
    EXPECT_EQ(IEvent::Current(), nullptr);
    // Nothing is asserted in the loop: each call only has to return with the manager and its
    // achievements already destroyed.
    for (const Route& route : kRoutes) route.raise(*kept);
}

}  // namespace
}  // namespace vc
