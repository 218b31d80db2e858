// The player at the wheel of a test seat: the driver status taken from the pool stands for him (its
// hits are his and the vehicle hears of them), it comes back to the pool clean, its death is his
// death in the car, and a jump-out puts him at the jump-out point and, when asked, in a ragdoll that
// gets up. On foot he walks himself to a car's door over the navigation mesh and gets in there, or
// after ten seconds where he is; the stick, a car out of reach or a car moving off change that.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "characters/death/player_die_manager.h"
#include "characters/locomotion/animation_controller.h"
#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "characters/player_manager.h"
#include "content/camera_rig.h"
#include "content/player_builder.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/physics.h"
#include "framework/pool/pool_manager.h"
#include "support/death_screen.h"
#include "support/headless_world.h"
#include "support/vehicle_kinds.h"
#include "support/virtual_controls.h"
#include "vehicles/drivable_car.h"
#include "vehicles/drivable_vehicle.h"
#include "vehicles/test_seat.h"
#include "vehicles/vehicle_specific.h"
#include "world/status/driver_status.h"

namespace vc {
namespace {

// Hears what its driver status takes.
class TestSeat : public SeatVehicle {
public:
    // Keeps each report as its own entry, so comparing the whole list checks the number of reports
    // as well as their amounts. Two reports for one hit of 30 would read {30, 30} and fail.
    void OnDriverStatusDamageEvent(float damage, HitEntity* owner) override {
        (void)owner;
        driverDamage.push_back(damage);
    }
    std::vector<float> driverDamage;
};

// Builds the ground, the managers, the player with his camera, and a seat 5 m in front of the
// origin. The three raw pointers are set in SetUp and used by the test bodies without a null
// check.
class PlayerAtTheWheel : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        interactions = BuildSeatGround(200.0f);
        // The death tests are timed around this 5: 3.5 s after the death the ragdoll must still
        // lie there, and 5.5 s after it the player must be alive at the hospital.
        GiveDeathScreen(*GameObject::Create("PlayerDieManager")->AddComponent<PlayerDieManager>(), 5.0f);
        GameObject::Create(PlayerDieManager::kHospitalPointName)->transform().SetPosition(kHospital);
        GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        player = BuildPlayer({.position = Vector3::zero(), .yaw = 0.0f});
        BuildCameraRig({.target = &player->transform()});
        // ProceedDriverStatus needs this prefab to have a status to hand out. The template carries
        // a DriverStatus and nothing else that the tests rely on.
        GameObject* statusTemplate = GameObject::CreateTemplate("PlayerDriverStatus");
        statusTemplate->AddComponent<DriverStatus>();
        player->DriverStatusPrefab = statusTemplate;

        vehicle = BuildTestSeat<TestSeat>({0.0f, 0.0f, 5.0f});
        vehicle->VehicleSpecificPrefab = GameObject::CreateTemplate("SeatSpecific")->AddComponent<VehicleSpecific>();
        // The status is expected at exactly this local position under the vehicle, so the value
        // has to be in place before the first GetIn.
        vehicle->VehicleSpecificPrefab->PlayerDriverStatusPosition = kStatusPosition;
        Step(30);
    }

    // What the facade's instant entry does for the player.
    DriverStatus* GetIn(float delayedActivateTime = 0.0f) {
        // The order matters: the vehicle is noted, the player gets in, his driver status is
        // fetched and activated (or delayed), and then the interactions manager is told he is
        // inside. The result is null if no status was handed out, which is why the tests assert on
        // it first.
        interactions->LastDrivableVehicle = vehicle;
        player->GetInOutVehicle(true, false, vehicle, false);
        player->ProceedDriverStatus(vehicle, true, delayedActivateTime);
        interactions->inVehicle = true;
        return player->InitiatedDriverStatus.get();
    }
    // No owner, zero vectors and zero force: the amount is what these tests vary, so nothing else
    // in the hit should matter to their checks.
    void Hit(DriverStatus* status, float damage) {
        status->OnHit(DamageType::MeleeHit, nullptr, damage, Vector3::zero(), Vector3::zero(), 0.0f);
    }

