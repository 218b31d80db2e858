// Getting into, out of and dying in each kind of vehicle: where he walks to and slides onto, what
// binds at once, which exits jump, which deaths leave a ragdoll, and the vehicle data that refuses
// the entry.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "camera/modes/camera_mode.h"
#include "characters/player_interactions_world.h"
#include "engine/physics/rigidbody.h"
#include "missions/game_event_manager.h"

namespace vc {
namespace {

using MakeVehicle = DrivableVehicle* (*)(const TestVehicleOptions&);

// Every instance of this template has the one signature that MakeVehicle names. MakeTestVehicle<T>
// can return a pointer to the kind itself, and a function pointer with that return type would not
// convert, so the wrapper widens the result to DrivableVehicle* and lets a case table hold any
// kind.
template <class T>
DrivableVehicle* Make(const TestVehicleOptions& options) {
    return MakeTestVehicle<T>(options);
}

// The index must not be negative: the cast would turn -1 into a huge subscript. Callers therefore
// test for -1 first. The pointer is borrowed from the vehicle and is only good while the vehicle
// lives.
Transform* Door(const DrivableVehicle& vehicle, int index) {
    return vehicle.VehiclePoints.EnterFromPositions[static_cast<std::size_t>(index)].get();
}

// One row of the entry table. bound and modelShown are separate because a successful entry does
// not settle the model: the car binds with the model shown, the tank and the mech bind with it
// hidden, and a refused entry leaves it shown.
struct EntryCase {
    std::string name;
    MakeVehicle make;
    TestVehicleOptions options;
    bool bound;
    bool modelShown;
    // The motorbike rows show how the side picks the point. With the bike at x = -2 the player at
    // the origin is on its +x side and walks to 0; with the bike at x = 2 he walks to 1. If that
    // bike has a single door point, index 1 does not exist and he walks to 0.
    int walkDoor;   // the door point he walks to; -1: no walk
    // This can differ from walkDoor. A car with a living driver is walked to at 0, but the slide
    // ends on 3; with three door points there is no index 3 and it ends on 0, as it does with a
    // dead driver. The bicycle has a walk but no slide point to check.
    int slideDoor;  // the door point the slide ends on; -1: none
};

// GoogleTest finds this overload through the argument's namespace and prints the name in failure
// messages, instead of dumping the bytes of the struct.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

// TEST_P needs a fixture that is both a test and a source of parameters, so the parameter
// interface is mixed into the shared world here.
class KindEntry : public PlayerInteractionsWorld, public testing::WithParamInterface<EntryCase> {};

// Runs one entry from the call to the settled state. The walk target is read at once, the rest
// after half a second, and a refused entry must also leave no trace on the vehicle or the player.
TEST_P(KindEntry, GetsInByTheKindsWayOrStaysOnFoot) {
    const EntryCase& c = GetParam();
    DrivableVehicle* vehicle = c.make(c.options);
    Step(2);
    // The vehicle is named directly and not through NewNearestVehicle, so the outcome depends on
    // the vehicle's own data and not on the list of candidates.
    interactions->LastDrivableVehicle = vehicle;
    interactions->GetIntoVehicle();
    // CarToMove is read before any frame runs, so the call itself must choose the door. A row with
    // -1 skips the check; it does not prove that there was no target.
    if (c.walkDoor >= 0) {
        EXPECT_EQ(player->CarToMove.get(), Door(*vehicle, c.walkDoor));
    }
    // Half a second is about 30 frames. By then both the walk and the slide must be over, which is
    // why MovePlayerToVehicle has to be false and the obstacle list empty for bound and refused
    // rows alike.
    StepSeconds(0.5f);
    EXPECT_EQ(interactions->inVehicle, c.bound);
    EXPECT_EQ(player->rootModel->activeSelf(), c.modelShown);
    EXPECT_FALSE(interactions->MovePlayerToVehicle);
    EXPECT_TRUE(interactions->vehiclesWithObstacles.empty());
    // The position is compared with the door point as it is now, so the check holds even if the
    // vehicle has settled a little since the entry began.
    if (c.slideDoor >= 0) {
        EXPECT_LT(Vector3::Distance(player->transform().position(), Door(*vehicle, c.slideDoor)->position()),
                  0.05f);
    }
    // A refusal must not stop halfway: no controller on the vehicle, no parent on the player, and
    // no walk still running that would carry him to a door he cannot use.
    if (!c.bound) {
        EXPECT_EQ(vehicle->controller.get(), nullptr);
        EXPECT_EQ(player->transform().parent(), nullptr);
        EXPECT_FALSE(player->MoveToCar);
    }
}

// The player stands at the origin; the vehicles face +z.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KindEntry,
    testing::Values(
        EntryCase{"Car", Make<DrivableCar>, {.position = {2.5f, 0.0f, 0.0f}}, true, true, 0, 0},
        EntryCase{"CarWithALivingDriverFromDoorThree",
                  Make<DrivableCar>,
                  {.position = {2.5f, 0.0f, 0.0f}, .dummyDriver = true},
                  true,
                  true,
                  0,
                  3},
        EntryCase{"CarWithADeadDriverFromDoorZero",
                  Make<DrivableCar>,
                  {.position = {2.5f, 0.0f, 0.0f}, .dummyDriver = true, .driverDead = true},
                  true,
                  true,
                  0,
                  0},
        EntryCase{"CarWithALivingDriverAndThreeDoorPoints",
                  Make<DrivableCar>,
                  {.position = {2.5f, 0.0f, 0.0f}, .doorPoints = 3, .dummyDriver = true},
                  true,
                  true,
                  0,
                  0},
        EntryCase{"MotorbikeFromItsRightAxisSide",
                  Make<DrivableMotorcycle>,
                  {.position = {-2.0f, 0.0f, 0.0f}},
                  true,
                  true,
                  0,
                  0},
        EntryCase{"MotorbikeFromTheOtherSide",
                  Make<DrivableMotorcycle>,
                  {.position = {2.0f, 0.0f, 0.0f}},
                  true,
                  true,
                  1,
                  1},
        EntryCase{"MotorbikeWithTwoDoorPoints",
                  Make<DrivableMotorcycle>,
                  {.position = {2.0f, 0.0f, 0.0f}, .doorPoints = 2},
                  true,
                  true,
                  1,
                  1},
        EntryCase{"MotorbikeWithOneDoorPointFromTheOtherSide",
                  Make<DrivableMotorcycle>,
                  {.position = {2.0f, 0.0f, 0.0f}, .doorPoints = 1},
                  true,
                  true,
                  0,
                  0},
        EntryCase{"Bicycle", Make<DrivableBike>, {.position = {2.0f, 0.0f, 0.0f}}, true, true, 0, -1},
        EntryCase{
            "GroundedCopter", Make<DrivableHelicopter>, {.position = {3.0f, 0.0f, 0.0f}}, true, true, 0, 0},
        EntryCase{"TankAtOnce", Make<DrivableTank>, {.position = {4.0f, 0.0f, 0.0f}}, true, false, -1, -1},
        EntryCase{"MechAtOnce", Make<DrivableMech>, {.position = {3.0f, 0.0f, 0.0f}}, true, false, -1, -1},
        EntryCase{"NoDoorPoint",
                  Make<DrivableCar>,
                  {.position = {2.5f, 0.0f, 0.0f}, .doorPoints = 0},
                  false,
                  true,
                  -1,
                  -1},
        EntryCase{"NoController",
                  Make<DrivableCar>,
                  {.position = {2.5f, 0.0f, 0.0f}, .controller = false},
                  false,
                  true,
                  -1,
                  -1},
        EntryCase{"NoSeatMetarig",
                  Make<DrivableCar>,
                  {.position = {2.5f, 0.0f, 0.0f}, .seatMetarig = false},
                  false,
                  true,
                  -1,
                  -1},
        EntryCase{"TankWithoutSeatMetarig",
                  Make<DrivableTank>,
                  {.position = {4.0f, 0.0f, 0.0f}, .seatMetarig = false},
                  false,
                  true,
                  -1,
                  -1},
        EntryCase{"BicycleWithoutRiderRig",
                  Make<DrivableBike>,
                  {.position = {2.0f, 0.0f, 0.0f}, .bikeRig = false},
                  false,
                  true,
                  -1,
                  -1}),
    [](const testing::TestParamInfo<EntryCase>& info) { return info.param.name; });

// The GroundedCopter row gets into a copter at this same place, so the water is what makes the
// difference here.
TEST_F(PlayerInteractionsWorld, AHelicopterFloatingInWaterCannotBeEntered) {
    MakeTestWater({3.0f, 0.0f, 0.0f}, {20.0f, 4.0f, 20.0f});
    DrivableVehicle* copter = MakeTestVehicle<DrivableHelicopter>({.position = {3.0f, 0.0f, 0.0f}});
    Step(3);
    // Asserted first, so that a sensor that has not noticed the water is reported as such and not
    // as a wrong entry.
    ASSERT_TRUE(copter->WaterSensor->InWater());
    interactions->LastDrivableVehicle = copter;
    interactions->GetIntoVehicle();
    StepSeconds(0.5f);
    EXPECT_FALSE(interactions->inVehicle);
    // He must not be left walking either, or he would keep heading for a copter that refuses him.
    EXPECT_FALSE(player->MoveToCar);
}

// Adds the event manager whose MassacreTaskActive flag blocks entry. Each test raises the flag
// itself, at the moment that matters to it: before the entry, after the obstacles are laid, or
// once the button shows.
class RefusedEntry : public PlayerInteractionsWorld {
protected:
    void SetUp() override {
        // The base set-up comes first because it builds the world in which the manager's object is
        // then created.
        PlayerInteractionsWorld::SetUp();
        quests = GameObject::Create("GameEvents")->AddComponent<GameEventManager>();
    }
    GameEventManager* quests = nullptr;
};

// During a massacre the tank is not taken and the player's model stays shown.
TEST_F(RefusedEntry, ATankDuringAMassacreHidesNothing) {
    DrivableVehicle* tank = MakeTestVehicle<DrivableTank>({.position = {4.0f, 0.0f, 0.0f}});
    // The flag is up before the call because a tank binds at once, with no walk during which it
    // could still be raised.
    quests->MassacreTaskActive = true;
    Step(2);
    interactions->LastDrivableVehicle = tank;
    interactions->GetIntoVehicle();
    Step(2);
    EXPECT_FALSE(interactions->inVehicle);
    // A bound tank hides the model, so hiding it ahead of the refusal would leave an invisible
    // player on foot.
    EXPECT_TRUE(player->rootModel->activeSelf());
    EXPECT_EQ(tank->controller.get(), nullptr);
}

// A binding refused at the door takes the obstacles carved for the walk away.
TEST_F(RefusedEntry, ARefusedBindingRemovesTheWalksObstacles) {
    auto* copter = MakeTestVehicle<DrivableHelicopter>({.position = {3.0f, 0.0f, 0.0f}});
    Step(2);
    // The obstacles are laid by hand instead of by a real walk, so the test can go straight to the
    // moment at the door.
    interactions->AddObstacle(copter);
    ASSERT_EQ(interactions->vehiclesWithObstacles.size(), 1u);
    // Proves that the obstacle is really switched on; otherwise the last check would pass on one
    // that was never active.
    ASSERT_TRUE(copter->AdditionalObstacles.front()->activeSelf());
    quests->MassacreTaskActive = true;
    interactions->LastDrivableVehicle = copter;
    // This is the binding step itself, called without GetIntoVehicle. The flag went up only after
    // the obstacles were laid, so the refusal happens here and the clean-up has to happen in the
    // same call: no frame runs before the checks.
    interactions->InteractionWithVehicle();
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_TRUE(interactions->vehiclesWithObstacles.empty());
    // Emptying the list is not enough. The obstacle object on the copter must be switched off too,
    // or it would go on blocking the ground around it.
    EXPECT_FALSE(copter->AdditionalObstacles.front()->activeSelf());
}

// While a massacre runs the get-in button hides at the next tick.
TEST_F(RefusedEntry, AMassacreHidesTheGetInButton) {
    DrivableVehicle* car = MakeTestVehicle<DrivableCar>({.position = {3.0f, 0.0f, 0.0f}});
    interactions->NewNearestVehicle(car);
    StepSeconds(0.3f);
    // The set-up starts the button hidden, so without this the final check would also pass for a
    // button that never appeared.
    ASSERT_TRUE(getIn->activeSelf());
    quests->MassacreTaskActive = true;
    StepSeconds(0.3f);
    EXPECT_FALSE(getIn->activeSelf());
}

// The exit test tells the three apart by two facts. By the door: away from the jump-out point and
// no ragdoll. Out as a ragdoll: near the point, then a ragdoll. Off in the air: near the point and
// no ragdoll.
enum class ExitWay { ByTheDoor, JumpsOutAsRagdoll, JumpsOffInTheAir };

struct ExitCase {
    std::string name;
    MakeVehicle make;
    TestVehicleOptions options;
    // Speed along the vehicle's own forward axis, given just before the exit. Zero means that the
    // body is left as it is, not that it is stopped.
    float speed;
    ExitWay way;
};

void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.name;
}

