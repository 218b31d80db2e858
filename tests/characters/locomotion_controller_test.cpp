// The locomotion controller on flat ground: a capsule body with the humanoid animator, driven by an
// input record each physics step as the player drives it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "characters/damage/attack_state.h"
#include "characters/locomotion/animation_controller.h"
#include "characters/player/player.h"
#include "characters/sensors/surface_sensor.h"
#include "content/humanoid/humanoid_controller.h"
#include "content/humanoid/humanoid_rig.h"
#include "content/physics_layers.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "support/headless_world.h"
#include "weapons/fists.h"
#include "weapons/target_manager.h"
#include "weapons/weapon.h"
#include "weapons/weapon_controller.h"

namespace vc {
namespace {

// Runs a hero on a flat floor through AnimationController.Move and checks its state, velocity,
// capsule and animator parameters. MoveDriver holds the input record and hands it over in each
// FixedUpdate; a test edits the record between steps, or switches the driver off and calls Move
// itself. MakeHero adds the parts in order and ends with Initialization, since the controller
// works with the components it finds then. Tests that need the ground first give the hero a moment
// to settle, because its first contact already counts as a landing.
constexpr int kGround = 1 << Layers::Terrain;

// Hands the controller one record per physics step, as the player does, and notes what the step did.
class MoveDriver : public GameBehaviour {
public:
    MoveDriver() { executionOrder = -50; }

    Ref<AnimationController> controller;
    AnimationController::Input input;
    // Lives here because the input carries only a pointer to it. The controller also writes
    // through that pointer: Reset clears Aim in this very object.
    AttackState attack;
    // When false, Move gets a null AttackState, which is one of the bad inputs it has to refuse.
    bool passAttackState = true;
    // When false, the controller gets no Move from here, so a test can call Move itself or watch
    // what happens without it.
    bool drive = true;
    // Per step, after Move: the capsule's height and centre height, and the body's velocity.
    std::vector<float> heights;
    std::vector<float> centres;
    Vector3 bodyVelocityAfterMove;

protected:
    void FixedUpdate() override {
        AnimationController* c = controller.get();
        if (!drive || c == nullptr) return;
        // The pointer is filled in on a copy, so 'input' itself never holds it. A test that copies
        // 'input' for its own Move call must set AttackState too.
        AnimationController::Input in = input;
        in.AttackState = passAttackState ? &attack : nullptr;
        c->Move(in);
        // The bad-input hero can have a box instead of a capsule; then nothing is recorded.
        // Otherwise entry 0 is the state after the first Move since the lists were cleared.
        if (const CapsuleCollider* capsule = GetComponent<CapsuleCollider>()) {
            heights.push_back(capsule->height());
            centres.push_back(capsule->center().y);
        }
        if (const Rigidbody* body = GetComponent<Rigidbody>()) bodyVelocityAfterMove = body->velocity();
    }
};

// Which parts the hero gets. Both are on by default; the bad-input cases leave one out to see Move
// refuse the hero.
struct HeroParts {
    bool capsule = true;
    bool player = true;
};

// The members are public because the case tables reach into the fixture from lambdas and from a
// free function. The floor is ready after SetUp, but the hero exists only once a test calls
// MakeHero.
class Locomotion : public HeadlessWorld {
public:
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterPhysicsLayers();
        GameObject* floor = GameObject::Create("Floor");
        floor->set_layer(Layers::Terrain);
        // The box is 1 high, so its top lies at y = 0, where the hero's feet start.
        floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});
    }

    // The hero standing on the floor at the origin, facing +z.
    void MakeHero(HeroParts parts = {}, float height = 0.0f) {
        hero = GameObject::Create("Hero");
        hero->set_tag("Player");
        hero->set_layer(Layers::Character);
        hero->transform().SetPosition({0.0f, height, 0.0f});
        body = hero->AddComponent<Rigidbody>();
        body->SetMass(75.0f);
        // Keeps the capsule from tipping over while leaving it free to turn about the vertical
        // axis.
        body->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
        if (parts.capsule) {
            capsule = hero->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.3f);
            capsule->SetHeight(2.0f);
        } else {
            // Same outer size as the capsule, so the hero still stands on the floor but has a
            // collider the controller cannot use.
            hero->AddComponent<BoxCollider>()->SetSize({0.6f, 2.0f, 0.6f});
        }
        sensor = hero->AddComponent<SurfaceSensor>();
        sensor->TransformPositionOffset = {0.0f, 0.1f, 0.0f};
        // A ray going down from 0.1 above the hero's origin reaches 0.35 - 0.1 = 0.25 below it.
        // The tests lift the hero by 0.3 to get it off the ground, which is more than that.
        sensor->CheckingRayLenght = 0.35f;
        sensor->SurfaceLayerMask = kGround;
        humanoid::BuildHumanoid(*hero);
        animator = hero->AddComponent<Animator>();
        humanoid::SetUpHumanoidAnimator(*animator);
        if (parts.player) {
            player = hero->AddComponent<Player>();
            // The test drives the controller itself.
            player->SetEnabled(false);
        }
        controller = hero->AddComponent<AnimationController>();
        controller->advancedSettings.GroundLayerMask = kGround;
        // Comes after the body, collider, sensor, animator and player are in place. A component
        // added later needs a second call, as the look-at test does for its weapon.
        controller->Initialization();
        driver = hero->AddComponent<MoveDriver>();
        driver->controller = controller;
        // As the player looks: far ahead along its view.
        driver->input.lookPos = {0.0f, 1.5f, 1000.0f};
    }

    // Writes the same move in both forms the controller takes: camMove as a world direction with z
    // ahead, inputMove as stick axes with y ahead. Sprint is off unless asked for, so calling this
    // again without it also ends a sprint.
    void Forward(float amount, bool sprint = false) {
        driver->input.camMove = {0.0f, 0.0f, amount};
        driver->input.inputMove = {0.0f, amount, 0.0f};
        driver->input.sprint = sprint;
    }

    // Runs physics steps one at a time until the condition holds; false after 'seconds'.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0.0f; t < seconds; t += Time::fixedDeltaTime()) {
            // A frame as long as the fixed step runs one physics step, so the condition is asked
            // after each step and a state lasting a single step is not missed.
            runtime->StepFrame(Time::fixedDeltaTime());
            if (done()) return true;
        }
        return false;
    }

    // Drops the height, so that gravity and ground contact do not count as movement.
    Vector3 Flat(Vector3 v) const { return {v.x, 0.0f, v.z}; }

    GameObject* hero = nullptr;
    Rigidbody* body = nullptr;
    CapsuleCollider* capsule = nullptr;
    SurfaceSensor* sensor = nullptr;
    Animator* animator = nullptr;
    Player* player = nullptr;
    AnimationController* controller = nullptr;
    MoveDriver* driver = nullptr;
};