    // 50 m from the origin (40 and 30 along the axes), so the 1.5 m check after a respawn can't
    // pass for a player who was simply left beside the car.
    static constexpr Vector3 kHospital{40.0f, 0.0f, -30.0f};
    static constexpr Vector3 kStatusPosition{-0.4f, 0.8f, 0.1f};
    PlayerInteractionsManager* interactions = nullptr;
    Player* player = nullptr;
    TestSeat* vehicle = nullptr;
};

// One ride, a walk and a second ride, followed by numbers. The player starts the first ride at 80;
// a hit of 30 leaves 50 and healing 10 gives 60, on both healths. On foot another 10 takes him to
// 70 while the pooled status keeps 60, and the second ride has to start from his 70.
TEST_F(PlayerAtTheWheel, TheDriverStatusCarriesThePlayersHealthAndComesBackCleanFromThePool) {
    player->Health.Change(-20.0f);
    DriverStatus* status = GetIn();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(vehicle->CurrentDriver.get(), status);
    EXPECT_EQ(status->transform().parent(), &vehicle->transform());
    // The local position is compared, not the world one, because the status hangs under the
    // vehicle and must sit at the same place wherever that stands.
    EXPECT_LT(Vector3::Distance(status->transform().localPosition(), kStatusPosition), 1e-4f);
    EXPECT_FLOAT_EQ(status->Health.Current, 80.0f);

    Hit(status, 30.0f);
    EXPECT_FLOAT_EQ(status->Health.Current, 50.0f);
    EXPECT_FLOAT_EQ(player->Health.Current, 50.0f);
    // The hit passes through three places in one call: the status loses health, the player's
    // health follows and the vehicle gets the report. No step runs between the hit and these
    // checks.
    EXPECT_EQ(vehicle->driverDamage, (std::vector<float>{30.0f}));
    player->AddHealth(10.0f);
    EXPECT_FLOAT_EQ(status->Health.Current, 60.0f);
    EXPECT_FLOAT_EQ(player->Health.Current, 60.0f);

    // Getting out takes the same two calls as getting in, with false. The second one gives the
    // status back: it goes inactive and the player drops both of his references to it. The local
    // pointer is still used below because the pool keeps the object.
    player->GetInOutVehicle(false, false, vehicle, false);
    player->ProceedDriverStatus(vehicle, false, 0.0f);
    EXPECT_FALSE(status->gameObject()->activeSelf());
    EXPECT_EQ(player->InitiatedDriverStatus.get(), nullptr);
    EXPECT_EQ(player->initiatedDriverStatusGO.get(), nullptr);
    // Healing on foot leaves the pooled status alone.
    player->AddHealth(10.0f);
    EXPECT_FLOAT_EQ(status->Health.Current, 60.0f);

    // The same pooled status again: one report per hit, and the player's health follows once.
    DriverStatus* again = GetIn();
    // The same object must come back. With a fresh one, the checks after this would say nothing
    // about subscriptions left over from the first ride.
    ASSERT_EQ(again, status);
    EXPECT_FLOAT_EQ(again->Health.Current, 70.0f);
    Hit(again, 5.0f);
    // A leftover subscription would show here as a second 5 in the list, or below as a player at
    // 60 instead of 65 (70 less 5 twice).
    EXPECT_EQ(vehicle->driverDamage, (std::vector<float>{30.0f, 5.0f}));
    EXPECT_FLOAT_EQ(player->Health.Current, 65.0f);
}

// A delayed status is already the vehicle's driver while its object is still inactive. The two
// waits bracket the delay of 2 s: at 1.8 s it must still sleep, at 2.2 s it must be awake.
TEST_F(PlayerAtTheWheel, ADelayedDriverStatusWakesAfterItsDelay) {
    DriverStatus* status = GetIn(2.0f);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(vehicle->CurrentDriver.get(), status);
    EXPECT_FALSE(status->gameObject()->activeSelf());
    StepSeconds(1.8f);
    EXPECT_FALSE(status->gameObject()->activeSelf());
    StepSeconds(0.4f);
    EXPECT_TRUE(status->gameObject()->activeSelf());
}