class KindExit : public PlayerInteractionsWorld, public testing::WithParamInterface<ExitCase> {};

// Gets in, waits until the seat has settled, sets the speed and leaves. The flags are checked at
// once, the place after two frames, the ragdoll over the next 1.5 s and the final state 2 s after
// that.
TEST_P(KindExit, LeavesByTheKindsWay) {
    const ExitCase& c = GetParam();
    DrivableVehicle* vehicle = c.make(c.options);
    Step(2);
    GetIn(vehicle);
    ASSERT_TRUE(interactions->inVehicle);
    StepSeconds(5.5f);  // past the car's seat tweak: 1 s after the seat clip's call, then 3 s
    // Set after the long wait, with no frame before the exit, so the exit sees the full speed.
    // Given earlier, it could have fallen below the limit, and 15.0 would no longer test the limit
    // itself.
    if (c.speed > 0.0f) vehicle->MainRigidbody()->SetVelocity(vehicle->transform().forward() * c.speed);
    interactions->GetOutFromVehicle(false);
    // No frame has run yet: the exit must release the vehicle inside the call, even though the
    // movement out of it takes longer.
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_FALSE(interactions->sitInVehicle);
    EXPECT_TRUE(interactions->outFromCar);
    EXPECT_EQ(vehicle->controller.get(), nullptr);
    // A jump starts from the vehicle's jump-out point, which moves on with it.
    Step(2);
    // Read after the two frames and not before. At 15 m/s the car covers 15 * 2 / 60 = 0.5 m in
    // them, which is the whole tolerance of the check below.
    const Vector3 jumpOut = vehicle->VehiclePoints.JumpOutPosition->position();
    // Comparing two booleans checks both directions: a jump must start within 0.5 m of the point,
    // and an exit by the door must be at least that far from it.
    EXPECT_EQ(Vector3::Distance(player->transform().position(), jumpOut) < 0.5f, c.way != ExitWay::ByTheDoor);
    // The car's jump lasts 1.05 s.
    EXPECT_EQ(RagdollWithin(1.5f), c.way == ExitWay::JumpsOutAsRagdoll);
    // RagdollWithin steps through its full time even when it sees a ragdoll early, so about 3.5 s
    // have passed since the exit once this wait ends.
    StepSeconds(2.0f);
    EXPECT_EQ(player->transform().parent(), nullptr);
    // Nothing is claimed about the ragdoll exit at this time, since he may still be lying or
    // already be up. The other two ways must end with him standing and visible.
    if (c.way != ExitWay::JumpsOutAsRagdoll) {
        EXPECT_EQ(player->CurrentRagdoll(), nullptr);
        EXPECT_TRUE(player->rootModel->activeSelf());
    }
}

