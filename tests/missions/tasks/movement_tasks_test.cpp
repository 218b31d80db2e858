// The movement tasks on flat ground with the hero and a car: reaching a point on foot, driving to a
// point, leaving a car at a point, stealing a vehicle and the teleport. The hero walks and drives
// through the facade's own calls; the points are the pooled triggers the quest engine gives the tasks.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/log.h"
#include "framework/deth_type.h"
#include "missions/search_processing.h"
#include "missions/tasks/drive_to_point_task.h"
#include "missions/tasks/leave_a_car_at_point_task.h"
#include "missions/tasks/reach_point_task.h"
#include "missions/tasks/steal_a_vehicle_task.h"
#include "missions/tasks/teleport_player_to_position_task.h"
#include "support/quest_fixture.h"

namespace vc {
namespace {

constexpr const char* kHello = R"({"DialogName":"Hello","SaveDialog":false,"Replics":[]})";

class MovementTasks : public QuestFixture {
protected:
    // Puts the hero where he stands at once; the triggers see him at the next physics step.
    void WalkTo(Vector3 position) {
        player->transform().SetPosition(position);
        StepSeconds(0.2f);
    }

    // Objects of a pool in use (quest points placed and not given back).
    int InUse(const char* poolName) const {
        const PoolManager::PoolConfig* pool = PoolManager::Instance()->FindPool(poolName);
        return pool != nullptr ? pool->ItemsInUse() : 0;
    }

    // A quest that starts by stealing the car, then `next`, then waits.
    Qwest* StealThen(BaseTask* next) {
        steal = AddTask<StealAVehicleTask>("Steal a car");
        done = AddTask<BaseTask>("Wait");
        return AddQuest("Car", {steal, next, done});
    }

    StealAVehicleTask* steal = nullptr;
    BaseTask* done = nullptr;
};

TEST_F(MovementTasks, ReachingAPointMovesOnOnlyTheTaskThatPlacedIt) {
    auto* mine = AddTask<ReachPointTask>("Go to bro");
    mine->PointPosition = {0.0f, 0.0f, 12.0f};
    mine->AdditionalPointRadius = 1.0f;
    auto* theirs = AddTask<ReachPointTask>("Go to the shop");
    theirs->PointPosition = {0.0f, 0.0f, -12.0f};
    BaseTask* after = AddTask<BaseTask>("Wait");
    Qwest* quest = AddQuest("Mine", {mine, after});
    Qwest* other = AddQuest("Theirs", {theirs, AddTask<BaseTask>("Wait")});
    Begin(quest);
    Begin(other);
    QwestPoint* point = mine->point.get();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->Task, mine);
    EXPECT_EQ(mine->TaskTarget(), &point->transform());
    EXPECT_NEAR(point->transform().localScale().x, 2.0f, 1e-5f);

    WalkTo(theirs->PointPosition);
    EXPECT_EQ(quest->GetCurrentTask(), mine);
    EXPECT_EQ(mine->point.get(), point);
    EXPECT_TRUE(point->gameObject()->activeInHierarchy());
    EXPECT_NE(other->GetCurrentTask(), theirs);

    WalkTo(mine->PointPosition);
    EXPECT_EQ(quest->GetCurrentTask(), after);
    EXPECT_FALSE(point->gameObject()->activeInHierarchy());
    EXPECT_EQ(mine->point.get(), nullptr);
    EXPECT_EQ(mine->TaskTarget(), nullptr);
}

// A task reached that starts itself again takes a new point while the old one is still on its way
// back: the old one's return leaves the new point and the target alone.
TEST_F(MovementTasks, AnOldPointGoingBackLeavesTheTasksNewPoint) {
    auto* reach = AddTask<ReachPointTask>("Once more");
    reach->PointPosition = {0.0f, 0.0f, 12.0f};
    Qwest* quest = AddQuest("Loop", {reach});
    reach->NextTask = reach;
    Begin(quest);
    QwestPoint* first = reach->point.get();
    ASSERT_NE(first, nullptr);

    // What the point does when the player walks in: the event first, then it forgets the task and
    // goes back to its pool.
    IEvent::Current()->PointReachedEvent(first->transform().position(), first->Task);
    first->Task = nullptr;
    PoolManager::Instance()->ReturnToPool(first);

    QwestPoint* second = reach->point.get();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Task, reach);
    EXPECT_EQ(reach->TaskTarget(), &second->transform());
    EXPECT_EQ(quest->GetCurrentTask(), reach);
}

struct DriveCase {
    std::string name;
    VehicleList model;
    VehicleType kind;
    bool movesOn;
};

void PrintTo(const DriveCase& c, std::ostream* os) {
    *os << c.name;
}

class DriveToPoint : public MovementTasks, public testing::WithParamInterface<DriveCase> {};

