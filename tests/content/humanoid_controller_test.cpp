// The humanoid's controller: the parameters the characters code sets, by name and kind; the run
// speed of the root; the states reached on the ground, in the air, in water, in death and shooting.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "content/humanoid/humanoid_controller.h"
#include "content/humanoid/humanoid_rig.h"
#include "support/headless_world.h"

namespace vc {
namespace {

using Kind = AnimatorControllerParameterType;

// One row of the expected parameter table. The name stays text so that a failure can print it; the
// test hashes it at the lookup.
struct Expected {
    const char* name;
    Kind kind;
};

// Written out here rather than read from the controller's own table: the names and kinds the
// locomotion and vehicle code use.
const std::vector<Expected> kHashed = {
    {"Forward", Kind::Float},
    {"Turn", Kind::Float},
    {"Strafe", Kind::Bool},
    {"StrafeDir", Kind::Float},
    {"Crouch", Kind::Bool},
    {"OnGround", Kind::Bool},
    {"Jump", Kind::Float},
    {"JumpLeg", Kind::Float},
    {"Sprint", Kind::Bool},
    {"Stamina", Kind::Float},
    {"IsMoving", Kind::Bool},
    {"IsOnWater", Kind::Bool},
    {"GroundedSpeedMultiplier", Kind::Float},
    {"Reset", Kind::Trigger},
    {"Die", Kind::Trigger},
    {"DoMelee", Kind::Bool},
    {"Melee", Kind::Int},
    {"MeleeWeaponType", Kind::Int},
    {"MeleeWeaponAttackSpeed", Kind::Float},
    {"RangedWeaponShoot", Kind::Bool},
    {"RangedWeaponRecharge", Kind::Bool},
    {"RangedWeaponType", Kind::Int},
    {"UseSuperheroLandings", Kind::Bool},
    {"NearWall", Kind::Bool},
    {"ClimbLow", Kind::Trigger},
    {"ClimbMedium", Kind::Trigger},
    {"ClimbHigh", Kind::Trigger},
    {"Flying", Kind::Bool},
    {"Gliding", Kind::Bool},
    {"IsFlying", Kind::Bool},
    {"ShootRopeFly", Kind::Trigger},
    {"ShootRopeDrag", Kind::Trigger},
    {"RopeFail", Kind::Trigger},
    {"GetIn", Kind::Trigger},
    {"GetOut", Kind::Trigger},
    {"JumpOut", Kind::Bool},
    {"ForceGet", Kind::Bool},
    {"CharacterLeftFromVehicle", Kind::Bool},
    {"DeadInCar", Kind::Bool},
    {"VehicleType", Kind::Int},
    {"StartInCar", Kind::Trigger},
};
// Kept apart from the first list so that each count can be checked on its own. Both lists go
// through the same hashed lookup, so a parameter in either is tested alike.
const std::vector<Expected> kByName = {
    {"DoSmash", Kind::Bool},    {"IsWebThrow", Kind::Trigger}, {"out", Kind::Bool},
    {"GetOutHeli", Kind::Bool}, {"DoAbility", Kind::Trigger},  {"ShootSpeed", Kind::Float},
    {"FireHeld", Kind::Bool},
};

// Lookup by hash proves that each listed parameter exists with its kind, and the total proves that
// the controller has nothing more: 41 + 7 = 48. This needs names that are unique across both
// lists, as a name listed twice would be found twice and throw the total off. A new parameter must
// therefore be added here as well.
TEST(HumanoidController, HasEveryParameterWithItsKind) {
    const auto controller = humanoid::HumanoidController();
    ASSERT_EQ(kHashed.size(), 41u);
    for (const auto* list : {&kHashed, &kByName}) {
        for (const Expected& e : *list) {
            const int i = controller->FindParameter(Animator::StringToHash(e.name));
            // Stops the test here, because the index is cast to an unsigned subscript next and a
            // negative one would read far outside the vector.
            ASSERT_GE(i, 0) << e.name;
            EXPECT_EQ(controller->parameters()[static_cast<std::size_t>(i)].type, e.kind) << e.name;
        }
    }
    EXPECT_EQ(controller->parameters().size(), kHashed.size() + kByName.size());
    for (const char* state : {"Grounded", "Airborne", "Swim", "Death", "GroundedShoot", "AirborneShoot"})
        EXPECT_GE(controller->FindState(state), 0);
    EXPECT_EQ(controller->states()[static_cast<std::size_t>(controller->defaultState())].name, "Grounded");
}

// Gives each test a fresh humanoid with its animator set up. The body is built first, so its bones
// exist when the animator is set up, and the evaluation of zero seconds runs one pass without
// adding time.
class HumanoidAnimatorTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        body = GameObject::Create("Player");
        humanoid::BuildHumanoid(*body);
        animator = body->AddComponent<Animator>();
        humanoid::SetUpHumanoidAnimator(*animator);
        animator->Evaluate(0.0f);
    }
    // Tries the six state names in turn. Any other state gives "?", so an unexpected one fails as
    // a readable mismatch.
    std::string State() const {
        for (const char* s : {"Grounded", "Airborne", "Swim", "Death", "GroundedShoot", "AirborneShoot"}) {
            if (animator->GetCurrentAnimatorStateInfo(0).IsName(s)) return s;
        }
        return "?";
    }