// The 14.9 and 15.0 rows enclose the car's limit, which counts as a jump itself; without exit
// clips even 15.0 goes by the door. The two copter rows differ only in grounded. Speeds are spelt
// out in the names because GoogleTest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KindExit,
    testing::Values(
        ExitCase{"CarAtFourteenPointNine",
                 Make<DrivableCar>,
                 {.position = {2.5f, 0.0f, 0.0f}},
                 14.9f,
                 ExitWay::ByTheDoor},
        ExitCase{"CarAtFifteen",
                 Make<DrivableCar>,
                 {.position = {2.5f, 0.0f, 0.0f}},
                 15.0f,
                 ExitWay::JumpsOutAsRagdoll},
        ExitCase{"CarWithoutExitClipsAtFifteen",
                 Make<DrivableCar>,
                 {.position = {2.5f, 0.0f, 0.0f}, .carExitAnimation = false},
                 15.0f,
                 ExitWay::ByTheDoor},
        ExitCase{"GroundedCopter",
                 Make<DrivableHelicopter>,
                 {.position = {3.0f, 0.0f, 0.0f}},
                 0.0f,
                 ExitWay::ByTheDoor},
        ExitCase{"AirborneCopter",
                 Make<DrivableHelicopter>,
                 {.position = {3.0f, 0.0f, 0.0f}, .grounded = false},
                 0.0f,
                 ExitWay::JumpsOffInTheAir},
        ExitCase{"Motorbike",
                 Make<DrivableMotorcycle>,
                 {.position = {2.0f, 0.0f, 0.0f}},
                 0.0f,
                 ExitWay::ByTheDoor},
        ExitCase{"Bicycle", Make<DrivableBike>, {.position = {2.0f, 0.0f, 0.0f}}, 0.0f, ExitWay::ByTheDoor},
        ExitCase{"Tank", Make<DrivableTank>, {.position = {4.0f, 0.0f, 0.0f}}, 0.0f, ExitWay::ByTheDoor},
        ExitCase{"Mech", Make<DrivableMech>, {.position = {3.0f, 0.0f, 0.0f}}, 0.0f, ExitWay::ByTheDoor}),
    [](const testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

struct DeathCase {
    std::string name;
    MakeVehicle make;
    TestVehicleOptions options;
    // Only the ragdoll varies between kinds. Leaving the seat, the dead state and the death camera
    // are expected of each of them.
    bool ragdoll;
};

void PrintTo(const DeathCase& c, std::ostream* os) {
    *os << c.name;
}

class KindDeath : public PlayerInteractionsWorld, public testing::WithParamInterface<DeathCase> {};

// He dies half a second after getting in, without the long wait of the exit test. Death must
// therefore empty the seat even while the car may still be adjusting it.
TEST_P(KindDeath, TheBodyLeavesTheVehicle) {
    const DeathCase& c = GetParam();
    DrivableVehicle* vehicle = c.make(c.options);
    Step(2);
    GetIn(vehicle);
    ASSERT_TRUE(interactions->inVehicle);
    interactions->DieInCar();
    // From here to the camera check no frame runs, so DieInCar has to do all of this before it
    // returns.
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_TRUE(player->Dead);
    EXPECT_TRUE(PlayerDieManager::Instance()->dieInCar);
    EXPECT_EQ(vehicle->controller.get(), nullptr);
    // An assertion, because the next line follows the pointer and a null mode would crash the
    // whole test program.
    ASSERT_NE(CameraManager::Instance()->GetCurrentCameraMode(), nullptr);
    EXPECT_EQ(CameraManager::Instance()->GetCurrentCameraMode()->Type(), Modes::Type::Dead);
    // For the tank and the mech this means no ragdoll at any of the roughly 90 frames, not just
    // none at the end.
    EXPECT_EQ(RagdollWithin(1.5f), c.ragdoll);
    EXPECT_EQ(player->transform().parent(), nullptr);
}

// No speed is set in these rows, yet the car still gives a ragdoll, while in the exit table a car
// at 14.9 is left by the door. Death does not wait for the speed that a living driver needs to
// jump.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KindDeath,
    testing::Values(
        DeathCase{"CarJumpsOut", Make<DrivableCar>, {.position = {2.5f, 0.0f, 0.0f}}, true},
        DeathCase{"Motorbike", Make<DrivableMotorcycle>, {.position = {2.0f, 0.0f, 0.0f}}, true},
        DeathCase{"Copter", Make<DrivableHelicopter>, {.position = {3.0f, 0.0f, 0.0f}}, true},
        DeathCase{"Bicycle", Make<DrivableBike>, {.position = {2.0f, 0.0f, 0.0f}}, true},
        DeathCase{"TankLeavesNoRagdoll", Make<DrivableTank>, {.position = {4.0f, 0.0f, 0.0f}}, false},
        DeathCase{"MechLeavesNoRagdoll", Make<DrivableMech>, {.position = {3.0f, 0.0f, 0.0f}}, false}),
    [](const testing::TestParamInfo<DeathCase>& info) { return info.param.name; });

