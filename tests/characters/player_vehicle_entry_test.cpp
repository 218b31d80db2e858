// The player takes a vehicle with "Action": the get-in button shows for a vehicle in reach, the press
// seats him at the wheel, a second press below walking-out speed sets him down beside the door, the
// button waits after an exit, and a death at the wheel takes him out at any speed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "camera/camera_manager.h"
#include "camera/modes/camera_mode.h"
#include "characters/death/player_die_manager.h"
#include "characters/locomotion/animation_controller.h"
#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "content/camera_rig.h"
#include "content/physics_layers.h"
#include "content/player_builder.h"
#include "engine/input/virtual_input.h"
#include "engine/physics/physics.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "framework/in_game_log_manager.h"
#include "framework/pool/pool_manager.h"
#include "support/headless_world.h"
#include "vehicles/drivable_vehicle.h"
#include "vehicles/test_seat.h"
#include "vehicles/vehicle_controller.h"
#include "vehicles/vehicle_specific.h"
#include "world/status/driver_status.h"

namespace vc {
namespace {

// Gives the tests a player on foot, the facade that handles getting in and out, and both HUD
// buttons. The vehicle is left to each test, which must set the vehicle field before it calls
// Enter or SetSpeed.
class PlayerTakesAVehicle : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        interactions = BuildSeatGround(200.0f);
        GameObject::Create("PlayerDieManager")->AddComponent<PlayerDieManager>();
        GameObject::Create(PlayerDieManager::kHospitalPointName)->transform().SetPosition({40.0f, 0.0f, -30.0f});
        GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        player = BuildPlayer({.position = Vector3::zero(), .yaw = 0.0f});
        BuildCameraRig({.target = &player->transform()});
        // Only a template: the player's own status, InitiatedDriverStatus, is there while he sits
        // in the vehicle and gone after the exit.
        GameObject* statusTemplate = GameObject::CreateTemplate("PlayerDriverStatus");
        statusTemplate->AddComponent<DriverStatus>();
        player->DriverStatusPrefab = statusTemplate;
        // Starts switched on, so a test that finds it hidden shows that the facade turned it off.
        // The get-out button starts off for the opposite reason.
        getInButton = GameObject::Create("GetInButton");
        interactions->GetInVehicleButton = getInButton;
        getOutButton = GameObject::Create("GetOutButton");
        getOutButton->SetActive(false);
        interactions->GetOutVehicleButton = getOutButton;
    }
    void TearDown() override {
        // Lets go before the world is torn down, so no press carries over into the next test.
        engine::VirtualInput::ReleaseButton("Action");
        HeadlessWorld::TearDown();
    }

    // A 2 x 1.5 x 4 m box on "BigDynamic", floating (no gravity) so a speed given stays, with a
    // controller template to bind.
    template <class V = SeatVehicle>
    SeatVehicle* PlaceVehicle(Vector3 position) {
        // V picks the seat class, yet the result is the base pointer, so a test can choose between
        // seat types in one expression.
        SeatVehicle* v = BuildTestSeat<V>(position);
        GameObject* root = v->gameObject();
        root->set_layer(Layers::BigDynamic);
        auto* body = root->AddComponent<Rigidbody>();
        body->SetMass(1000.0f);
        body->SetUseGravity(false);
        auto* box = root->AddComponent<BoxCollider>();
        box->SetSize({2.0f, 1.5f, 4.0f});
        // Half the height of 1.5, which puts the underside of the box level with the vehicle's
        // origin and so on the ground at y = 0.
        box->SetCenter({0.0f, 0.75f, 0.0f});
        auto* specific = GameObject::CreateTemplate("UniversalSpecific")->AddComponent<VehicleSpecific>();
        // The log test expects this model's name as the text "Universal".
        specific->Name = VehicleList::Universal;
        // The rider skeleton the seat binds to.
        GameObject* rider = GameObject::Create("PlayerSkeleton", specific->gameObject());
        GameObject::Create("metarig", rider);
        GameObject::Create("mixamorig:Hips", rider);
        specific->PlayerOnlySkeleton = &rider->transform();
        v->VehicleSpecificPrefab = specific;
        GameObject* controllerTemplate = GameObject::CreateTemplate("Controller");
        controllerTemplate->AddComponent<VehicleController>();
        v->VehicleControllerPrefab = controllerTemplate;
        return v;
    }

