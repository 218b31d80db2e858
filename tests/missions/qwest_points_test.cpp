// The quest trigger volumes on flat ground with the player and a car: a start trigger starts its
// quest only for the player walking in (not in a car, not for an NPC, not while a time quest runs,
// not when he gets out of a car inside it) and goes back to its pool; a reach point answers only
// his on-foot sensor, a vehicle point only the seat marker of the car he drives.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "characters/character_source.h"
#include "characters/player_interactions_world.h"
#include "engine/core/log.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "framework/flow/game_manager.h"
#include "missions/game_event_manager.h"
#include "missions/player_path.h"
#include "missions/points/qwest_point.h"
#include "missions/points/qwest_start.h"
#include "missions/points/qwest_vehicle_point.h"
#include "missions/qwest.h"
#include "missions/qwest_list.h"
#include "missions/tasks/base_task.h"
#include "support/quest_fixture.h"
#include "vehicles/drivable_car.h"

namespace vc {
namespace {

struct Reached {
    Vector3 position;
    BaseTask* task;
    DrivableVehicle* vehicle;  // null for a point reached on foot
};

class RecordingSink : public IEvent {
public:
    void PointReachedEvent(Vector3 position, BaseTask* task) override {
        heard.push_back({position, task, nullptr});
        if (onReached) onReached();
    }
    void PointReachedByVehicleEvent(Vector3 position, BaseTask* task, DrivableVehicle* vehicle) override {
        heard.push_back({position, task, vehicle});
    }
    std::vector<Reached> heard;
    // What the task does while it is told (it may give the point back and take another).
    std::function<void()> onReached;
};

enum class Who { OnFoot, Npc, ParkedCar, DrivenCar };

template <class T>
T* TriggerTemplate(const char* name, float radius) {
    GameObject* object = GameObject::CreateTemplate(name);
    auto* sphere = object->AddComponent<SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetIsTrigger(true);
    return object->AddComponent<T>();
}

class QuestPoints : public PlayerInteractionsWorld {
protected:
    void SetUp() override {
        PlayerInteractionsWorld::SetUp();
        QwestList list;
        quest = list.AddQwest();
        quest->Name = quest->QwestTitle = "Walk";
        task = list.AddTask<BaseTask>();
        task->TaskText = "Go";
        quest->TasksList.push_back(task);
        list.quests.push_back(quest);
        quests = MakeQuestEngine(std::move(list));
        sink = std::make_shared<RecordingSink>();
        quests->Event = sink;
        pool = PoolManager::Instance();
        path = GameObject::Create("PlayerPath")->AddComponent<PlayerPath>();
        car = MakeTestVehicle<DrivableCar>({.position = {2.5f, 0.0f, 0.0f}});
        Step(2);
    }
    void TearDown() override {
        GameManager::ShowDebugs = false;
        PlayerInteractionsWorld::TearDown();
    }

    bool Started() const {
        for (const Qwest* q : quests->ActiveQwests)
            if (q == quest) return true;
        return false;
    }
    // Where `who` is once it is there: the player's sensor, an NPC's body, the car's middle or the
    // seat of the car he drives.
    Vector3 Bring(Who who) {
        switch (who) {
            case Who::OnFoot:
                return player->CharacterSensor->transform().position();
            case Who::Npc: {
                GameObject* npc = GameObject::Create("Npc");
                npc->set_layer(Layers::Character);
                npc->transform().SetPosition({-10.0f, 0.0f, 0.0f});
                npc->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
                auto* capsule = npc->AddComponent<CapsuleCollider>();
                capsule->SetHeight(2.0f);
                capsule->SetCenter({0.0f, 1.0f, 0.0f});
                Step(2);
                return npc->transform().position() + Vector3{0.0f, 1.0f, 0.0f};
            }
            case Who::ParkedCar:
                return car->transform().position() + Vector3{0.0f, 0.6f, 0.0f};
            case Who::DrivenCar:
                GetIn(car);
                EXPECT_TRUE(interactions->IsDrivingAVehicle());
                return car->VehiclePoints.DriverPosition->position();
        }
        return Vector3::zero();
    }