// The point is placed around the parked car, so the seat of the car he drives is inside it.
TEST_P(DriveToPoint, MovesOnForTheWantedVehicleOnly) {
    auto* drive = AddTask<DriveToPointTask>("Drive");
    drive->PointPosition = kCarPosition + Vector3{0.0f, 0.5f, 0.0f};
    drive->SpecificVehicleName = GetParam().model;
    drive->VehicleType = GetParam().kind;
    Qwest* quest = StealThen(drive);
    Begin(quest);
    GetIn(car);
    StepSeconds(0.5f);
    if (GetParam().movesOn) {
        EXPECT_EQ(quest->GetCurrentTask(), done);
        EXPECT_EQ(InUse("QwestVehiclePoint"), 0);
        return;
    }
    EXPECT_EQ(quest->GetCurrentTask(), drive);
    ASSERT_NE(drive->point.get(), nullptr);
    EXPECT_TRUE(drive->point->gameObject()->activeInHierarchy());
    EXPECT_EQ(drive->TaskTarget(), &drive->point->transform());
}

INSTANTIATE_TEST_SUITE_P(
    Vehicles, DriveToPoint,
    testing::Values(DriveCase{"AnyCar", VehicleList::None, VehicleType::Any, true},
                    DriveCase{"ThisModel", VehicleList::Universal, VehicleType::Car, true},
                    DriveCase{"Motorbike", VehicleList::None, VehicleType::Motorbike, false},
                    DriveCase{"OtherModel", VehicleList::Jeep, VehicleType::Any, false}),
    [](const testing::TestParamInfo<DriveCase>& info) { return info.param.name; });

class DriveFallBack : public MovementTasks, public testing::WithParamInterface<bool> {};

TEST_P(DriveFallBack, GettingOutOrDyingOnTheWayFallsBackAndTakesThePointAway) {
    const bool dies = GetParam();
    auto* drive = AddTask<DriveToPointTask>("Drive");
    drive->PointPosition = {0.0f, 0.0f, 60.0f};
    Qwest* quest = StealThen(drive);
    Begin(quest);
    GetIn(car);
    ASSERT_EQ(quest->GetCurrentTask(), drive);
    ASSERT_EQ(InUse("QwestVehiclePoint"), 1);
    if (dies)
        IEvent::Current()->PlayerDeadEvent(DethType::None);
    else
        GetOut();
    EXPECT_EQ(quest->GetCurrentTask(), steal);
    EXPECT_EQ(InUse("QwestVehiclePoint"), 0);
    EXPECT_EQ(drive->point.get(), nullptr);
    EXPECT_EQ(drive->TaskTarget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, DriveFallBack, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Dies" : "GetsOut";
                         });

// Started on foot, the vehicle tasks fall back at once (a drive task behind another one through both
// in the same call) and place no point; only the leave task has played its start dialog by then.
TEST_F(MovementTasks, StartedOnFootTheVehicleTasksFallBack) {
    auto* drive = AddTask<DriveToPointTask>("Drive");
    auto* leave = AddTask<LeaveACarAtPointTask>("Leave");
    for (BaseTask* task : {static_cast<BaseTask*>(drive), static_cast<BaseTask*>(leave)}) {
        SCOPED_TRACE(task->KindName());
        task->DialogData = kHello;
        BaseTask* before = AddTask<BaseTask>("Wait");
        Qwest* quest =
            AddQuest(std::string(task->KindName()), {before, AddTask<DriveToPointTask>("Drive"), task});
        Begin(quest);
        engine::LogCapture log;
        quest->MoveToTask(task);
        EXPECT_EQ(quest->GetCurrentTask(), before);
        EXPECT_EQ(InUse("QwestVehiclePoint"), 0);
        EXPECT_EQ(log.Contains("dialog: Hello"), task == leave);
    }
}

TEST_F(MovementTasks, WithoutAPointTemplateTheTaskWaitsWithoutAPoint) {
    manager->QwestPointTemplate = nullptr;
    auto* reach = AddTask<ReachPointTask>("Go to bro");
    Qwest* quest = AddQuest("Walk", {reach});
    engine::LogCapture log;
    Begin(quest);
    EXPECT_TRUE(log.Contains("ReachPointTask: no quest point template"));
    EXPECT_EQ(quest->GetCurrentTask(), reach);
    EXPECT_EQ(reach->TaskTarget(), nullptr);
}