// The block before the first wait runs without a step, so the whole death has to happen inside the
// hit: the player dead, the manager told that it was in a car, and both the vehicle and the player
// rid of the status.
TEST_F(PlayerAtTheWheel, TheDriverStatusDyingKillsThePlayerInTheCar) {
    DriverStatus* status = GetIn();
    ASSERT_NE(status, nullptr);
    Hit(status, 150.0f);
    EXPECT_TRUE(player->Dead);
    // 150 is more than he has, and the health must stop at 0 rather than go below it.
    EXPECT_FLOAT_EQ(player->Health.Current, 0.0f);
    EXPECT_TRUE(PlayerDieManager::Instance()->DeadEventTriggered());
    EXPECT_TRUE(PlayerDieManager::Instance()->dieInCar);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(vehicle->CurrentDriver.get(), nullptr);
    EXPECT_EQ(player->InitiatedDriverStatus.get(), nullptr);

    // The body falls out of the car and stays down until the hospital.
    StepSeconds(0.5f);
    EXPECT_EQ(player->transform().parent(), nullptr);
    ASSERT_NE(player->CurrentRagdoll(), nullptr);
    // 3.5 s after the death, still short of the 5 given to the death screen, so the ragdoll must
    // not have got up by itself.
    StepSeconds(3.0f);
    EXPECT_NE(player->CurrentRagdoll(), nullptr);
    // Now 5.5 s have passed. He is alive with full health, and his position shows that he was
    // moved to the hospital point and not revived where he fell.
    StepSeconds(2.0f);
    EXPECT_FALSE(player->Dead);
    EXPECT_FLOAT_EQ(player->Health.Current, player->Health.Max);
    EXPECT_LT(Vector3::Distance(player->transform().position(), kHospital), 1.5f);
}

// A death of the player's own (the health gone while he sits in the car, such as drowning with it)
// goes the same way as his driver status dying: out of the car, down until the hospital.
TEST_F(PlayerAtTheWheel, ThePlayersOwnDeathAtTheWheelTakesHimOutOfTheCar) {
    ASSERT_NE(GetIn(), nullptr);
    // The hit goes to the player and not to his driver status, so the news of the death has to
    // travel the other way: from him to the vehicle, which must lose its driver in the same call.
    player->OnHit(DamageType::Instant, nullptr, 500.0f, Vector3::zero(), Vector3::zero(), 0.0f);
    EXPECT_TRUE(player->Dead);
    EXPECT_TRUE(PlayerDieManager::Instance()->DeadEventTriggered());
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(vehicle->CurrentDriver.get(), nullptr);
    StepSeconds(0.5f);
    EXPECT_EQ(player->transform().parent(), nullptr);
    // Together with the half second above this makes 5.5 s, past the 5 of the death screen.
    StepSeconds(5.0f);
    EXPECT_FALSE(player->Dead);
    EXPECT_LT(Vector3::Distance(player->transform().position(), kHospital), 1.5f);
}

// The flag is both the input to JumpOutFromVehicle and the expected result: a ragdoll exists after
// the jump exactly when it was asked for.
struct JumpOutCase {
    std::string name;
    bool isReplaceOnRagdoll;
};