    // Holds the button for one step and leaves it up for another. Without the step with the button
    // up, two calls in a row would look like one long press and the second would do nothing.
    void PressAction() {
        engine::VirtualInput::PressButton("Action");
        Step(1);
        engine::VirtualInput::ReleaseButton("Action");
        Step(1);
    }
    void Enter() {
        // The facade needs a few steps to notice the vehicle and show its button, and the press
        // counts only for a vehicle on offer.
        Step(10);
        ASSERT_TRUE(getInButton->activeSelf());
        PressAction();
        ASSERT_TRUE(interactions->inVehicle);
        // Onto the door point before he can get out again.
        StepSeconds(0.5f);
        ASSERT_FALSE(interactions->MovePlayerToVehicle);
    }
    // Needs a vehicle that is already placed. Nothing slows the box while it floats, so the speed
    // still holds when the next press is judged.
    void SetSpeed(float metresPerSecond) {
        vehicle->MainRigidbody()->SetVelocity(vehicle->transform().forward() * metresPerSecond);
    }

    PlayerInteractionsManager* interactions = nullptr;
    Player* player = nullptr;
    GameObject* getInButton = nullptr;
    GameObject* getOutButton = nullptr;
    SeatVehicle* vehicle = nullptr;
};

struct ReachCase {
    std::string name;
    float distance;
    float speed;
    bool active;
    // Also the expected result of the press: he gets in exactly when the button was shown.
    bool shown;
};

void PrintTo(const ReachCase& c, std::ostream* os) {
    *os << c.name;
}

class GetInButtonReach : public PlayerTakesAVehicle, public testing::WithParamInterface<ReachCase> {};

TEST_P(GetInButtonReach, ShowsOnlyForAVehicleInReachThatCanBeEntered) {
    const ReachCase& c = GetParam();
    vehicle = PlaceVehicle({c.distance, 0.0f, 0.0f});
    // Switched off before the first step, so the facade does not get to see the vehicle in its
    // active state.
    vehicle->gameObject()->SetActive(c.active);
    Step(2);
    // At 21 m/s the vehicle covers 3.5 m in the ten steps that follow. From 3 m to the side that
    // is about 4.6 m away, still within reach, so it is the speed that hides the button.
    if (c.active) SetSpeed(c.speed);
    Step(10);
    EXPECT_EQ(getInButton->activeSelf(), c.shown);
    if (c.shown) {
        EXPECT_EQ(interactions->LastDrivableVehicle.get(), vehicle);
    }
    // Action does what the button offers, nothing else.
    PressAction();
    EXPECT_EQ(interactions->inVehicle, c.shown);
}

// 5.8 and 6.2 m close in on the limit of reach from both sides.
INSTANTIATE_TEST_SUITE_P(Reach, GetInButtonReach,
                         testing::Values(ReachCase{"AtThreeMetres", 3.0f, 0.0f, true, true},
                                         ReachCase{"JustInside", 5.8f, 0.0f, true, true},
                                         ReachCase{"JustOutside", 6.2f, 0.0f, true, false},
                                         ReachCase{"FarAway", 15.0f, 0.0f, true, false},
                                         ReachCase{"TooFastToEnter", 3.0f, 21.0f, true, false},
                                         ReachCase{"SwitchedOff", 3.0f, 0.0f, false, false}),
                         [](const testing::TestParamInfo<ReachCase>& info) { return info.param.name; });