TEST_F(Locomotion, StandingStillHoldsWithHighFrictionAndMovingLetsGo) {
    MakeHero();
    StepSeconds(0.5f);
    EXPECT_TRUE(controller->AnimOnGround);
    EXPECT_EQ(controller->CurAnimState(), AnimState::Move);
    EXPECT_TRUE(animator->GetBool("OnGround"));
    // Friction is what holds a standing body in place. It has to give way to the zero-friction
    // material as soon as the hero moves, or the floor would brake the root motion.
    EXPECT_EQ(capsule->material().staticFriction,
              controller->advancedSettings.highFrictionMaterial.staticFriction);
    EXPECT_NEAR(Flat(body->velocity()).Magnitude(), 0.0f, 1e-3f);

    Forward(1.0f);
    StepSeconds(0.1f);
    EXPECT_EQ(capsule->material().staticFriction,
              controller->advancedSettings.zeroFrictionMaterial.staticFriction);
    // Only the two rotations set by MakeHero are frozen; a position freeze left over from standing
    // would pin the body.
    EXPECT_EQ(body->constraints(),
              RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
}

// One way of running: the value the "Forward" parameter settles at and the ground speed that
// results.
struct RunCase {
    std::string name;
    bool sprint;
    float forwardParameter;
    float speed;  // m/s, along +z
};
void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class LocomotionRun : public Locomotion, public ::testing::WithParamInterface<RunCase> {};

TEST_P(LocomotionRun, RootMotionSetsTheSpeed) {
    const RunCase& c = GetParam();
    MakeHero();
    StepSeconds(0.5f);
    Forward(1.0f, c.sprint);
    // A first second lets the parameter and the speed settle before anything is measured.
    StepSeconds(1.0f);
    EXPECT_NEAR(animator->GetFloat("Forward"), c.forwardParameter, 0.01f);
    EXPECT_TRUE(animator->GetBool("IsMoving"));
    EXPECT_EQ(animator->GetBool("Sprint"), c.sprint);
    const float z0 = hero->transform().position().z;
    StepSeconds(1.0f);
    // The distance covered in exactly one second is the speed in m/s.
    const float speed = hero->transform().position().z - z0;
    EXPECT_NEAR(speed, c.speed, 0.35f);
    // The step writes the body's velocity back, 10 % faster while sprinting on the ground.
    const float boost = c.sprint ? 1.1f : 1.0f;
    EXPECT_NEAR(driver->bodyVelocityAfterMove.z, controller->velocity.z * boost, 1e-3f);
    EXPECT_NEAR(std::fabs(hero->transform().position().x), 0.0f, 0.05f);
}

// A full stick without sprint reaches 0.8, and sprinting lifts that to 1.0. The sprint speed is
// 5.5 * 1.05, about 5.8 m/s.
INSTANTIATE_TEST_SUITE_P(Speeds, LocomotionRun,
                         ::testing::Values(RunCase{"FullStickRuns", false, 0.8f, 4.4f},
                                           RunCase{"SprintRunsFaster", true, 1.0f, 5.5f * 1.05f}),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return info.param.name; });