    GameObject* body = nullptr;
    Animator* animator = nullptr;
};

// The yaw of -90 degrees turns forward from +z to -x, so the test also shows that the velocity is
// in world space: a velocity left in the body's own space would appear on z.
TEST_F(HumanoidAnimatorTest, AFullStickRunsAtFourPointFourMetresASecondAndSlowsWithTheMultiplier) {
    body->transform().SetRotation(Quaternion::Euler(0.0f, -90.0f, 0.0f));  // facing -x
    animator->SetFloat("Forward", 0.8f);
    animator->Evaluate(1.0f / 60.0f);
    EXPECT_NEAR(animator->velocity().x, -4.4f, 1e-3f);
    EXPECT_NEAR(animator->velocity().z, 0.0f, 1e-3f);
    EXPECT_EQ(animator->deltaRotation(), Quaternion::identity());
    // "Forward" is still 0.8 from before, so only the multiplier changes the result: 4.4 * 0.5 =
    // 2.2.
    animator->SetFloat("GroundedSpeedMultiplier", 0.5f);
    animator->Evaluate(1.0f / 60.0f);
    EXPECT_NEAR(animator->velocity().x, -2.2f, 1e-3f);
}

// A shooting state plays one cycle per attack delay ("ShootSpeed"), yet the feet keep the stride's
// pace and the root its run speed; the gun arm points ahead of the shoulder, along the body's facing.
TEST_F(HumanoidAnimatorTest, ShootingKeepsTheRunSpeedAndHoldsTheGunArmForward) {
    animator->SetFloat("Forward", 0.8f);
    animator->SetFloat("ShootSpeed", 4.0f);
    animator->SetBool("RangedWeaponShoot", true);
    // Thirty steps make half a second, enough to enter the shooting state and play it for more
    // than one cycle.
    for (int i = 0; i < 30; ++i) animator->Evaluate(1.0f / 60.0f);
    ASSERT_EQ(State(), "GroundedShoot");
    EXPECT_NEAR(animator->velocity().z, 4.4f, 1e-3f);
    // The first of the 30 steps adds no time to the shooting state, which leaves 29. At 4 cycles a
    // second that is 29 * 4 / 60, about 1.93: the time counts whole cycles and does not wrap at 1.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 29.0f * 4.0f / 60.0f, 1e-3f);

    Transform* model = body->transform().Find("Model");
    ASSERT_NE(model, nullptr);
    Transform* shoulder = model->Find(
        "metarig/mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/"
        "mixamorig:Spine2/mixamorig:RightShoulder/mixamorig:RightArm");
    Transform* hand = model->Find(humanoid::kRightHandPath);
    ASSERT_NE(shoulder, nullptr);
    ASSERT_NE(hand, nullptr);
    // The dot product with the unit forward vector is how far the hand lies ahead of the shoulder,
    // in metres. More than 0.45 ahead with less than 0.15 up or down keeps the arm within about 18
    // degrees of level, seen from the side.
    const Vector3 reach = hand->position() - shoulder->position();
    EXPECT_GT(Vector3::Dot(reach, body->transform().forward()), 0.45f);
    EXPECT_LT(std::fabs(reach.y), 0.15f) << "held level, not hanging";
}