// GoogleTest finds this by its name and the argument's namespace, and prints the case's name in a
// failure instead of the bytes of the struct. The other PrintTo functions here do the same for
// their cases.
void PrintTo(const JumpOutCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerJumpsOut : public PlayerAtTheWheel, public testing::WithParamInterface<JumpOutCase> {};

// Three moments of one jump: just after the call, just after the 1.05 s handed to it, and 8 s
// later, when both cases must end the same way, with the player on his feet and under control.
TEST_P(PlayerJumpsOut, AtTheJumpOutPointThenOnHisFeet) {
    GetIn();
    // Read before the jump, so the later checks compare with where the point was when he left,
    // even if the vehicle is pushed afterwards.
    const Vector3 jumpOutPoint = vehicle->VehiclePoints.JumpOutPosition->position();
    player->JumpOutFromVehicle(true, 1.05f, GetParam().isReplaceOnRagdoll, true, false, false, vehicle);
    EXPECT_EQ(vehicle->CurrentDriver.get(), nullptr);
    Step(2);
    EXPECT_LT(Vector3::Distance(player->transform().position(), jumpOutPoint), 0.05f);
    // Two steps in he is already at the point but still without control, as the 1.05 s have not
    // run out.
    EXPECT_FALSE(player->enabled());

    // Takes the test past the 1.05 s. From here he is detached from the car and his body is moved
    // by physics again, whether or not a ragdoll replaced him.
    StepSeconds(1.1f);
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_FALSE(player->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(player->CurrentRagdoll() != nullptr, GetParam().isReplaceOnRagdoll);

    StepSeconds(8.0f);
    EXPECT_EQ(player->CurrentRagdoll(), nullptr);
    EXPECT_TRUE(player->gameObject()->activeSelf());
    EXPECT_TRUE(player->enabled());
    // The limit is 2 m here against 0.05 m above, because by now he may have rolled or slid away
    // from the point.
    EXPECT_LT(Vector3::Distance(player->transform().position(), jumpOutPoint), 2.0f);
}

// The last argument turns each case's name into the end of the test's name, so names within a
// suite must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Ragdoll, PlayerJumpsOut,
                         testing::Values(JumpOutCase{"OnHisFeet", false}, JumpOutCase{"InARagdoll", true}),
                         [](const testing::TestParamInfo<JumpOutCase>& info) { return info.param.name; });

// Keeps a car rolling on the spot: its body's speed says it moves, its place stays.
class RollingOnTheSpot : public GameBehaviour {
public:
    RollingOnTheSpot() { executionOrder = -100; }
    Vector3 at;
    float speed = 0.0f;

protected:
    // The place is put back at each fixed step, so the velocity written next can't add up to a
    // distance. A negative speed rolls the car backwards, and without a body just the place is
    // held. Set the place before the first step, or the car is moved to whatever it holds.
    void FixedUpdate() override {
        transform().SetPosition(at);
        if (Rigidbody* body = GetComponent<Rigidbody>()) body->SetVelocity(transform().forward() * speed);
    }
};

// A 60 x 60 m floor under "City" with the navigation mesh over it, a wall between the hero and a
// parked car (the walk goes round it), the hero with his navigation agent.
class WalkToTheCar : public HeadlessWorld, protected VirtualControls {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterPhysicsLayers();
        GameObject* city = GameObject::Create("City");
        // The box is 1 m thick with its centre at -0.5, which puts the floor's surface at height
        // 0, where the player and the car stand.
        Box(city, {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f}, Layers::Terrain);
        // The wall stands at x = -5 and reaches from z = -3 to z = 3, across the straight line
        // from the player at x = -9 to the car at x = 0.
        Box(city, {-5.0f, 1.0f, 0.0f}, {0.4f, 2.0f, 6.0f}, Layers::Default);
        auto* surface = GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
        surface->buildOnStart = false;
        // The mesh is built here, in a blocking call, once both boxes exist and before the player
        // gets his agent. The car is made later and so is not in the mesh; StartWalk adds it as an
        // obstacle.
        ASSERT_TRUE(surface->BuildBlocking(NavMeshSurface::CollectSoup(city->transform(), Layers::Terrain)));
        interactions = GameObject::Create("PlayerInteractionsManager")->AddComponent<PlayerInteractionsManager>();
        GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        GameObject::Create("PlayerDieManager")->AddComponent<PlayerDieManager>();
        GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        player = BuildPlayer({.position = {-9.0f, 0.0f, 0.0f}, .yaw = 90.0f});
        player->gameObject()->AddComponent<NavMeshAgent>();
        BuildCameraRig({.target = &player->transform()});
        car = MakeTestVehicle<DrivableCar>({.position = {0.0f, 0.0f, 0.0f}});
        Step(30);
    }
    // Lets go of a stick that a test has pushed, so it can't steer the player of the next test.
    void TearDown() override {
        VirtualControls::Clear();
        HeadlessWorld::TearDown();
    }
    // The size goes to the collider and the transform keeps its scale. The position is a world
    // one, whatever the parent.
    static void Box(GameObject* parent, Vector3 position, Vector3 size, int layer) {
        GameObject* g = GameObject::Create("Box", parent);
        g->set_layer(layer);
        g->transform().SetPosition(position);
        g->AddComponent<BoxCollider>()->SetSize(size);
    }
    // What the get-in button starts: the walk to door 0, the car carving its way out of the mesh.
    void StartWalk(Transform* door = nullptr) {
        // The walk is driven by the MoveToCar flag, with CarToMove as its goal, so the goal is set
        // before the flag. Nothing moves inside this call; the walk runs in the steps that follow.
        interactions->LastDrivableVehicle = car;
        player->CarToMove = door != nullptr ? door : car->VehiclePoints.EnterFromPositions[0].get();
        player->MoveToCar = true;
        interactions->AddObstacle(car);
    }
    bool Walking() const { return player->MoveToCar; }
    // A player who has not found an agent counts as having it off.
    bool AgentOn() const { return player->agent.get() != nullptr && player->agent->enabled(); }
    float ToDoor() const {
        return Vector3::Distance(player->transform().position(), car->VehiclePoints.EnterFromPositions[0]->position());
    }
    // A door nobody can stand at: high above the car.
    Transform* DoorInTheAir() {
        GameObject* high = GameObject::Create("HighDoor", car->gameObject());
        // The door hangs 6 m up as a child of the car. The walk can't arrive there, which leaves
        // the timer as the way for it to end.
        high->transform().SetLocalPosition({-1.5f, 6.0f, 0.0f});
        return &high->transform();
    }

    PlayerInteractionsManager* interactions = nullptr;
    Player* player = nullptr;
    DrivableCar* car = nullptr;
};