TEST_F(Locomotion, TurnsTowardTheMove) {
    MakeHero();
    StepSeconds(0.5f);
    // The hero faces +z, so a move along +x lies to its right, and the turn amount must come out
    // positive.
    driver->input.camMove = {1.0f, 0.0f, 0.0f};
    driver->input.inputMove = {1.0f, 0.0f, 0.0f};
    StepSeconds(0.1f);
    EXPECT_GT(controller->turnAmount, 0.5f);
    StepSeconds(1.5f);
    // A dot product of 0.95 puts the hero within about 18 degrees of +x.
    EXPECT_GT(Vector3::Dot(hero->transform().forward(), Vector3::right()), 0.95f);
    EXPECT_GT(hero->transform().position().x, 1.0f);
}

TEST_F(Locomotion, CrouchShrinksTheCapsuleAtItsRates) {
    MakeHero();
    StepSeconds(0.5f);
    driver->input.crouch = true;
    // Clears what was recorded while standing, so entry 0 is the first crouching step.
    driver->heights.clear();
    driver->centres.clear();
    StepSeconds(1.0f);
    EXPECT_EQ(controller->CurAnimState(), AnimState::Crouch);
    EXPECT_TRUE(animator->GetBool("Crouch"));
    // The checks below read the first three entries. Both movements need 0.2 s, (2.0 - 1.2) / 4
    // for the height and (1.0 - 0.6) / 2 for the centre, so after a whole second the last entry is
    // settled.
    ASSERT_GE(driver->heights.size(), 12u);
    const float dt = Time::fixedDeltaTime();
    // 4 units a second for the height, 2 for the centre, down to 0.6 of the standing height.
    EXPECT_NEAR(driver->heights[0], 2.0f - 4.0f * dt, 1e-4f);
    EXPECT_NEAR(driver->heights[1] - driver->heights[2], 4.0f * dt, 1e-4f);
    // The centre sinks at half the rate of the height, which keeps the capsule's lower end still:
    // 1.0 - 2.0 / 2 = 0 standing and 0.6 - 1.2 / 2 = 0 crouched. Changing one rate alone would
    // lift the feet or push them into the floor.
    EXPECT_NEAR(driver->centres[0], 1.0f - 2.0f * dt, 1e-4f);
    EXPECT_NEAR(driver->centres[1] - driver->centres[2], 2.0f * dt, 1e-4f);
    EXPECT_NEAR(driver->heights.back(), 1.2f, 0.011f);
    EXPECT_NEAR(driver->centres.back(), 0.6f, 1e-4f);
    EXPECT_TRUE(controller->AnimOnGround);

    driver->input.crouch = false;
    StepSeconds(1.0f);
    // Standing up has to undo both changes, or the capsule would shrink further with each crouch.
    EXPECT_NEAR(capsule->height(), 2.0f, 0.011f);
    EXPECT_NEAR(capsule->center().y, 1.0f, 1e-4f);
}

TEST_F(Locomotion, JumpRisesFallsAndLandsOnce) {
    MakeHero();
    int jumps = 0;
    std::vector<Vector3> landings;
    std::vector<float> landingTimes;
    // Letting go of the jump inside the callback keeps a held button from starting a second jump
    // after the landing.
    controller->JumpEvent.Add([&] {
        ++jumps;
        driver->input.jump = false;
    });
    controller->OnFallImpactCallback.Add([&](Vector3 v) {
        landings.push_back(v);
        landingTimes.push_back(Time::time());
    });
    StepSeconds(0.5f);
    // Settling on the floor has already reported a landing, so it is dropped before the real jump.
    landings.clear();
    Forward(1.0f);
    driver->input.jump = true;
    ASSERT_TRUE(StepUntil([&] { return jumps > 0; }, 0.5f));
    EXPECT_EQ(controller->CurAnimState(), AnimState::Jump);
    EXPECT_FALSE(controller->AnimOnGround);
    // Take-off sets the velocity outright: 12 m/s up, and forward the run's 0.8 times 6, which is
    // 4.8 m/s.
    EXPECT_NEAR(controller->velocity.y, 12.0f, 1e-4f);
    EXPECT_NEAR(controller->velocity.z, 0.8f * 6.0f, 1e-4f);
    EXPECT_NEAR(controller->velocity.x, 0.0f, 1e-4f);

    // Rising at 6 m/s or faster the ground is not sensed: no landing during the take-off.
    ASSERT_TRUE(StepUntil([&] { return body->velocity().y < 6.0f; }, 2.0f));
    // The hero has only just left the floor, so an early landing here would mean that the ground
    // was sensed while rising.
    EXPECT_TRUE(landings.empty());
    EXPECT_EQ(controller->CurAnimState(), AnimState::Jump);

    // Falling faster than 3 m/s ends the jump while still in the air.
    ASSERT_TRUE(StepUntil([&] { return body->velocity().y < -3.5f; }, 2.0f));
    EXPECT_EQ(controller->CurAnimState(), AnimState::Move);
    EXPECT_FALSE(controller->AnimOnGround);
    // In the air the "Jump" parameter follows the falling speed. The wait ended just past -3.5, so
    // a value between -4.5 and 0 is expected.
    EXPECT_GT(animator->GetFloat("Jump"), -3.5f - 1.0f);
    EXPECT_LT(animator->GetFloat("Jump"), 0.0f);

    ASSERT_TRUE(StepUntil([&] { return !landings.empty(); }, 3.0f));
    // The extra half second would bring out a second landing report if the hero bounced or the
    // ground flickered.
    StepSeconds(0.5f);
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_EQ(jumps, 1);
    // Sampled at most 5 steps before the touch-down, in the body's axes: falling and going forward.
    EXPECT_LT(landings[0].y, -8.0f);
    EXPECT_GT(landings[0].z, 3.0f);
    EXPECT_TRUE(controller->AnimOnGround);
    EXPECT_EQ(controller->CurAnimState(), AnimState::Move);
}