TEST_F(PlayerTakesAVehicle, TheButtonGoesWhenTheVehicleLeavesReach) {
    vehicle = PlaceVehicle({3.0f, 0.0f, 0.0f});
    Step(10);
    ASSERT_TRUE(getInButton->activeSelf());
    // From 3 m to 9 m, well past the limit that lies between 5.8 and 6.2 m, so the offer has to be
    // withdrawn.
    vehicle->transform().SetPosition({9.0f, 0.0f, 0.0f});
    Step(10);
    EXPECT_FALSE(getInButton->activeSelf());
    PressAction();
    EXPECT_FALSE(interactions->inVehicle);
}

TEST_F(PlayerTakesAVehicle, ActionSeatsHimAtTheWheelAndAgainSetsHimDownAtTheDoor) {
    vehicle = PlaceVehicle({3.0f, 0.0f, 0.0f});
    Enter();
    EXPECT_TRUE(interactions->sitInVehicle);
    EXPECT_TRUE(interactions->IsDrivingAVehicle());
    EXPECT_EQ(interactions->LastDrivableVehicle.get(), vehicle);
    EXPECT_EQ(player->transform().parent(), &vehicle->transform());
    EXPECT_FALSE(player->enabled());
    EXPECT_FALSE(player->rootModel->activeSelf());
    EXPECT_FALSE(vehicle->AnimateGetInOut);
    EXPECT_NE(player->InitiatedDriverStatus.get(), nullptr);
    EXPECT_EQ(vehicle->CurrentDriver.get(), player->InitiatedDriverStatus.get());
    EXPECT_FALSE(getInButton->activeSelf());
    EXPECT_EQ(CameraManager::Instance()->CameraTarget.get(), &vehicle->transform());
    // The get-out button waits for the get-in to be over.
    EXPECT_FALSE(getOutButton->activeSelf());
    // Enter has already used half a second, so this full wait ends safely after the button is due.
    StepSeconds(PlayerInteractionsManager::waitingTimeForVehicleButtons);
    EXPECT_TRUE(getOutButton->activeSelf());
    EXPECT_FALSE(getInButton->activeSelf());

    PressAction();
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_FALSE(interactions->sitInVehicle);
    EXPECT_FALSE(interactions->IsDrivingAVehicle());
    EXPECT_FALSE(getOutButton->activeSelf());
    EXPECT_EQ(vehicle->controller.get(), nullptr);
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_TRUE(player->enabled());
    EXPECT_TRUE(player->rootModel->activeSelf());
    EXPECT_TRUE(player->collider->enabled());
    EXPECT_EQ(player->InitiatedDriverStatus.get(), nullptr);
    EXPECT_EQ(vehicle->CurrentDriver.get(), nullptr);
    EXPECT_EQ(CameraManager::Instance()->CameraTarget.get(), &player->transform());
    // Beside the car, not inside it.
    const Vector3 offset = player->transform().position() - vehicle->transform().position();
    // Height is left out of the distance. The box is 2 m wide, so more than 1 m from its middle is
    // past its side, and 3.5 m keeps him near the door.
    EXPECT_GT(std::hypot(offset.x, offset.z), 1.0f);
    EXPECT_LT(std::hypot(offset.x, offset.z), 3.5f);
    // Still the last vehicle, for the trace and the camera.
    EXPECT_EQ(interactions->LastDrivableVehicle.get(), vehicle);
}