// The agent is added after the player has been built, so he has to find it during the steps of
// SetUp. It must stay disabled on foot and come on with a path once a walk starts.
TEST_F(WalkToTheCar, TheAgentIsFoundAndRestsOnFoot) {
    ASSERT_NE(player->agent.get(), nullptr);
    EXPECT_FALSE(AgentOn());
    StartWalk();
    Step(2);
    EXPECT_TRUE(AgentOn());
    EXPECT_TRUE(player->agent->hasPath());
}

TEST_F(WalkToTheCar, HeWalksRoundTheWallToTheDoorAndGetsIn) {
    StartWalk();
    float nearestX = 0.0f, farthestZ = 0.0f;
    // Ends with the walk, or after 480 steps if it never ends; the check after the loop then fails
    // instead of the test hanging.
    for (int i = 0; i < 60 * 8 && Walking(); ++i) {
        Step(1);
        const Vector3 at = player->transform().position();
        // Measured within 1 m of the wall's x of -5. The wall ends at 3 m to either side, so a way
        // round gives about 3 or more, while a straight line through it would give a value near 0.
        if (at.x < -4.0f && at.x > -6.0f) farthestZ = std::max(farthestZ, std::fabs(at.z));
        nearestX = std::max(nearestX, at.x);
    }
    EXPECT_FALSE(Walking());
    EXPECT_FALSE(AgentOn());
    EXPECT_TRUE(interactions->inVehicle);
    EXPECT_EQ(interactions->LastDrivableVehicle.get(), car);
    EXPECT_GT(farthestZ, 2.9f) << "round the wall's end, not through it";
    // The timer is still below its limit, so he got in by reaching the door and not because his
    // time ran out.
    EXPECT_LT(player->MoveToCarTimer, Player::MoveToCarTimeout);
}

// The first three fields set the scene and the last two are what is expected. The obstacle flag
// differs between the cases: taking over with the stick clears the list of carved vehicles, while
// a car out of reach leaves it filled.
struct WalkEnd {
    const char* name;
    bool stick;                // the stick is moved after a second
    Vector3 carAt;             // where the car stands
    bool bound;                // he ends in the car
    bool obstaclesRemoved;
};

void PrintTo(const WalkEnd& c, std::ostream* os) {
    *os << c.name;
}

class WalkGivenUp : public WalkToTheCar, public testing::WithParamInterface<WalkEnd> {};

TEST_P(WalkGivenUp, EndsTheWalkOnFoot) {
    const WalkEnd& c = GetParam();
    // Moved before the walk starts, as the distance counts from there. With the car at x = 8 and
    // the player at x = -9 they are 17 m apart, against 9 m with the car at 0.
    car->transform().SetPosition(c.carAt);
    Step(2);
    StartWalk();
    StepSeconds(1.0f);
    // The stick is pushed a second into the walk, so this case interrupts a walk that has already
    // begun. The three steps after it give the player time to notice.
    if (c.stick) SetAxis("Horizontal", 1.0f);
    Step(3);
    EXPECT_FALSE(Walking());
    EXPECT_FALSE(AgentOn());
    EXPECT_EQ(interactions->inVehicle, c.bound);
    EXPECT_EQ(interactions->vehiclesWithObstacles.empty(), c.obstaclesRemoved);
}