class LocomotionLanding : public Locomotion, public ::testing::WithParamInterface<bool> {};

// With someone on OnFallImpactCallback the touch-down clears the forward speed; with nobody there
// the hero keeps gliding. The parameter says whether a listener is added.
TEST_P(LocomotionLanding, StopsTheGlideOnlyForAListener) {
    const bool listener = GetParam();
    MakeHero({}, 0.3f);
    if (listener) controller->OnFallImpactCallback.Add([](Vector3) {});
    Forward(1.0f);
    body->SetVelocity({0.0f, 0.0f, 3.0f});
    // The first ground under a new body counts as a landing too: lift it off once more.
    ASSERT_TRUE(StepUntil([&] { return controller->AnimOnGround; }, 1.0f));
    // Only the position changes, so the hero comes down again with its forward speed.
    hero->transform().SetPosition(hero->transform().position() + Vector3{0.0f, 0.3f, 0.0f});
    ASSERT_TRUE(StepUntil([&] { return !controller->AnimOnGround; }, 0.5f));
    ASSERT_TRUE(StepUntil([&] { return controller->AnimOnGround; }, 1.0f));
    // Read on the first grounded step. The speed must be exactly zero with a listener and anything
    // but zero without one.
    EXPECT_EQ(controller->velocity.z == 0.0f, listener) << controller->velocity.z;
}

// Bool() supplies false and true, so the test runs once without and once with the listener.
INSTANTIATE_TEST_SUITE_P(Landing, LocomotionLanding, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithListener" : "WithoutListener";
                         });

TEST_F(Locomotion, AirborneFallSpeedIsCapped) {
    // 500 m up there is no ground within reach, so the step takes the airborne path.
    MakeHero({}, 500.0f);
    body->SetVelocity({0.0f, -200.0f, 0.0f});
    runtime->StepFrame(Time::fixedDeltaTime());
    EXPECT_FALSE(controller->AnimOnGround);
    // One step cuts -200 to the limit of -110. The exact value shows a clamp and not a gradual
    // braking.
    EXPECT_FLOAT_EQ(controller->velocity.y, -110.0f);
    EXPECT_TRUE(body->useGravity());
}

// The two airborne modes: steering with plain gravity, or no steering and gravity multiplied by
// the given factor.
struct AirCase {
    std::string name;
    bool useGravityMults;
    float fallGravityMultiplier;
};
void PrintTo(const AirCase& c, std::ostream* os) {
    *os << c.name;
}

class LocomotionAir : public Locomotion, public ::testing::WithParamInterface<AirCase> {};

