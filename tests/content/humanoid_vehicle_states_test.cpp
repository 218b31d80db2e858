// The humanoid's vehicle states: which clip the vehicle parameters lead to for each kind and side,
// the seat after the get-in, the exits back on the feet (a helicopter's through the step down), the
// jump out, the start in a seat, and the seat clip's call to start the seat adjustment.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/humanoid/humanoid_controller.h"
#include "content/humanoid/humanoid_rig.h"
#include "content/humanoid/vehicle_clips.h"
#include "framework/controls/vehicle_type.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Counts the seat clip's calls.
class TweakListener : public GameBehaviour {
public:
    // The clip calls its listener by name, so the method has to be registered under the text the
    // clip uses.
    TweakListener() { RegisterInvocable("StartTweak", &TweakListener::StartTweak); }
    void StartTweak() { ++calls; }
    // Never reset, so it holds the total since the fixture was set up.
    int calls = 0;
};

struct VehicleMove {
    // "GetIn", "GetOut", "StartInCar": triggers; "+JumpOut", "-OnGround": bools; "wait 1.5": seconds
    // of evaluation in 0.1 s steps.
    std::string set;
    // The state expected once the step is over, including the whole of a wait.
    std::string state;
};

// Kind and side are set once, before the first step, and hold for the whole path.
struct VehiclePath {
    const char* name;
    VehicleType kind;
    bool left;
    std::vector<VehicleMove> steps;
};

void PrintTo(const VehiclePath& p, std::ostream* os) {
    *os << p.name;
}

// The listener sits on the same object as the animator, where the clip's calls arrive. Each test
// gets its own body and a count of zero.
class HumanoidVehicleStates : public HeadlessWorld, public ::testing::WithParamInterface<VehiclePath> {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        body = GameObject::Create("Player");
        humanoid::BuildHumanoid(*body);
        listener = body->AddComponent<TweakListener>();
        animator = body->AddComponent<Animator>();
        humanoid::SetUpHumanoidAnimator(*animator);
        animator->Evaluate(0.0f);
    }
    // Searches the controller's own states, so a newly added vehicle state needs no change here.
    std::string State() const {
        const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        for (const AnimatorState& s : animator->runtimeAnimatorController()->states()) {
            if (info.IsName(s.name)) return s.name;
        }
        return "?";
    }
    // Adding 0.1 repeatedly gathers rounding error; the small margin keeps that from causing an
    // extra step. A length between tenths is rounded up: 0.25 runs three steps.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f) animator->Evaluate(0.1f);
    }

    GameObject* body = nullptr;
    TweakListener* listener = nullptr;
    Animator* animator = nullptr;
};

TEST_P(HumanoidVehicleStates, FollowTheVehicleParameters) {
    const VehiclePath& p = GetParam();
    // Set before any trigger, since the get-in is chosen from the kind and the side at the moment
    // the trigger is evaluated.
    animator->SetInteger("VehicleType", static_cast<int>(p.kind));
    animator->SetBool("CharacterLeftFromVehicle", p.left);
    for (const VehicleMove& s : p.steps) {
        // True only for text that begins with "wait ". This branch must come before the last one,
        // which would take the text for a trigger's name.
        if (s.set.rfind("wait ", 0) == 0) {
            // The number starts after the five characters of "wait ", so "wait 1.5" runs 15 steps.
            Run(std::stof(s.set.substr(5)));
        } else if (s.set[0] == '+' || s.set[0] == '-') {
            animator->SetBool(s.set.substr(1), s.set[0] == '+');
            animator->Evaluate(0.1f);
        } else {
            animator->SetTrigger(s.set);
            animator->Evaluate(0.1f);
        }
        // Checked only at the end of a step, so states passed through during a wait go unseen.
        // Triggers and bools also take 0.1 s: "GetIn" and then "wait 1.6" is 1.7 s in all.
        EXPECT_EQ(State(), s.state) << "after " << s.set;
    }
}