INSTANTIATE_TEST_SUITE_P(
    Approach, WalkGivenUp,
    testing::Values(WalkEnd{"TheStickTakesOverAndTheCarvingGoes", true, {0.0f, 0.0f, 0.0f}, false, true},
                    WalkEnd{"BeyondFifteenMetresHeStops", false, {8.0f, 0.0f, 0.0f}, false, false}),
    [](const testing::TestParamInfo<WalkEnd>& info) { return std::string(info.param.name); });

TEST_F(WalkToTheCar, AfterTenSecondsOfWalkingHeGetsInWhereHeIs) {
    StartWalk(DoorInTheAir());
    StepSeconds(9.8f);
    EXPECT_TRUE(Walking());
    EXPECT_FALSE(interactions->inVehicle);
    StepSeconds(0.4f);
    EXPECT_FALSE(Walking());
    EXPECT_FALSE(AgentOn());
    EXPECT_TRUE(interactions->inVehicle);
}

// After 12 s with the car rolling he would long be seated if the time had counted, but the timer
// is still close to 0. Once the car stops the full ten seconds run again: still walking at 9.8 s,
// seated at 10.2 s.
TEST_F(WalkToTheCar, ACarMovingOffStartsTheTenSecondsOver) {
    auto* rolling = car->gameObject()->AddComponent<RollingOnTheSpot>();
    // Must be set before the next step, as the component moves the car there from its first fixed
    // step on.
    rolling->at = car->transform().position();
    // Backing away at 10.8 km/h counts as moving, as driving off does.
    rolling->speed = -3.0f;
    StartWalk(DoorInTheAir());
    StepSeconds(12.0f);
    EXPECT_TRUE(Walking());
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_LT(player->MoveToCarTimer, 0.1f);
    rolling->speed = 0.0f;
    StepSeconds(9.8f);
    EXPECT_TRUE(Walking());
    StepSeconds(0.4f);
    EXPECT_TRUE(interactions->inVehicle);
}

enum class Way { In, Out };

// The cases are filled in by position, so a new field in the middle would shift the values of the
// whole table below. The last field is the expected result; the ones before it set up the case.
struct SeatCase {
    const char* name;
    Way way;
    TestVehicleOptions car;
    float walked = 0.0f;     // seconds the walk to the door took
    bool crash = false;
    bool blockedDoor = false;
    bool animated;           // the door clip plays (else at once)
};

void PrintTo(const SeatCase& c, std::ostream* os) {
    *os << c.name;
}

// What the facade's binding does around the player's own get-in and get-out.
class SeatChange : public WalkToTheCar, public testing::WithParamInterface<SeatCase> {
protected:
    void SetUp() override {
        WalkToTheCar::SetUp();
        const SeatCase& c = GetParam();
        // The base class has already made a default car. It is replaced by one built with the
        // case's options, and the pointer has to follow before anything else uses it.
        GameObject::Destroy(car->gameObject());
        car = MakeTestVehicle<DrivableCar>(c.car);
        if (c.blockedDoor) {
            // Covers x from -1.6 to -1.2 and 1.5 m to both sides along z, beside a car at the
            // origin. Its layer must be in the player's mask, given below as a bit, for the door
            // to count as blocked.
            Box(GameObject::Create("Blocked"), {-1.4f, 1.0f, 0.0f}, {0.4f, 2.0f, 3.0f}, Layers::Default);
            player->BlockedLayerMask = 1 << Layers::Default;
        }
        // Records the direction of each change in order, so a missing or doubled event shows up in
        // the list.
        player->PlayerGetInOutVehicleEvent.Add([this](bool in) { events.push_back(in); });
        Step(2);
    }
    void GetIn() {
        // The parent is set before the player's own get-in, which must leave it alone: the test
        // checks that he still hangs under the car afterwards.
        player->transform().SetParent(&car->transform());
        player->GetInOutVehicle(true, false, car, false);
    }
    std::vector<bool> events;
};

