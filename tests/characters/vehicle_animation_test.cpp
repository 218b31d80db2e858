// The hero's get-in and get-out animations as the locomotion controller runs them: the rider's hands
// on a motorbike's handlebar once seated (never in a helicopter), the hold of an exit for most of the
// clip playing (a frame without one), the end that acts only once and only on a player, the
// car-robot kept in its seat, the exit's door and helicopter flags over time, and the seat clip's
// call that starts the seat adjustment a second later.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "characters/locomotion/animation_controller.h"
#include "characters/locomotion/shootin_ik_handler.h"
#include "characters/player/player.h"
#include "content/camera_rig.h"
#include "content/humanoid/humanoid_controller.h"
#include "content/player_builder.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "framework/controls/vehicle_type.h"
#include "framework/pool/pool_manager.h"
#include "support/headless_world.h"
#include "vehicles/motorcicle_hands_position_controller.h"
#include "vehicles/test_seat.h"

namespace vc {
namespace {

class VehicleAnimation : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        BuildSeatGround(100.0f);
        GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        player = BuildPlayer({.position = Vector3::zero(), .yaw = 0.0f});
        BuildCameraRig({.target = &player->transform()});
        ik = player->gameObject()->AddComponent<ShootinIKHandler>();
        Step(30);
        controller = player->animationController();
        ASSERT_NE(controller, nullptr);
        animator = controller->MainAnimator.get();
        ASSERT_NE(animator, nullptr);
        sink = Log::AddSink([this](const LogLine& line) { logged.push_back(line.text); });
    }
    void TearDown() override {
        Log::RemoveSink(sink);
        HeadlessWorld::TearDown();
    }

    // What the player's own get-in does before the clip starts: it is switched off with its
    // controller and rides in 'vehicle'.
    void SeatIn(GameObject* vehicle) {
        player->SetEnabled(false);
        controller->SetEnabled(false);
        player->rigidbody->SetIsKinematic(true);
        player->transform().SetParent(&vehicle->transform());
    }
    // A stand-in vehicle with a motorbike's handlebar points under it when asked.
    GameObject* Vehicle(bool handlebar) {
        GameObject* v = GameObject::Create("Vehicle");
        v->transform().SetPosition({0.0f, 0.0f, 4.0f});
        if (handlebar) {
            GameObject* rig = GameObject::Create("RiderSetup", v);
            hands = rig->AddComponent<MotorcicleHandsPositionController>();
            hands->leftIkPoint = &GameObject::Create("LeftIkPoint", rig)->transform();
            hands->rightIkPoint = &GameObject::Create("RightIkPoint", rig)->transform();
        }
        return v;
    }
    bool Logged(const std::string& text) const {
        for (const std::string& line : logged) {
            if (line == text) return true;
        }
        return false;
    }
    std::string State() const {
        const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        for (const AnimatorState& s : animator->runtimeAnimatorController()->states()) {
            if (info.IsName(s.name)) return s.name;
        }
        return "?";
    }

    Player* player = nullptr;
    AnimationController* controller = nullptr;
    Animator* animator = nullptr;
    ShootinIKHandler* ik = nullptr;
    MotorcicleHandsPositionController* hands = nullptr;
    int sink = 0;
    std::vector<std::string> logged;
};

struct HandsCase {
    const char* name;
    VehicleType kind;
    bool handlebar;
    bool onBike;
};

void PrintTo(const HandsCase& c, std::ostream* os) {
    *os << c.name;
}

class RiderHands : public VehicleAnimation, public ::testing::WithParamInterface<HandsCase> {};

TEST_P(RiderHands, TakeTheHandlebarOnceSeated) {
    const HandsCase& c = GetParam();
    SeatIn(Vehicle(c.handlebar));
    controller->GetInOutVehicle(static_cast<int>(c.kind), true, false, true, false, false);
    StepSeconds(3.3f);
    EXPECT_FALSE(ik->isOnBike) << "not before the rider sits";
    EXPECT_FALSE(Logged("Sitting Finished"));
    StepSeconds(0.4f);
    EXPECT_EQ(ik->isOnBike, c.onBike);
    EXPECT_EQ(ik->lefthandIkPoint.get(), c.onBike ? hands->leftIkPoint.get() : nullptr);
    EXPECT_EQ(ik->righthandIkPoint.get(), c.onBike ? hands->rightIkPoint.get() : nullptr);
    // A helicopter has no hand setup at all.
    EXPECT_EQ(Logged("Sitting Finished"), c.kind != VehicleType::Copter);
}

INSTANTIATE_TEST_SUITE_P(
    GetIn, RiderHands,
    ::testing::Values(HandsCase{"MotorbikeWithHandlebar", VehicleType::Motorbike, true, true},
                      HandsCase{"MotorbikeWithoutHandsController", VehicleType::Motorbike, false, false},
                      HandsCase{"CarWithoutHandsController", VehicleType::Car, false, false},
                      HandsCase{"HelicopterEvenWithAHandlebar", VehicleType::Copter, true, false}),
    [](const ::testing::TestParamInfo<HandsCase>& info) { return std::string(info.param.name); });