// The long waits show which states hold. A car's seat lasts until "GetOut", and a helicopter's
// exit stays in GetOutCopterLeft for 3 s, until "GetOutHeli" leads to the step down. "JumpOut"
// alone leaves the body Grounded and only changes what "GetOut" leads to. A boat, having no clips
// of its own, gets in as a helicopter does and out as a car does.
INSTANTIATE_TEST_SUITE_P(
    Humanoid, HumanoidVehicleStates,
    ::testing::Values(
        VehiclePath{"IntoACarFromTheLeftAndOut",
                    VehicleType::Car,
                    true,
                    {{"GetIn", "GetInCarLeft"},
                     {"wait 1.6", "SitInCar"},
                     {"wait 3", "SitInCar"},
                     {"GetOut", "GetOutCarLeft"},
                     {"wait 1.5", "Grounded"}}},
        VehiclePath{"IntoACarFromTheRight",
                    VehicleType::Car,
                    false,
                    {{"GetIn", "GetInCarRight"}, {"wait 1.6", "SitInCar"}, {"GetOut", "GetOutCarRight"}}},
        VehiclePath{"AstrideAMotorbike",
                    VehicleType::Motorbike,
                    false,
                    {{"GetIn", "GetInMotorbikeRight"},
                     {"wait 1.2", "SitOnBike"},
                     {"GetOut", "GetOutMotorbikeRight"},
                     {"wait 1.1", "Grounded"}}},
        VehiclePath{"AstrideABicycle",
                    VehicleType::Bicycle,
                    true,
                    {{"GetIn", "GetInBicycleLeft"}, {"wait 1.2", "SitOnBike"}}},
        VehiclePath{"OutOfAHelicopterWaitsAtTheDoorForTheStepDown",
                    VehicleType::Copter,
                    true,
                    {{"GetIn", "GetInCopterLeft"},
                     {"wait 1.8", "SitInCar"},
                     {"GetOut", "GetOutCopterLeft"},
                     {"wait 3", "GetOutCopterLeft"},
                     {"+GetOutHeli", "StepDownCopter"},
                     {"wait 1.1", "Grounded"}}},
        VehiclePath{"AnyOtherKindSitsAsInAHelicopterAndLeavesAsACar",
                    VehicleType::Boat,
                    false,
                    {{"GetIn", "GetInCopterRight"}, {"wait 1.8", "SitInCar"}, {"GetOut", "GetOutCarRight"}}},
        VehiclePath{"AJumpOutLandsOnTheFeet",
                    VehicleType::Car,
                    true,
                    {{"+JumpOut", "Grounded"}, {"GetOut", "JumpOutOfVehicle"}, {"wait 1.1", "Grounded"}}},
        VehiclePath{"AJumpOutInTheAirFalls",
                    VehicleType::Copter,
                    true,
                    {{"+JumpOut", "Grounded"},
                     {"GetOut", "JumpOutOfVehicle"},
                     {"-OnGround", "JumpOutOfVehicle"},
                     {"wait 1.1", "Airborne"}}},
        VehiclePath{
            "StartingInTheSeatOfEachKind", VehicleType::Motorbike, true, {{"StartInCar", "SitOnBike"}}},
        VehiclePath{"StartingInACar", VehicleType::Car, true, {{"StartInCar", "SitInCar"}}},
        VehiclePath{
            "DeathBeatsTheSeat", VehicleType::Car, true, {{"GetIn", "GetInCarLeft"}, {"Die", "Death"}}}),
    [](const ::testing::TestParamInfo<VehiclePath>& info) { return std::string(info.param.name); });

TEST_F(HumanoidVehicleStates, TheGetInCallsTheSeatAdjustmentOnceAsTheRiderSettles) {
    animator->SetInteger("VehicleType", static_cast<int>(VehicleType::Car));
    animator->SetTrigger("GetIn");
    animator->Evaluate(0.1f);
    Run(1.4f);
    EXPECT_EQ(listener->calls, 0) << "not before the rider sits";
    Run(0.3f);
    EXPECT_EQ(listener->calls, 1);
    // The seat holds without calling it again, or the adjustment would never end.
    Run(6.0f);
    EXPECT_EQ(State(), "SitInCar");
    EXPECT_EQ(listener->calls, 1);
}

// The facade adjusts a car's seat only: a call from any other kind's get-in would hold the rider
// in for good.
TEST_F(HumanoidVehicleStates, NoOtherKindsGetInCallsTheSeatAdjustment) {
    for (const VehicleType kind :
         {VehicleType::Motorbike, VehicleType::Bicycle, VehicleType::Copter, VehicleType::Boat}) {
        // The kind before this one left the rider in its seat, so the controller is set again to
        // let "GetIn" start from the beginning.
        animator->SetController(humanoid::HumanoidController());
        animator->Evaluate(0.0f);
        animator->SetInteger("VehicleType", static_cast<int>(kind));
        animator->SetTrigger("GetIn");
        // Longer than the get-ins, the helicopter's being seated within 1.9 s, so the start of the
        // seat state is covered as well.
        Run(3.0f);
        // The count runs on across the kinds, so after a stray call every later kind fails too;
        // the first number printed is the one to look at.
        EXPECT_EQ(listener->calls, 0) << static_cast<int>(kind);
    }
}

// Compares world heights of the bones. No vehicle kind is set, so it also relies on the default
// kind leading to SitInCar.
TEST_F(HumanoidVehicleStates, TheSeatLowersTheHipsAndADeadDriverSlumps) {
    Transform* hips = animator->GetBoneTransform(HumanBone::Hips);
    Transform* head = animator->GetBoneTransform(HumanBone::Head);
    ASSERT_NE(hips, nullptr);
    const float standing = hips->position().y;
    animator->SetTrigger("StartInCar");
    // Half a second lets the pose settle before it is measured.
    Run(0.5f);
    ASSERT_EQ(State(), "SitInCar");
    EXPECT_LT(hips->position().y, standing - 0.3f);
    // Taken in the seat, not standing, so that the drop measured below comes from the slump alone.
    const float upright = head->position().y;
    animator->SetBool("DeadInCar", true);
    Run(0.5f);
    EXPECT_LT(head->position().y, upright - 0.05f);
}

}  // namespace
}  // namespace vc