// One parameter change and the state expected after the single evaluation that follows it.
struct Move {
    const char* set;  // "Die", "Reset": triggers; "-OnGround", "+IsOnWater": bools
    const char* state;
};
// Moves run in order on one animator, so parameters set by earlier moves still hold in later ones.
// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct Path {
    const char* name;
    std::vector<Move> moves;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of Path; without it a
// failure would print the raw bytes of the struct.
void PrintTo(const Path& p, std::ostream* os) {
    *os << p.name;
}

class HumanoidStates : public HumanoidAnimatorTest, public ::testing::WithParamInterface<Path> {};

TEST_P(HumanoidStates, FollowTheParameters) {
    for (const Move& m : GetParam().moves) {
        const std::string set = m.set;
        if (set[0] == '+' || set[0] == '-') {
            // The sign is the value and the rest is the name: "-OnGround" sets "OnGround" to
            // false.
            animator->SetBool(set.substr(1), set[0] == '+');
        } else if (set == "Die") {
            animator->SetTrigger("Die");  // what the locomotion step does on the die input
            // An unused "Reset" can stay pending, as after a reset while alive, and would then
            // lift the body out of death at once. The branch below clears "Die" for the same
            // reason.
            animator->ResetTrigger("Reset");
        } else if (set == "Reset") {
            animator->SetTrigger("Reset");
            animator->ResetTrigger("Die");
        }
        // Each change has only this one step of 0.1 s to reach its state, so a slower transition
        // fails here.
        animator->Evaluate(0.1f);
        EXPECT_EQ(State(), m.state) << "after " << set;
    }
}

// The cases fix which state wins: death over water, water over ground, air and shooting. In
// DeathInTheAir, landing leaves the body in Death and only "Reset" brings it to Grounded. No case
// sets "OnGround" before its first move, so they all rely on the humanoid starting on the ground.
INSTANTIATE_TEST_SUITE_P(
    Humanoid, HumanoidStates,
    ::testing::Values(
        Path{"DieAndReset", {{"Die", "Death"}, {"Die", "Death"}, {"Reset", "Grounded"}, {"Die", "Death"}}},
        Path{"ResetWhileAliveStaysGrounded",
             {{"Reset", "Grounded"}, {"-OnGround", "Airborne"}, {"+OnGround", "Grounded"}}},
        Path{"DeathInTheAir",
             {{"-OnGround", "Airborne"}, {"Die", "Death"}, {"+OnGround", "Death"}, {"Reset", "Grounded"}}},
        Path{"SwimAndClimbOut",
             {{"+IsOnWater", "Swim"},
              {"-OnGround", "Swim"},
              {"-IsOnWater", "Airborne"},
              {"+OnGround", "Grounded"}}},
        Path{"DeadBodiesDoNotSwim", {{"Die", "Death"}, {"+IsOnWater", "Death"}}},
        Path{"ShootOnTheGroundAndInTheAir",
             {{"+RangedWeaponShoot", "GroundedShoot"},
              {"-OnGround", "AirborneShoot"},
              {"+OnGround", "GroundedShoot"},
              {"-RangedWeaponShoot", "Grounded"},
              {"-OnGround", "Airborne"},
              {"+RangedWeaponShoot", "AirborneShoot"},
              {"-RangedWeaponShoot", "Airborne"}}},
        // Without a player holding the trigger the hook keeps "FireHeld" unset.
        Path{"NobodyHoldsTheTrigger",
             {{"+RangedWeaponShoot", "GroundedShoot"},
              {"+FireHeld", "GroundedShoot"},
              {"-RangedWeaponShoot", "Grounded"}}},
        Path{"ShootersSwimAndDie",
             {{"+RangedWeaponShoot", "GroundedShoot"}, {"+IsOnWater", "Swim"}, {"Die", "Death"}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vc