struct LeaveCase {
    std::string name;
    // How far from the point the car stands when he gets out, past Range (negative: inside it).
    float pastRange;
    bool transformer;
    bool movesOn, carTaken;
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class LeaveACar : public MovementTasks, public testing::WithParamInterface<LeaveCase> {
protected:
    // A car of a pool of parked cars, where the parked car stands.
    DrivableCar* PooledCar() {
        GameObject* parked = car->gameObject();
        parked->SetActive(false);
        poolName = parked->name();
        GameObject* taken = PoolManager::Instance()->GetFromPool(parked, kCarPosition);
        return taken->GetComponent<DrivableCar>();
    }

    std::string poolName;
};

TEST_P(LeaveACar, TakesTheCarOnlyInsideRangeAndOnlyOnceHeIsOut) {
    const LeaveCase& c = GetParam();
    DrivableCar* pooled = PooledCar();
    Step(2);
    auto* leave = AddTask<LeaveACarAtPointTask>("Leave the car");
    leave->Range = 10.0f;
    leave->AtPointDialog = kHello;
    leave->PointPosition =
        pooled->MainRigidbody()->position() + Vector3{0.0f, 0.0f, leave->Range + c.pastRange};
    Qwest* quest = StealThen(leave);
    Begin(quest);
    GetIn(pooled);
    ASSERT_EQ(quest->GetCurrentTask(), leave);
    player->IsTransformer = c.transformer;

    interactions->GetOutFromVehicle(false);
    for (int frame = 0; frame < 240; ++frame) {
        Step();
        if (player->transform().IsChildOf(pooled->transform())) {
            ASSERT_TRUE(pooled->gameObject()->activeInHierarchy())
                << "taken with him inside, frame " << frame;
        }
    }
    EXPECT_EQ(quest->GetCurrentTask(), c.movesOn ? done : static_cast<BaseTask*>(steal));
    EXPECT_EQ(!pooled->gameObject()->activeInHierarchy(), c.carTaken);
    EXPECT_EQ(InUse("QwestVehiclePoint"), 0);
    if (c.carTaken) {
        EXPECT_EQ(InUse(poolName.c_str()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, LeaveACar,
                         testing::Values(LeaveCase{"HalfAMetreOutside", 0.5f, false, false, false},
                                         LeaveCase{"HalfAMetreInside", -0.5f, false, true, true},
                                         LeaveCase{"TransformerInside", -0.5f, true, true, false}),
                         [](const testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

// At the point only the model counts: the dialog plays for a car at a motorbike's point; getting out
// there with the wrong kind still falls back.
TEST_F(MovementTasks, TheLeaveTaskTellsOfThePointWhateverTheKind) {
    auto* leave = AddTask<LeaveACarAtPointTask>("Leave the bike");
    leave->VehicleType = VehicleType::Motorbike;
    leave->AtPointDialog = kHello;
    leave->PointPosition = kCarPosition + Vector3{0.0f, 0.5f, 0.0f};
    Qwest* quest = StealThen(leave);
    Begin(quest);
    engine::LogCapture log;
    GetIn(car);
    StepSeconds(0.5f);
    EXPECT_TRUE(log.Contains("dialog: Hello"));
    EXPECT_EQ(quest->GetCurrentTask(), leave);
    GetOut();
    EXPECT_EQ(quest->GetCurrentTask(), steal);
    EXPECT_TRUE(car->gameObject()->activeInHierarchy());
}

class Steal : public MovementTasks, public testing::WithParamInterface<VehicleType> {};

TEST_P(Steal, WithNoMarksItStillMovesOnForAMatchingVehicle) {
    const bool matches = GetParam() == VehicleType::Any;
    auto* theft = AddTask<StealAVehicleTask>("Steal a car");
    theft->VehicleType = GetParam();
    theft->countVisualMarks = 0;
    BaseTask* after = AddTask<BaseTask>("Wait");
    Qwest* quest = AddQuest("Steal", {theft, after});
    Begin(quest);
    GameObject* search = GameObject::Find("SearchProcessing_StealAVehicleTask");
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(theft->searchGo.get(), search);
    const auto* processing = search->GetComponent<SearchProcessing>();
    ASSERT_NE(processing, nullptr);
    EXPECT_EQ(processing->countMarks, 0);
    EXPECT_TRUE(processing->isInit);
    EXPECT_EQ(processing->Passes(car), matches);

    GetIn(car);
    EXPECT_EQ(quest->GetCurrentTask(), matches ? after : static_cast<BaseTask*>(theft));
    EXPECT_EQ(GameObject::Find("SearchProcessing_StealAVehicleTask") == nullptr, matches);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Steal, testing::Values(VehicleType::Any, VehicleType::Motorbike),
                         [](const testing::TestParamInfo<VehicleType>& info) {
                             return std::string(kVehicleTypeMembers.Name(info.param));
                         });

TEST_F(MovementTasks, TheTeleportMovesOnOnlyWithAPlayer) {
    const Vector3 target{20.0f, 0.0f, 15.0f};
    for (const bool withPlayer : {true, false}) {
        SCOPED_TRACE(withPlayer ? "with a player" : "without");
        if (!withPlayer) {
            Object::Destroy(player->gameObject());
            Step();
        }
        auto* teleport = AddTask<TeleportPlayerToPositionTask>("Off you go");
        teleport->targetPosition = target;
        BaseTask* after = AddTask<BaseTask>("Wait");
        Qwest* quest = AddQuest("Teleport", {teleport, after});
        Begin(quest);
        EXPECT_EQ(quest->GetCurrentTask(), withPlayer ? after : static_cast<BaseTask*>(teleport));
        if (withPlayer) {
            Step(2);
            EXPECT_LT(Vector3::Distance(player->transform().position(), target), 0.01f);
        }
    }
}

}  // namespace
}  // namespace vc