enum class Hold { Exit, StartInCar };

struct HoldCase {
    const char* name;
    Hold start;
    bool clipPlays;
    float heldUntil;  // seconds the hold still lasts
    float endedBy;
};

void PrintTo(const HoldCase& c, std::ostream* os) {
    *os << c.name;
}

class HoldEnd : public VehicleAnimation, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldEnd, ComesAfterMostOfThePlayingClip) {
    const HoldCase& c = GetParam();
    if (!c.clipPlays) {
        // A controller of clip-less states swapped in while the hero stands.
        auto bare = std::make_shared<AnimatorController>("Bare");
        for (const humanoid::HumanoidParameter& p : humanoid::kParameters) bare->AddParameter(p.name, p.type);
        bare->AddState("Stand", 2.0f);
        animator->SetController(bare);
        Step(1);
        ASSERT_EQ(animator->GetCurrentAnimatorClipInfoCount(0), 0);
    } else {
        // The hero stands in "Grounded": its stride clip plays.
        ASSERT_FLOAT_EQ(animator->GetCurrentAnimatorClipInfo(0).length, humanoid::kRunCycleLength);
    }
    GameObject* seat = Vehicle(false);
    SeatIn(seat);
    if (c.start == Hold::Exit) {
        controller->SetEnabled(true);
        controller->GetInOutVehicle(static_cast<int>(VehicleType::Car), false, false, true, false, false);
    } else {
        controller->StartInCar(static_cast<int>(VehicleType::Car), false, false);
    }
    EXPECT_TRUE(controller->IsGettingInOrOut());
    if (c.heldUntil > 0.0f) StepSeconds(c.heldUntil);
    EXPECT_TRUE(controller->IsGettingInOrOut());
    EXPECT_FALSE(player->enabled());
    EXPECT_EQ(player->transform().parent(), &seat->transform());
    StepSeconds(c.endedBy - c.heldUntil);
    EXPECT_FALSE(controller->IsGettingInOrOut());
    EXPECT_TRUE(player->enabled());
    EXPECT_EQ(player->transform().parent(), nullptr);
}

constexpr float kSeventyPercent = humanoid::kRunCycleLength * AnimationController::ExitTimeMultipler;