TEST_P(SeatChange, ByTheDoorClipOrAtOnce) {
    const SeatCase& c = GetParam();
    const Vector3 door0 = car->VehiclePoints.EnterFromPositions[0]->position();
    if (c.way == Way::In) {
        // Decides between clip and instant entry: with 0 the clip may play, with 10 he has used up
        // the walking time and is seated at once.
        player->MoveToCarTimer = c.walked;
        const Vector3 stood = player->transform().position();
        GetIn();
        EXPECT_EQ(car->AnimateGetInOut, c.animated);
        EXPECT_FALSE(player->enabled());
        EXPECT_EQ(player->transform().parent(), &car->transform()) << "the binding's seat stays";
        // With the clip he must not be moved by the call, as the animation starts from where he
        // stood. The state is read one step later, and which of the two clips plays depends on the
        // side of the car he stood on.
        if (c.animated) {
            EXPECT_LT(Vector3::Distance(player->transform().position(), stood), 1e-3f);
            Step(1);
            EXPECT_TRUE(player->animationController()->MainAnimator->GetCurrentAnimatorStateInfo(0).IsName(
                car->PointOnTheLeft(stood) ? "GetInCarLeft" : "GetInCarRight"));
        } else {
            // Without the clip he is put at door 0 and the timer goes back to 0, so the next entry
            // doesn't inherit the ten seconds.
            EXPECT_LT(Vector3::Distance(player->transform().position(), door0), 1e-3f);
            EXPECT_FLOAT_EQ(player->MoveToCarTimer, 0.0f);
        }
        EXPECT_EQ(events, (std::vector<bool>{true}));
        return;
    }
    // Skips the enter clip, so that the way out doesn't begin in the middle of it.
    player->MoveToCarTimer = Player::MoveToCarTimeout;  // seated at once
    GetIn();
    StepSeconds(0.5f);
    // Read before he leaves, since getting out moves him and the expected exit point depends on
    // the side he sat on.
    const bool left = car->PointOnTheLeft(player->transform().position());
    player->GetInOutVehicle(false, false, car, c.crash);
    EXPECT_EQ(car->AnimateGetInOut, c.animated);
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    if (c.animated) {
        // Out at the side's exit point, held by the clip for a moment.
        EXPECT_LT(Vector3::Distance(player->transform().position(), car->GetExitPosition(left)), 1e-3f);
        // While the clip runs he still belongs to the car and has no control. The wait of 1.5 s
        // lets it finish, so the checks at the end hold for both branches.
        EXPECT_EQ(player->transform().parent(), &car->transform());
        EXPECT_FALSE(player->enabled());
        StepSeconds(1.5f);
    } else {
        Vector3 offset;
        // The expected place comes from the car's own door check, called with the player's mask.
        // It fills in an offset, which is added to the car's position.
        car->IsDoorBlockedOffset(player->BlockedLayerMask, &player->transform(), offset, false);
        EXPECT_LT(Vector3::Distance(player->transform().position(), car->transform().position() + offset), 1e-3f);
        if (c.blockedDoor) {
            // The obstacle stands on the side of negative x, so he must come out on the side of
            // positive x.
            EXPECT_GT(player->transform().position().x, car->transform().position().x);
        }
    }
    // Both ways out end alike: detached from the car, under control, and with the animator done
    // with getting in or out.
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_TRUE(player->enabled());
    EXPECT_FALSE(player->animationController()->IsGettingInOrOut());
}

// For each direction one case plays the clip and the others each take away one condition for it:
// the time left, the clip itself, a calm exit or a free door.
INSTANTIATE_TEST_SUITE_P(
    Vehicle, SeatChange,
    testing::Values(SeatCase{"InByTheClip", Way::In, {}, 0.0f, false, false, true},
                    SeatCase{"InAtOnceAfterTenSecondsOfWalking", Way::In, {}, 10.0f, false, false, false},
                    SeatCase{"InAtOnceWithoutAnEnterClip", Way::In, {.carEnterAnimation = false}, 0.0f, false,
                             false, false},
                    SeatCase{"OutByTheClip", Way::Out, {}, 0.0f, false, false, true},
                    SeatCase{"OutAtOnceFromACrash", Way::Out, {}, 0.0f, true, false, false},
                    SeatCase{"OutAtOnceWithoutAnExitClip", Way::Out, {.carExitAnimation = false}, 0.0f, false,
                             false, false},
                    SeatCase{"OutAtOnceOnTheOtherSideOfABlockedDoor", Way::Out, {}, 0.0f, false, true, false}),
    [](const testing::TestParamInfo<SeatCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vc