    Qwest* quest = nullptr;
    BaseTask* task = nullptr;
    GameEventManager* quests = nullptr;
    std::shared_ptr<RecordingSink> sink;
    PoolManager* pool = nullptr;
    PlayerPath* path = nullptr;
    DrivableCar* car = nullptr;
};

struct StartCase {
    std::string name;
    Who who;
    bool timeQuestRuns;
    bool starts;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class StartTrigger : public QuestPoints, public testing::WithParamInterface<StartCase> {};

TEST_P(StartTrigger, StartsItsQuestOnlyForThePlayerWalkingIn) {
    const StartCase& c = GetParam();
    quests->availableQwests.push_back(quest);
    Qwest running;
    if (c.timeQuestRuns) quests->CurrentTimeQwest = &running;
    GameManager::ShowDebugs = true;
    int triggerLines = 0;
    const int logSink =
        Log::AddSink([&triggerLines](const LogLine& line) { triggerLines += line.text == "trigger"; });
    const Vector3 at = Bring(c.who);
    QwestStart* start = pool->GetFromPool(TriggerTemplate<QwestStart>("QwestStart", 1.5f), at);
    start->Qwest = quest;
    EXPECT_EQ(path->destination.get(), &start->transform()) << "the route line leads to it";
    Step(3);
    Log::RemoveSink(logSink);
    EXPECT_EQ(Started(), c.starts);
    // Given back once it let the player in, whatever the quest engine answered.
    EXPECT_EQ(start->gameObject()->activeSelf(), !c.starts);
    EXPECT_EQ(triggerLines, c.starts ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Entrants, StartTrigger,
                         testing::Values(StartCase{"OnFoot", Who::OnFoot, false, true},
                                         StartCase{"OnFootWhileATimeQuestRuns", Who::OnFoot, true, false},
                                         StartCase{"InADrivenCar", Who::DrivenCar, false, false},
                                         StartCase{"AnNpc", Who::Npc, false, false}),
                         [](const testing::TestParamInfo<StartCase>& info) { return info.param.name; });

TEST_F(QuestPoints, AStartTriggerRefusedByTheQuestEngineGoesBackToItsPoolToo) {
    // Not waiting on the map: the quest engine refuses it.
    QwestStart* start =
        pool->GetFromPool(TriggerTemplate<QwestStart>("QwestStart", 1.5f), Bring(Who::OnFoot));
    start->Qwest = quest;
    Step(3);
    EXPECT_FALSE(Started());
    EXPECT_FALSE(start->gameObject()->activeSelf());
}

TEST_F(QuestPoints, GettingOutOfACarInsideAStartTriggerWaitsForHimToWalkInAgain) {
    quests->availableQwests.push_back(quest);
    const Vector3 at = Bring(Who::DrivenCar);
    QwestStart* start = pool->GetFromPool(TriggerTemplate<QwestStart>("QwestStart", 8.0f), at);
    start->Qwest = quest;
    Step(3);
    interactions->GetOutFromVehicle(false);
    StepSeconds(2.0f);
    ASSERT_FALSE(interactions->inVehicle);
    ASSERT_TRUE(player->CharacterSensor->gameObject()->activeInHierarchy());
    ASSERT_LT(Vector3::Distance(player->transform().position(), at), 6.0f) << "out inside the volume";
    EXPECT_FALSE(Started());
    EXPECT_TRUE(start->gameObject()->activeSelf());

    const Vector3 inside = player->transform().position();
    player->transform().SetPosition(inside + Vector3{30.0f, 0.0f, 0.0f});
    Step(3);
    EXPECT_FALSE(Started());
    player->transform().SetPosition(inside);
    Step(3);
    EXPECT_TRUE(Started());
    EXPECT_FALSE(start->gameObject()->activeSelf());
}

enum class Kind { Reach, Vehicle };

struct PointCase {
    std::string name;
    Kind kind;
    Who who;
    bool heard;
};

void PrintTo(const PointCase& c, std::ostream* os) {
    *os << c.name;
}

class PointEntry : public QuestPoints, public testing::WithParamInterface<PointCase> {};

TEST_P(PointEntry, AnswersOnlyTheSensorOfItsKind) {
    const PointCase& c = GetParam();
    const Vector3 at = Bring(c.who);
    GameObject* object = nullptr;
    if (c.kind == Kind::Reach) {
        QwestPoint* point = pool->GetFromPool(TriggerTemplate<QwestPoint>("QwestPoint", 1.0f), at);
        point->Task = task;
        object = point->gameObject();
    } else {
        QwestVehiclePoint* point =
            pool->GetFromPool(TriggerTemplate<QwestVehiclePoint>("QwestVehiclePoint", 0.1f), at);
        point->Task = task;
        point->SetRadius(2.0f);
        object = point->gameObject();
    }
    EXPECT_EQ(path->destination.get(), &object->transform()) << "the route line leads to it";
    Step(3);
    ASSERT_EQ(sink->heard.size(), c.heard ? 1u : 0u);
    if (c.heard) {
        const Reached& r = sink->heard.front();
        EXPECT_EQ(r.task, task);
        EXPECT_LT(Vector3::Distance(r.position, at), 0.01f);
        EXPECT_EQ(r.vehicle, c.kind == Kind::Vehicle ? static_cast<DrivableVehicle*>(car) : nullptr);
    }
    // A reach point gives itself back with its task cleared; a vehicle point waits for its task.
    const bool givenBack = c.heard && c.kind == Kind::Reach;
    EXPECT_EQ(object->activeSelf(), !givenBack);
    if (c.kind == Kind::Reach) {
        EXPECT_EQ(object->GetComponent<QwestPoint>()->Task, givenBack ? nullptr : task);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entrants, PointEntry,
    testing::Values(PointCase{"ReachOnFoot", Kind::Reach, Who::OnFoot, true},
                    PointCase{"ReachByAnNpc", Kind::Reach, Who::Npc, false},
                    PointCase{"ReachByACarWithoutHim", Kind::Reach, Who::ParkedCar, false},
                    PointCase{"ReachInTheCarHeDrives", Kind::Reach, Who::DrivenCar, false},
                    PointCase{"VehiclePointOnFoot", Kind::Vehicle, Who::OnFoot, false},
                    PointCase{"VehiclePointByAnNpc", Kind::Vehicle, Who::Npc, false},
                    PointCase{"VehiclePointByACarWithoutHim", Kind::Vehicle, Who::ParkedCar, false},
                    PointCase{"VehiclePointInTheCarHeDrives", Kind::Vehicle, Who::DrivenCar, true}),
    [](const testing::TestParamInfo<PointCase>& info) { return info.param.name; });

// The task that was told gives its point back and the next task takes one of the same pool, which may
// be that very object: the point then belongs to the next task and stays.
TEST_F(QuestPoints, APointRetakenWhileItsTaskIsToldStaysWithTheNextTask) {
    QwestPoint* pointTemplate = TriggerTemplate<QwestPoint>("QwestPoint", 1.0f);
    const Vector3 at = Bring(Who::OnFoot);
    QwestPoint* point = pool->GetFromPool(pointTemplate, at);
    point->Task = task;
    BaseTask next;
    QwestPoint* taken = nullptr;
    sink->onReached = [&] {
        pool->ReturnToPool(point);
        taken = pool->GetFromPool(pointTemplate, at + Vector3{0.0f, 0.0f, 20.0f});
        taken->Task = &next;
    };
    Step(3);
    ASSERT_EQ(sink->heard.size(), 1u);
    ASSERT_EQ(taken, point) << "the pool gave the same object back";
    EXPECT_TRUE(taken->gameObject()->activeSelf());
    EXPECT_EQ(taken->Task, &next);
}

}  // namespace
}  // namespace vc