INSTANTIATE_TEST_SUITE_P(
    Vehicle, HoldEnd,
    ::testing::Values(HoldCase{"ExitSeventyPercentOfTheClip", Hold::Exit, true, kSeventyPercent - 0.06f,
                               kSeventyPercent + 0.06f},
                      HoldCase{"ExitOneFrameWithoutAClip", Hold::Exit, false, 0.0f, 2.0f / 60.0f},
                      HoldCase{"StartInCarSeventyPercentOfTheClip", Hold::StartInCar, true,
                               kSeventyPercent - 0.06f, kSeventyPercent + 0.06f},
                      HoldCase{"StartInCarOneFrameWithoutAClip", Hold::StartInCar, false, 0.0f,
                               2.0f / 60.0f}),
    [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

TEST_F(VehicleAnimation, AnEndWithoutAHoldLeavesTheSeatedPlayerAlone) {
    GameObject* seat = Vehicle(false);
    SeatIn(seat);
    const Quaternion tilted = Quaternion::Euler(20.0f, 30.0f, 0.0f);
    player->transform().SetRotation(tilted);
    controller->ExitAnimEnd();
    EXPECT_FALSE(player->enabled());
    EXPECT_EQ(player->transform().parent(), &seat->transform());
    EXPECT_LT(Quaternion::Angle(player->transform().rotation(), tilted), 0.01f);

    // A second scheduled end after the first: the player got back in meanwhile and stays there.
    controller->ExitAnimStart();
    controller->ExitAnimEndDelay(0.5f);
    controller->ExitAnimEndDelay(1.0f);
    StepSeconds(0.6f);
    ASSERT_FALSE(controller->IsGettingInOrOut());
    ASSERT_EQ(player->transform().parent(), nullptr);
    SeatIn(seat);
    player->transform().SetRotation(tilted);
    StepSeconds(0.6f);
    EXPECT_FALSE(player->enabled());
    EXPECT_EQ(player->transform().parent(), &seat->transform());
    EXPECT_LT(Quaternion::Angle(player->transform().rotation(), tilted), 0.01f);
}

TEST_F(VehicleAnimation, TheEndNeedsAPlayerAndLeavesTheCarRobotInItsSeat) {
    // A controller on a body that is no player: the hold starts and nothing can end it.
    GameObject* body = GameObject::Create("Dummy");
    auto* lone = body->AddComponent<AnimationController>();
    lone->ExitAnimStart();
    lone->ExitAnimEnd();
    EXPECT_TRUE(lone->IsGettingInOrOut());

    GameObject* car = Vehicle(false);
    SeatIn(car);
    player->IsTransformer = true;
    player->transform().SetRotation(Quaternion::Euler(15.0f, 40.0f, 5.0f));
    controller->ExitAnimStart();
    controller->ExitAnimEnd();
    EXPECT_FALSE(controller->IsGettingInOrOut());
    EXPECT_TRUE(player->enabled());
    EXPECT_EQ(player->transform().parent(), &car->transform());
    const Vector3 e = player->transform().rotation().EulerAngles();
    EXPECT_NEAR(e.x, 0.0f, 0.01f);
    EXPECT_NEAR(e.z, 0.0f, 0.01f);
    EXPECT_NEAR(e.y, 40.0f, 0.01f);
}

TEST_F(VehicleAnimation, AnExitRaisesTheDoorFlagThenTheHelicopterStepDown) {
    SeatIn(Vehicle(false));
    controller->SetEnabled(true);
    ik->isOnBike = true;
    controller->GetInOutVehicle(static_cast<int>(VehicleType::Copter), false, true, false, false, false);
    EXPECT_FALSE(ik->isOnBike);
    EXPECT_TRUE(animator->GetBool("ForceGet"));
    EXPECT_EQ(animator->GetInteger("VehicleType"), static_cast<int>(VehicleType::Copter));
    EXPECT_FALSE(animator->GetBool("CharacterLeftFromVehicle"));
    EXPECT_TRUE(animator->GetBool("out"));
    EXPECT_FALSE(animator->GetBool("GetOutHeli"));
    StepSeconds(1.45f);
    EXPECT_TRUE(animator->GetBool("out"));
    StepSeconds(0.1f);
    EXPECT_FALSE(animator->GetBool("out"));
    EXPECT_TRUE(animator->GetBool("GetOutHeli"));
    StepSeconds(3.4f);
    EXPECT_TRUE(animator->GetBool("GetOutHeli"));
    StepSeconds(0.1f);
    EXPECT_FALSE(animator->GetBool("GetOutHeli"));
    EXPECT_FALSE(Logged("Jump Vehicle"));
}

TEST_F(VehicleAnimation, AJumpInTheAirTakesTheHeroOffTheGroundAndHoldsHimUntilItEnds) {
    SeatIn(Vehicle(false));
    controller->SetEnabled(true);
    controller->ExitAnimStart();
    controller->GetInOutVehicle(static_cast<int>(VehicleType::Copter), false, false, true, true, true);
    EXPECT_TRUE(animator->GetBool("JumpOut"));
    EXPECT_FALSE(animator->GetBool("OnGround"));
    EXPECT_TRUE(Logged("Jump Vehicle"));
    Step(1);
    EXPECT_EQ(State(), "JumpOutOfVehicle");
    // The jump ends the hold when it is over, however short the clip playing at the start.
    StepSeconds(2.0f);
    EXPECT_TRUE(controller->IsGettingInOrOut());
    EXPECT_FALSE(player->enabled());
    controller->ExitAnimEnd();
    EXPECT_FALSE(controller->IsGettingInOrOut());
    EXPECT_TRUE(player->enabled());
}

TEST_F(VehicleAnimation, AnInstantEntrysWaitingGetInDoesNotTurnTheExitAround) {
    SeatVehicle* car = BuildTestSeat({0.0f, 0.0f, 4.0f});
    SeatIn(car->gameObject());
    // Switched off a frame before, as the seat adjustment keeps it.
    animator->SetEnabled(false);
    Step(1);
    controller->SetGetInTrigger(*car);
    StepSeconds(1.0f);
    controller->SetEnabled(true);
    controller->GetInOutVehicle(static_cast<int>(VehicleType::Car), false, false, true, false, false);
    // Not a frame of the get-in clip first.
    Step(1);
    EXPECT_EQ(State(), "GetOutCarLeft");
    StepSeconds(0.3f);
    EXPECT_EQ(State(), "GetOutCarLeft");
}

TEST_F(VehicleAnimation, TheSeatClipStartsTheSeatAdjustmentASecondLater) {
    SeatIn(Vehicle(false));
    controller->GetInOutVehicle(static_cast<int>(VehicleType::Car), true, false, true, false, false);
    Step(1);
    ASSERT_EQ(State(), "GetInCarLeft");
    // The clip calls it at 95 % of its 1.6 s; the flag follows a second after.
    StepSeconds(2.4f);
    EXPECT_FALSE(controller->tweakStart);
    StepSeconds(0.3f);
    EXPECT_TRUE(controller->tweakStart);
    EXPECT_EQ(State(), "SitInCar");
}

}  // namespace
}  // namespace vc