// The car-robot's instant exit ends the slide: the next character is not dragged to the old door.
TEST_F(PlayerInteractionsWorld, TheInstantExitStopsTheSlide) {
    DrivableVehicle* car = MakeTestVehicle<DrivableCar>({.position = {2.5f, 0.0f, 0.0f}});
    Step(2);
    // The driver is bound by hand first, since the instant entry is made for a vehicle that
    // already has its controller.
    car->Drive(player);
    ASSERT_NE(car->controller.get(), nullptr);
    ASSERT_EQ(interactions->InstantEnterVehicle(car, false), car);
    ASSERT_TRUE(interactions->inVehicle);
    // Proves that a slide is under way. No frame runs between the entry and the exit, so the exit
    // meets it unfinished, which is the case under test.
    ASSERT_TRUE(interactions->MovePlayerToVehicle);
    ASSERT_EQ(interactions->InstantExitVehicle(false), car);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_FALSE(interactions->MovePlayerToVehicle);
    // Moves him far from the car, as a switch of character would. A slide that was still alive
    // would pull him back during the next ten frames.
    player->transform().SetPosition({-5.0f, 0.0f, -5.0f});
    Step(10);
    // From (-5, -5) the car's centre is 7.5 m away in x and 5 m in z, about 9 m in all. More than
    // 3 m from the door therefore means that he stayed put.
    EXPECT_GT(Vector3::Distance(player->transform().position(), Door(*car, 0)->position()), 3.0f);
}

}  // namespace
}  // namespace vc