// The HUD's log names the model the player sits in.
TEST_F(PlayerTakesAVehicle, GettingInLogsTheModelName) {
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    GameObject* panel = UiFactory::CreateStretched("InGameLogPanel", canvas->gameObject())->gameObject();
    Text* sample = UiFactory::CreateText("TextSample", panel, "", {0.5f, 0.7f}, {}, {800, 50});
    sample->gameObject()->SetActive(false);
    GameObject* host = GameObject::Create("InGameLogManager");
    // The host stays off until the sample, the panel and the start position are all set, so the
    // log does not run with fields missing.
    host->SetActive(false);
    auto* log = host->AddComponent<InGameLogManager>();
    log->TextSample = sample;
    log->InGameLogPanel = panel;
    log->StartTextPosition = UiFactory::CreateRect("StartTextPosition", panel, {0.5f, 0.7f}, {}, {10, 10});
    host->SetActive(true);
    vehicle = PlaceVehicle({3.0f, 0.0f, 0.0f});
    Enter();
    StepSeconds(0.6f);
    ASSERT_EQ(log->shown().size(), 1u);
    EXPECT_EQ(log->shown().front()->text(), "Universal");
}

TEST_F(PlayerTakesAVehicle, AfterAnExitTheButtonWaitsFiveSeconds) {
    vehicle = PlaceVehicle({3.0f, 0.0f, 0.0f});
    Enter();
    PressAction();
    ASSERT_FALSE(interactions->inVehicle);
    StepSeconds(4.5f);
    EXPECT_FALSE(getInButton->activeSelf());
    // Refused during the wait, and not saved up either: had it taken effect later, he would be in
    // the vehicle and the button would be hidden at the next check.
    PressAction();
    EXPECT_FALSE(interactions->inVehicle);
    // With the 4.5 s before it this makes 5.2 s since the exit, just past the wait of five.
    StepSeconds(0.7f);
    EXPECT_TRUE(getInButton->activeSelf());
    PressAction();
    EXPECT_TRUE(interactions->inVehicle);
}

struct LandingCase {
    std::string name;
    float height;
    bool entered;
};

void PrintTo(const LandingCase& c, std::ostream* os) {
    *os << c.name;
}

class PressWhileLanding : public PlayerTakesAVehicle, public testing::WithParamInterface<LandingCase> {};

// Pressed in the air, "Action" gets him in once he stands, if he lands within a second.
TEST_P(PressWhileLanding, CountsOnceHeStandsSoonAfter) {
    vehicle = PlaceVehicle({3.0f, 0.0f, 0.0f});
    Step(10);
    ASSERT_TRUE(getInButton->activeSelf());
    player->transform().SetPosition({0.0f, GetParam().height, 0.0f});
    // A few steps for the controller to notice that the ground is gone; the press must come while
    // it still reports him in the air.
    Step(3);
    ASSERT_FALSE(player->animationController()->AnimOnGround);
    PressAction();
    EXPECT_FALSE(interactions->inVehicle);
    // Covers both drops. From 1.5 m he lands after about 0.55 s, inside the second that the press
    // stays good; from 9 m it takes about 1.35 s, and the press has run out.
    StepSeconds(2.0f);
    EXPECT_EQ(interactions->inVehicle, GetParam().entered);
}

INSTANTIATE_TEST_SUITE_P(Heights, PressWhileLanding,
                         testing::Values(LandingCase{"AStepDown", 1.5f, true},
                                         LandingCase{"ALongFall", 9.0f, false}),
                         [](const testing::TestParamInfo<LandingCase>& info) { return info.param.name; });

// A seat that plays the car's exit clips: fast enough, he jumps out.
class AnimatedSeat : public SeatVehicle {
public:
    bool HasExitAnimation() const override { return true; }
};

enum class ExitWay { ByTheDoor, JumpsOut };

struct ExitSpeedCase {
    std::string name;
    float speed;
    bool exitAnimation;
    ExitWay way;
};

void PrintTo(const ExitSpeedCase& c, std::ostream* os) {
    *os << c.name;
}

class ExitSpeed : public PlayerTakesAVehicle, public testing::WithParamInterface<ExitSpeedCase> {};