TEST_P(LocomotionAir, SteersOrFallsHarder) {
    const AirCase& c = GetParam();
    MakeHero({}, 500.0f);
    controller->useGravityMults = c.useGravityMults;
    controller->fallGravityMultiplier = c.fallGravityMultiplier;
    driver->input.camMove = {1.0f, 0.0f, 0.0f};
    // From rest, whatever velocity is found after the single step was added by that step.
    body->SetVelocity(Vector3::zero());
    runtime->StepFrame(Time::fixedDeltaTime());
    ASSERT_FALSE(controller->AnimOnGround);
    // Air control goes 2 per second of the way to 0.8 x 6 m/s sideways; the gravity factors turn it
    // off. The player's small push along the body comes on top; the body has begun to turn.
    const float dt = Time::fixedDeltaTime();
    const Vector3 push = hero->transform().forward() * 0.1f;
    EXPECT_GT(push.x, 0.0f);
    const float steer = c.useGravityMults ? 0.0f : 0.8f * 6.0f * dt * 2.0f;
    // With the multipliers on, 'steer' is 0 and the player's push is all that remains sideways.
    // With air control, 4.8 * 2 * dt comes on top of it.
    EXPECT_NEAR(controller->velocity.x, steer + push.x, 1e-4f);
    EXPECT_NEAR(controller->velocity.z, push.z, 1e-4f);
    // The extra gravity is a force on the body's mass: the step falls by the whole factor.
    const float factor = c.useGravityMults ? c.fallGravityMultiplier : 1.0f;
    // From rest the fall speed after one step is gravity times the step, and with the factor 2 it
    // is twice that, 19.62 * dt.
    EXPECT_NEAR(body->velocity().y, -9.81f * factor * dt, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, LocomotionAir,
                         ::testing::Values(AirCase{"AirControl", false, 1.0f},
                                           AirCase{"GravityMultipliers", true, 2.0f}),
                         [](const ::testing::TestParamInfo<AirCase>& info) { return info.param.name; });

TEST_F(Locomotion, SprintEffectStaysAWhileAfterTheSprint) {
    MakeHero();
    GameObject* effect = GameObject::Create("SprintEffect");
    // Starts hidden, so finding it active later shows that the controller switched it on.
    effect->SetActive(false);
    controller->sprintEffect = effect;
    StepSeconds(0.5f);
    Forward(1.0f, true);
    StepSeconds(0.5f);
    EXPECT_TRUE(effect->activeSelf());
    Forward(1.0f, false);
    // The effect must last 1.3 s after the sprint and be gone at 1.6 s, so its hold ends between
    // those two times.
    StepSeconds(1.3f);
    EXPECT_TRUE(effect->activeSelf());
    StepSeconds(0.3f);
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(Locomotion, ResetStandsTheDeadHeroUp) {
    MakeHero();
    StepSeconds(0.3f);
    driver->input.die = true;
    // Set so that Reset has an aim to clear.
    driver->attack.Aim = true;
    StepSeconds(0.1f);
    ASSERT_EQ(controller->CurAnimState(), AnimState::Death);
    // The record still says die, so one more driven step would send the hero back to Death after
    // the reset.
    driver->drive = false;
    controller->Reset();
    EXPECT_EQ(controller->CurAnimState(), AnimState::Move);
    // Reset writes through the pointer passed to the last Move, so that attack state has to stay
    // alive after the call.
    EXPECT_FALSE(driver->attack.Aim);
    EXPECT_FALSE(controller->input.die);
    EXPECT_TRUE(controller->AnimOnGround);
    EXPECT_EQ(controller->prevFallVelocity, Vector3::zero());
    // Vehicle animations hold the speed knock-over back: it is checked only while one plays.
    EXPECT_FALSE(controller->NeedSpeedCheckInCurrentState());
    // The flag is set by hand here; no clip has to play for the check.
    controller->isGetinOutState = true;
    EXPECT_TRUE(controller->NeedSpeedCheckInCurrentState());
}

TEST_F(Locomotion, VehicleHoldSwitchesThePlayerOffAndBack) {
    MakeHero();
    // MakeHero switches the player off for the other tests. It has to be on here, or the hold
    // would have nothing to switch off.
    player->SetEnabled(true);
    // Nothing to end before a hold has started.
    controller->ExitAnimEnd();
    EXPECT_TRUE(player->enabled());
    controller->ExitAnimStart();
    EXPECT_TRUE(controller->IsGettingInOrOut());
    EXPECT_FALSE(player->enabled());
    // The clip moves the body meanwhile: root motion leaves its velocity alone.
    driver->drive = false;
    // A speed that the idle animation could not produce. If root motion still wrote the velocity,
    // it would be gone after the step.
    body->SetVelocity({0.0f, 0.0f, 7.0f});
    Step(1);
    EXPECT_NEAR(body->velocity().z, 7.0f, 0.5f);
    controller->ExitAnimEnd();
    EXPECT_FALSE(controller->IsGettingInOrOut());
    EXPECT_TRUE(player->enabled());
}

TEST_F(Locomotion, AimingTurnsTheBodyToTheLookPoint) {
    MakeHero();
    StepSeconds(0.3f);
    driver->attack.Aim = true;
    // To the hero's right, at a quarter turn from where it faces.
    driver->input.lookPos = {10.0f, 1.5f, 0.0f};
    StepSeconds(0.2f);
    EXPECT_EQ(controller->CurAnimState(), AnimState::MoveAim);
    // The root's own turn comes on top of the aim turn instead of undoing it.
    EXPECT_GT(Vector3::Dot(hero->transform().forward(), Vector3::right()), 0.99f);
}

// A condition put in place after the hero has settled and just before the jump is pressed. A null
// 'setUp' means the plain case on flat ground.
struct JumpCase {
    std::string name;
    std::function<void(Locomotion&, GameObject*)> setUp;
    bool jumps;
};
void PrintTo(const JumpCase& c, std::ostream* os) {
    *os << c.name;
}

class LocomotionJump : public Locomotion, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(LocomotionJump, JumpsOnlyWhenAllowed) {
    const JumpCase& c = GetParam();
    MakeHero();
    int jumps = 0;
    controller->JumpEvent.Add([&] { ++jumps; });
    StepSeconds(0.5f);
    // An empty std::function tests false and must not be called.
    if (c.setUp) c.setUp(*this, hero);
    driver->input.jump = true;
    StepSeconds(0.2f);
    // The button stays down for the 0.2 s, so the event is counted as happened or not rather than
    // as exactly one.
    EXPECT_EQ(jumps > 0, c.jumps);
    // A jump starts at 12 m/s and plain gravity takes off about 2 in 0.2 s, so 5 separates a jump
    // from none with room to spare.
    EXPECT_EQ(body->velocity().y > 5.0f, c.jumps);
}

// The hero lands from a small drop right before the jump is held.
void JustLanded(Locomotion& t, GameObject* hero) {
    hero->transform().SetPosition({0.0f, 0.3f, 0.0f});
    // The lift has to be noticed first. Otherwise the next wait would succeed at once on the old
    // ground contact, and no landing would have taken place. A failed ASSERT leaves only this
    // helper.
    ASSERT_TRUE(t.StepUntil([&] { return !t.controller->AnimOnGround; }, 0.5f));
    ASSERT_TRUE(t.StepUntil([&] { return t.controller->AnimOnGround; }, 1.0f));
}

// One case may jump, and each of the others breaks a single condition, so a failure names the
// condition that is no longer checked.
INSTANTIATE_TEST_SUITE_P(
    Refusals, LocomotionJump,
    ::testing::Values(
        JumpCase{"OnFlatGround", nullptr, true}, JumpCase{"RightAfterLanding", JustLanded, false},
        JumpCase{"OutsideTheGroundedState", [](Locomotion& t, GameObject*) { t.animator->Play("Death"); },
                 false},
        JumpCase{"UnderALowCeiling",
                 [](Locomotion&, GameObject*) {
                     GameObject* ceiling = GameObject::Create("Ceiling");
                     ceiling->set_layer(Layers::Terrain);
                     // The box is 1 high and its centre is at 2.9, so its underside is at 2.4,
                     // which leaves 0.4 above the 2.0 m capsule.
                     ceiling->transform().SetPosition({0.0f, 2.4f + 0.5f, 0.0f});
                     ceiling->AddComponent<BoxCollider>()->SetSize({4.0f, 1.0f, 4.0f});
                 },
                 false},
        JumpCase{"Aiming", [](Locomotion& t, GameObject*) { t.driver->attack.Aim = true; }, false},
        JumpCase{"Crouching", [](Locomotion& t, GameObject*) { t.driver->input.crouch = true; }, false},
        JumpCase{"Dead", [](Locomotion& t, GameObject*) { t.driver->input.die = true; }, false},
        JumpCase{"ClimbingAnObstacle",
                 [](Locomotion& t, GameObject*) { t.controller->animState = AnimState::Obstacle; }, false}),
    [](const ::testing::TestParamInfo<JumpCase>& info) { return info.param.name; });

// A starting state, the inputs of one Move, and the state that Move must leave behind.
struct StateCase {
    std::string name;
    AnimState from;
    bool crouch, aim, die, reset;
    AnimState to;
};
void PrintTo(const StateCase& c, std::ostream* os) {
    *os << c.name;
}

class LocomotionState : public Locomotion, public ::testing::WithParamInterface<StateCase> {};

TEST_P(LocomotionState, UpdateFollowsTheInput) {
    const StateCase& c = GetParam();
    MakeHero();
    StepSeconds(0.2f);
    // With the driver off, the single Move below is the only thing that can change the state.
    driver->drive = false;
    // Written directly, so that states which are hard to reach by input, such as Obstacle, can be
    // a starting point too.
    controller->animState = c.from;
    AnimationController::Input in;
    in.crouch = c.crouch;
    in.die = c.die;
    in.reset = c.reset;
    driver->attack.Aim = c.aim;
    in.AttackState = &driver->attack;
    controller->Move(in);
    EXPECT_EQ(controller->CurAnimState(), c.to) << AnimStateName(controller->CurAnimState());
}

// The order of precedence is die, then crouch, then aim, then back to Move. Two states stand
// apart: Death ignores everything but reset, and Obstacle is kept even when die is set, so a climb
// is not cut short.
INSTANTIATE_TEST_SUITE_P(
    Table, LocomotionState,
    ::testing::Values(
        StateCase{"DieWinsOverCrouchAndAim", AnimState::Move, true, true, true, false, AnimState::Death},
        StateCase{"CrouchWinsOverAim", AnimState::Move, true, true, false, false, AnimState::Crouch},
        StateCase{"AimFromMove", AnimState::Move, false, true, false, false, AnimState::MoveAim},
        StateCase{"BackToRestFromAim", AnimState::MoveAim, false, false, false, false, AnimState::Move},
        StateCase{"CrouchFromAim", AnimState::MoveAim, true, false, false, false, AnimState::Crouch},
        StateCase{"DeathIgnoresAll", AnimState::Death, true, true, false, false, AnimState::Death},
        StateCase{"DeathLeftByReset", AnimState::Death, false, false, false, true, AnimState::Move},
        StateCase{"ObstacleKept", AnimState::Obstacle, false, false, true, false, AnimState::Obstacle}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return info.param.name; });

TEST_F(Locomotion, ParametersFollowTheStep) {
    MakeHero();
    player->stats.stamina.Max = 100.0f;
    player->stats.stamina.Current = 50.0f;
    StepSeconds(0.3f);
    // Half the stamina reads as 0.45, not as the plain ratio of 0.5.
    EXPECT_FLOAT_EQ(animator->GetFloat("Stamina"), 0.45f);
    EXPECT_FLOAT_EQ(animator->GetFloat("JumpLeg"), 0.0f);
    EXPECT_FALSE(animator->GetBool("IsMoving"));
    EXPECT_FALSE(animator->GetBool("Strafe"));

    // Crouched and turning, then aiming: "Turn" and "Crouch" keep their last values.
    driver->input.crouch = true;
    driver->input.camMove = {1.0f, 0.0f, 0.0f};
    StepSeconds(0.2f);
    ASSERT_TRUE(animator->GetBool("Crouch"));
    // Kept for comparison after aiming begins; the assert makes sure it is not a zero that would
    // match by accident.
    const float turn = animator->GetFloat("Turn");
    ASSERT_GT(turn, 0.1f);
    driver->input.crouch = false;
    driver->input.camMove = Vector3::zero();
    // Sideways stick with no camera move: while aiming this is a strafe.
    driver->input.inputMove = {0.5f, 0.0f, 0.0f};
    driver->attack.Aim = true;
    StepSeconds(0.2f);
    EXPECT_EQ(controller->CurAnimState(), AnimState::MoveAim);
    // The state has left Crouch, yet the parameter is still true, because aiming steps do not
    // write it.
    EXPECT_TRUE(animator->GetBool("Crouch"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Turn"), turn);
    // Any strafe counts as moving.
    EXPECT_TRUE(animator->GetBool("Strafe"));
    // Half a stick gives 0.5 * 0.8 = 0.4, the same scale that turns a full stick into a "Forward"
    // of 0.8.
    EXPECT_FLOAT_EQ(animator->GetFloat("StrafeDir"), 0.4f);
    EXPECT_TRUE(animator->GetBool("IsMoving"));
}

// Every parameter the steps set is one the humanoid's animator has, of the kind it has.
TEST_F(Locomotion, StepsSetOnlyTheAnimatorsOwnParameters) {
    // Opened before MakeHero, so messages from setting the hero up count as well. The steps then
    // pass through sprint, jump, aiming with a melee and a ranged state, death and reset, to reach
    // the branches that set different parameters.
    LogCapture log;
    MakeHero();
    StepSeconds(0.3f);
    Forward(1.0f, true);
    StepSeconds(0.3f);
    driver->input.jump = true;
    StepSeconds(0.3f);
    driver->input.jump = false;
    driver->attack.Aim = true;
    driver->attack.MeleeAttackState = MeleeAttackState::PunchLeft1;
    driver->attack.RangedAttackState = RangedAttackState::Recharge;
    StepSeconds(0.3f);
    driver->input.die = true;
    StepSeconds(0.2f);
    driver->input.die = false;
    // Reset is the way out of Death through Move, so its parameters are covered too.
    driver->input.reset = true;
    StepSeconds(0.2f);
    EXPECT_EQ(log.Count("Animator on"), 0);
}

TEST_F(Locomotion, JumpLegFlipsAtTheMiddleOfTheCycle) {
    MakeHero();
    StepSeconds(0.5f);
    Forward(1.0f);
    StepSeconds(1.0f);
    driver->drive = false;
    AnimationController::Input in = driver->input;
    // The copied record has no attack state, and without one Move would refuse to run.
    in.AttackState = &driver->attack;
    // With the 0.2 shift these start near 0.3, 0.55, 0.0 and 0.45 of the cycle, so the signs are
    // plus, minus, plus, plus. The third wraps past the end of the cycle, and the last lies in the
    // clip's second loop.
    for (const float time : {0.1f, 0.35f, 0.8f, 1.25f}) {
        animator->Play(humanoid::kGroundedState, time);
        Step(1);
        // Read back after the step, because the step moves the clip on from the time given to
        // Play.
        const float cycle = std::fmod(animator->GetCurrentAnimatorStateInfo(0).normalizedTime + 0.2f, 1.0f);
        controller->Move(in);
        const float sign = cycle < 0.5f ? 1.0f : -1.0f;
        EXPECT_FLOAT_EQ(animator->GetFloat("JumpLeg"), sign * controller->forwardAmount) << "at " << time;
    }
}

TEST_F(Locomotion, LookAtFollowsTheTargetShiftedByTheAimOffset) {
    MakeHero();
    auto* weapons = hero->AddComponent<WeaponController>();
    auto* weapon = hero->AddComponent<Fists>();
    weapon->AimOffset = {0.1f, 0.05f};
    weapons->currentWeapon = weapon;
    // The weapon controller was added after MakeHero, so the controller is initialized again to
    // find it.
    controller->Initialization();
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition({0.0f, 1.5f, 10.0f});
    controller->SetLookTarget(&target->transform());
    driver->attack.Aim = true;
    StepSeconds(0.3f);
    const Vector3 me = hero->transform().position();
    const Vector3 at = target->transform().position();
    // The look target replaces the far point in the driver's record; the shift by the weapon goes
    // to the animator and not into lookPos.
    EXPECT_EQ(controller->lookPos, at);
    const float d = Vector3::Distance(me, at);
    // The offset is scaled by the distance, so it stays the same angle at all ranges. The target
    // is about 10.1 m away, which shifts the point some 1.0 to the right and 0.5 up.
    const Vector3 expected = at + hero->transform().right() * (0.1f * d) + Vector3::up() * (0.05f * d);
    EXPECT_NEAR(Vector3::Distance(animator->lookAtPosition(), expected), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(animator->lookAtWeight(), 1.0f);

    driver->attack.Aim = false;
    StepSeconds(0.1f);
    // Without aiming the weapon's offset drops out and the head looks straight at the target.
    EXPECT_NEAR(Vector3::Distance(animator->lookAtPosition(), at), 0.0f, 1e-3f);
}

// Which of the two melee answers to expect: 'swing' true means a punch, false means a smash.
struct MeleeCase {
    std::string name;
    bool smashPrefab;
    bool robotInFront;
    bool swing;
};
void PrintTo(const MeleeCase& c, std::ostream* os) {
    *os << c.name;
}

class LocomotionMelee : public Locomotion, public ::testing::WithParamInterface<MeleeCase> {};

// A punch and a smash exclude each other, so each flag is checked against the other. After the
// attack ends, everything it switched on has to go off again, or it would carry on into the next
// attack.
TEST_P(LocomotionMelee, SwingsOrSmashes) {
    const MeleeCase& c = GetParam();
    GameObject* aim = GameObject::Create("Targets");
    TargetManager* targets = aim->AddComponent<TargetManager>();
    MakeHero();
    if (c.smashPrefab) controller->SmashPrefab = GameObject::CreateTemplate("Smash");
    if (c.robotInFront) {
        // The box spans y from -0.5 to 2.5 and its near face is 1.75 ahead, so at a height of 1.2
        // the robot is squarely in front.
        player->SetNPCShootVectorOffset({0.0f, 1.2f, 0.0f});
        GameObject* robot = GameObject::Create("Robot");
        robot->set_tag("Robot");
        robot->transform().SetPosition({0.0f, 1.0f, 2.0f});
        robot->AddComponent<BoxCollider>()->SetSize({1.0f, 3.0f, 0.5f});
    }
    StepSeconds(0.3f);
    driver->attack.MeleeAttackState = MeleeAttackState::PunchRight1;
    StepSeconds(0.1f);
    EXPECT_EQ(animator->GetBool("DoMelee"), c.swing);
    EXPECT_EQ(animator->GetBool("DoSmash"), !c.swing);
    EXPECT_EQ(controller->meleePerformed, c.swing);
    EXPECT_EQ(controller->useIKLook, c.swing);
    if (c.swing) {
        // The animator picks the punch by the enum's number, so the enum's values and the
        // animator's conditions must agree.
        EXPECT_EQ(animator->GetInteger("Melee"), static_cast<int>(MeleeAttackState::PunchRight1));
    }
    // The crosshair is hidden for either kind of attack.
    EXPECT_TRUE(targets->HideCrosshair);

    driver->attack.MeleeAttackState = MeleeAttackState::None;
    StepSeconds(0.1f);
    EXPECT_FALSE(animator->GetBool("DoMelee"));
    EXPECT_FALSE(animator->GetBool("DoSmash"));
    EXPECT_FALSE(controller->meleePerformed);
    EXPECT_FALSE(targets->HideCrosshair);
}

// A smash needs both the prefab and an empty space in front. A robot within reach turns the attack
// back into a punch.
INSTANTIATE_TEST_SUITE_P(Table, LocomotionMelee,
                         ::testing::Values(MeleeCase{"SwingWithoutSmash", false, false, true},
                                           MeleeCase{"SmashWithNobodyInFront", true, false, false},
                                           MeleeCase{"SwingAtARobotInFront", true, true, true}),
                         [](const ::testing::TestParamInfo<MeleeCase>& info) { return info.param.name; });

// A hero with one thing missing that Move cannot do without, either a component or the attack
// state in the record.
struct BadCase {
    std::string name;
    HeroParts parts;
    bool attackState;
    const char* initError;  // logged by Initialization, or null
};
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class LocomotionBadInput : public Locomotion, public ::testing::WithParamInterface<BadCase> {};

TEST_P(LocomotionBadInput, MoveLogsOnceAndLeavesTheBodyAlone) {
    const BadCase& c = GetParam();
    // Has to be open before MakeHero, because the collider message is logged during
    // Initialization.
    LogCapture log;
    MakeHero(c.parts);
    driver->passAttackState = c.attackState;
    if (c.initError != nullptr) {
        EXPECT_EQ(log.Count(c.initError), 1);
    }
    body->SetVelocity({1.0f, 0.0f, 2.0f});
    Forward(1.0f);
    driver->input.jump = true;
    StepSeconds(0.5f);
    // Half a second is many steps and each of them calls Move, so a count of 1 shows that the
    // message is not repeated every step.
    EXPECT_EQ(log.Count("AnimationController.Move needs"), 1);
    EXPECT_EQ(controller->CurAnimState(), AnimState::Move);
    // The hero does stand on the floor, but Move gives up before it senses the ground, so the flag
    // is still false.
    EXPECT_FALSE(controller->AnimOnGround);
    // The jump was held all the time; had it been carried out, the body would have left at 12 m/s.
    EXPECT_LT(body->velocity().y, 1.0f);
}

// The braces follow the order in HeroParts, capsule first and player second. Only the missing
// capsule is reported by Initialization as well; the other two show up at the first Move.
INSTANTIATE_TEST_SUITE_P(Cases, LocomotionBadInput,
                         ::testing::Values(BadCase{"NoCapsule",
                                                   {false, true},
                                                   true,
                                                   " collider cannot be cast to CapsuleCollider"},
                                           BadCase{"NoPlayer", {true, false}, true, nullptr},
                                           BadCase{"NoAttackState", {true, true}, false, nullptr}),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vc