// Below 15 m/s he steps out by the door; from 15 m/s a car with exit clips throws him out as a ragdoll
// that gets up; one without them always lets him out by the door.
TEST_P(ExitSpeed, ActionLeavesByTheDoorOrJumpsOutFromFifteenMetresPerSecond) {
    const ExitSpeedCase& c = GetParam();
    vehicle = c.exitAnimation ? PlaceVehicle<AnimatedSeat>({3.0f, 0.0f, 0.0f}) : PlaceVehicle({3.0f, 0.0f, 0.0f});
    Enter();
    // Set after he is in, because a vehicle that moves too fast cannot be entered, and right
    // before the press, so the exit is judged at this speed.
    SetSpeed(c.speed);
    PressAction();
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(vehicle->controller.get(), nullptr);
    // An exit clip keeps him at the door until most of it has played.
    EXPECT_EQ(player->transform().parent() == nullptr, c.way == ExitWay::ByTheDoor && !c.exitAnimation);
    // Long enough for the exit clip to let go of him, short enough that a ragdoll from a jump has
    // not got up yet.
    StepSeconds(1.3f);
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_EQ(player->CurrentRagdoll() != nullptr, c.way == ExitWay::JumpsOut);
}

// 14.9 and 15.0 pin the limit, which belongs to the jump. The last case shows that speed alone is
// not enough: without exit clips he leaves by the door even at 40 m/s.
INSTANTIATE_TEST_SUITE_P(
    Speeds, ExitSpeed,
    testing::Values(ExitSpeedCase{"Standing", 0.0f, true, ExitWay::ByTheDoor},
                    ExitSpeedCase{"JustBelowFifteen", 14.9f, true, ExitWay::ByTheDoor},
                    ExitSpeedCase{"AtFifteen", 15.0f, true, ExitWay::JumpsOut},
                    ExitSpeedCase{"Racing", 40.0f, true, ExitWay::JumpsOut},
                    ExitSpeedCase{"RacingWithoutExitClips", 40.0f, false, ExitWay::ByTheDoor}),
    [](const testing::TestParamInfo<ExitSpeedCase>& info) { return info.param.name; });

TEST_F(PlayerTakesAVehicle, DyingAtTheWheelTakesHimOutAtAnySpeed) {
    vehicle = PlaceVehicle({3.0f, 0.0f, 0.0f});
    Enter();
    SetSpeed(30.0f);
    // The checks that follow run without a step, so the exit, the death and the change of camera
    // must all be done when this call returns.
    interactions->DieInCar();
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_TRUE(player->Dead);
    EXPECT_TRUE(PlayerDieManager::Instance()->dieInCar);
    EXPECT_EQ(vehicle->controller.get(), nullptr);
    EXPECT_EQ(vehicle->CurrentDriver.get(), nullptr);
    EXPECT_EQ(player->InitiatedDriverStatus.get(), nullptr);
    // The exit's camera reset comes first; the death's camera stays.
    ASSERT_NE(CameraManager::Instance()->GetCurrentCameraMode(), nullptr);
    EXPECT_EQ(CameraManager::Instance()->GetCurrentCameraMode()->Type(), Modes::Type::Dead);
    // Only the parent and the visible model are given time; half a second later he must be free of
    // the vehicle and shown again.
    StepSeconds(0.5f);
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_TRUE(player->rootModel->activeSelf());
}

TEST_F(PlayerTakesAVehicle, ALostVehicleCountsHimOutAndTheButtonWaits) {
    vehicle = PlaceVehicle({3.0f, 0.0f, 0.0f});
    Enter();
    // Called while he is seated, with no exit before it, so the call itself has to clear both seat
    // flags and start the wait through outFromCar.
    interactions->ResetGetInOutButtons();
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_FALSE(interactions->sitInVehicle);
    EXPECT_TRUE(interactions->outFromCar);
    EXPECT_FALSE(getOutButton->activeSelf());
    // One second is well within the five of the wait, and the vehicle still stands 3 m from where
    // he got in, so the wait is what keeps the button hidden.
    StepSeconds(1.0f);
    EXPECT_FALSE(getInButton->activeSelf());
}

}  // namespace
}  // namespace vc
