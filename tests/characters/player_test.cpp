// The player on flat ground, driven by the input names the on-screen controls write: its move states
// and the camera tuning they choose, stamina for sprints and jumps, the walk factor, jumps and their
// refusals, crouching, landings that hurt and knock it over, swimming and drowning, the reset input,
// death and the return at the hospital.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "camera/camera_manager.h"
#include "camera/config/config.h"
#include "camera/effects/effect_manager.h"
#include "camera/effects/sprint_shake.h"
#include "camera/modes/camera_mode.h"
#include "characters/death/player_die_manager.h"
#include "characters/locomotion/animation_controller.h"
#include "characters/player/player.h"
#include "characters/player/player_trace.h"
#include "characters/player_interactions_manager.h"
#include "characters/player_manager.h"
#include "characters/ragdolls/ragdoll_status.h"
#include "characters/ragdolls/ragdoll_wake_uper.h"
#include "characters/stats/character_stat_display.h"
#include "characters/stats/player_stat_displays.h"
#include "content/camera_rig.h"
#include "content/physics_layers.h"
#include "content/player_builder.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "support/death_screen.h"
#include "support/headless_world.h"
#include "support/virtual_controls.h"

namespace vc {
namespace {

// Counts what the stamina tells its display.
class CountingDisplay : public CharacterStatDisplay {
public:
    void UpdateDisplayValue() override {}
    void OnChanged(float amount) override { changes.push_back(amount); }
    std::vector<float> changes;
};

// Tests start with a player that has had a second to settle on flat ground, a camera rig that
// follows it and a hospital point to return to. They drive it through VirtualControls by input
// name, not by calling the player's own input code.
class FlatGround : public HeadlessWorld, protected VirtualControls {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterPhysicsLayers();
        // The box is 1 m thick and centred at y = -0.5, so its top face lies at y = 0 and heights
        // in the tests count from there. It reaches 200 m each way, which keeps the hospital point
        // at (40, -30) over the ground.
        GameObject* ground = GameObject::Create("Ground");
        ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<BoxCollider>()->SetSize({400.0f, 1.0f, 400.0f});
        GameObject::Create("PlayerInteractionsManager")->AddComponent<PlayerInteractionsManager>();
        GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        // The death test looks at 4.5 s and again at 5.5 s, either side of this 5; change them
        // together.
        GiveDeathScreen(*GameObject::Create("PlayerDieManager")->AddComponent<PlayerDieManager>(), 5.0f);
        hospital = GameObject::Create(PlayerDieManager::kHospitalPointName);
        hospital->transform().SetPosition({40.0f, 0.0f, -30.0f});
        player = BuildPlayer({.position = Vector3::zero(), .yaw = 0.0f});
        BuildCameraRig({.target = &player->transform()});
        // Six steps are 0.1 s, so sixty give the player a second to come to rest before a test
        // measures speed, stamina or height.
        Step(60);
        controller = player->animationController();
        ASSERT_NE(controller, nullptr);
    }
    void TearDown() override {
        // Several tests end with a button or the stick still held; letting go here keeps that
        // input out of the next test.
        VirtualControls::Clear();
        HeadlessWorld::TearDown();
    }

    // Follows the pointers from the manager to the configuration without a null check, so it needs
    // the rig that SetUp builds. The std::string makes a comparison with a case's const char* one
    // of text, not of addresses.
    std::string CameraConfig() const {
        return CameraManager::Instance()->GetCurrentCameraMode()->Configuration()->GetCurrentMode();
    }
    Vector3 Velocity() const { return player->GetComponent<Rigidbody>()->velocity(); }

    Player* player = nullptr;
    AnimationController* controller = nullptr;
    GameObject* hospital = nullptr;
};

struct MoveStateCase {
    const char* name;
    // All of these are pressed before the first step, so a case shows which state wins, not which
    // button came first.
    std::vector<std::string> held;
    Player::MoveState state;
    const char* config;
};

// googletest finds this by argument-dependent lookup, so it must stay in the case type's
// namespace; a failing case then prints its name instead of raw bytes.
void PrintTo(const MoveStateCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerMoveStates : public FlatGround, public ::testing::WithParamInterface<MoveStateCase> {};

TEST_P(PlayerMoveStates, FollowTheButtonsAndChooseTheCameraTuning) {
    const MoveStateCase& c = GetParam();
    for (const std::string& button : c.held) Press(button);
    Step(3);
    EXPECT_EQ(player->state, c.state);
    EXPECT_EQ(CameraConfig(), c.config);
}

// The lambda makes each case's name the suffix of its test. googletest takes only letters, digits
// and underscores there and wants the names unique, so a new case needs a name of that form.
INSTANTIATE_TEST_SUITE_P(
    Buttons, PlayerMoveStates,
    ::testing::Values(
        MoveStateCase{"Nothing", {}, Player::MoveState::Default, "Default"},
        MoveStateCase{"Sprint", {"Sprint"}, Player::MoveState::Sprint, "Sprint"},
        MoveStateCase{"Crouch", {"Crouch"}, Player::MoveState::Crouch, "Crouch"},
        MoveStateCase{"SprintBeatsCrouch", {"Sprint", "Crouch"}, Player::MoveState::Sprint, "Sprint"},
        // Aiming needs a ranged weapon; the fists aim only while they punch.
        MoveStateCase{"AimWithFistsStaysDefault", {"Aim"}, Player::MoveState::Default, "Default"},
        MoveStateCase{"PunchingAimsMelee", {"Fire"}, Player::MoveState::Aim, "MeleeAim"},
        MoveStateCase{"PunchingBeatsCrouch", {"Fire", "Crouch"}, Player::MoveState::Aim, "MeleeAim"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlatGround, SprintingStartsTheShakeAndLettingGoStopsIt) {
    auto* shake = EffectManager::Instance()->GetComponent<SprintShake>();
    ASSERT_NE(shake, nullptr);
    Press("Sprint");
    Step(3);
    EXPECT_TRUE(shake->Playing());
    Release("Sprint");
    Step(3);
    EXPECT_FALSE(shake->Playing());
    EXPECT_EQ(player->state, Player::MoveState::Default);
}

TEST_F(FlatGround, SprintWithTooLittleStaminaIsDroppedAndTheBarBlinks) {
    auto* display = GameObject::Create("StaminaBar")->AddComponent<CountingDisplay>();
    // The display is attached before the stamina is set, so a report made by Set itself would also
    // land in the list. The check on front() therefore requires that the first amount reported is
    // the sprint's full cost, not the 0.3 that was left.
    player->stats.stamina.StatDisplay = display;
    // Without this the stamina could refill during the ten steps and pay for the sprint after all.
    player->stats.stamina.RegenPerSecond = 0.0f;
    player->stats.stamina.Set(0.3f);
    Press("Sprint");
    const Vector3 start = player->transform().position();
    Step(10);
    EXPECT_EQ(player->state, Player::MoveState::Default);
    ASSERT_FALSE(display->changes.empty());
    EXPECT_FLOAT_EQ(display->changes.front(), player->StaminaPerSprint);
    EXPECT_LT(Vector3::Distance(player->transform().position(), start), 0.05f)
        << "the stick is not forced forward";
}

TEST_F(FlatGround, SprintSpendsStaminaAndItRefillsAfterTheDelay) {
    const float full = player->stats.stamina.Current;
    Press("Sprint");
    SetAxis("Vertical", 1.0f);
    StepSeconds(1.0f);
    // Measured from the starting value, so no maximum is assumed. full - spent is then the level
    // at the moment of release, the mark for both later checks.
    const float spent = full - player->stats.stamina.Current;
    EXPECT_NEAR(spent, player->StaminaPerSprint * 1.0f, 0.1f);
    Release("Sprint");
    SetAxis("Vertical", 0.0f);
    StepSeconds(1.0f);
    EXPECT_LE(player->stats.stamina.Current, full - spent + 1e-3f) << "no refill within 1.5 s";
    // Together with the second already waited this makes 4 s since the release, well past the 1.5
    // s pause.
    StepSeconds(3.0f);
    EXPECT_GT(player->stats.stamina.Current, full - spent);
}

struct WalkFactorCase {
    const char* name;
    bool walkByDefault;
    bool walkHeld;
    float length;
};

void PrintTo(const WalkFactorCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerWalkFactor : public FlatGround, public ::testing::WithParamInterface<WalkFactorCase> {};

// A diagonal stick is 1.4 long: the request is cut to 1, then halved while walking.
TEST_P(PlayerWalkFactor, CutsTheRequestToOneThenScalesIt) {
    const WalkFactorCase& c = GetParam();
    // The button reverses the default instead of forcing a walk: with one of the two set the
    // request is halved, with both or neither it stays whole. The stick at (1, 1) gives 1.41, cut
    // to 1, then 0.5 or 1.
    player->WalkByDefault = c.walkByDefault;
    if (c.walkHeld) Press("Walk");
    SetAxis("Horizontal", 1.0f);
    SetAxis("Vertical", 1.0f);
    Step(20);  // the stick's filter has filled
    EXPECT_NEAR(player->move.Magnitude(), c.length, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Walk, PlayerWalkFactor,
                         ::testing::Values(WalkFactorCase{"Runs", false, false, 1.0f},
                                           WalkFactorCase{"WalkButtonWalks", false, true, 0.5f},
                                           WalkFactorCase{"WalkByDefaultWalks", true, false, 0.5f},
                                           WalkFactorCase{"WalkByDefaultWithTheButtonRuns", true, true,
                                                          1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlatGround, AJumpRisesAtTwelveAndCostsStamina) {
    // Read before the run-up, so the check below also requires that twenty steps of plain running
    // cost next to nothing.
    const float stamina = player->stats.stamina.Current;
    SetAxis("Vertical", 1.0f);
    Step(20);
    Press("Jump");
    float peak = 0.0f;
    // Gravity slows the rise from the start, so the highest of ten samples stands for the take-off
    // speed; the last would already be lower.
    for (int i = 0; i < 10; ++i) {
        Step();
        peak = std::max(peak, Velocity().y);
    }
    EXPECT_NEAR(peak, controller->jumpPower, 0.5f);
    EXPECT_FALSE(controller->AnimOnGround);
    EXPECT_NEAR(player->stats.stamina.Current, stamina - player->StaminaPerJump, 0.5f);
    const Vector3 v = Velocity();
    EXPECT_LE(Vector2(v.x, v.z).Magnitude(), controller->airSpeed + 0.1f);
    EXPECT_GT(v.z, 1.0f) << "carried along by the stick";
}

struct JumpRefusalCase {
    const char* name;
    std::vector<std::string> held;
};

void PrintTo(const JumpRefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerJumpRefusals : public FlatGround, public ::testing::WithParamInterface<JumpRefusalCase> {};

TEST_P(PlayerJumpRefusals, StayOnTheGround) {
    for (const std::string& button : GetParam().held) Press(button);
    Step(5);
    Press("Jump");
    Step(10);
    // Ten steps are a sixth of a second. Under 9.8 m/s² alone a jump begun at 12 m/s would still
    // rise at about 10.4, so a limit of 1 tells a refusal from a jump.
    EXPECT_LT(Velocity().y, 1.0f);
    EXPECT_TRUE(controller->AnimOnGround);
}

INSTANTIATE_TEST_SUITE_P(Refusals, PlayerJumpRefusals,
                         ::testing::Values(JumpRefusalCase{"Crouching", {"Crouch"}},
                                           JumpRefusalCase{"Punching", {"Fire"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlatGround, AJumpIsRefusedUnderALowCeiling) {
    GameObject* ceiling = GameObject::Create("Ceiling");
    // The slab is 0.2 m thick, so its underside is at 2.3 m, 0.3 m above the standing capsule of 2
    // m: the player fits below it and only the jump lacks room.
    ceiling->transform().SetPosition({0.0f, 2.4f, 0.0f});
    ceiling->AddComponent<BoxCollider>()->SetSize({4.0f, 0.2f, 4.0f});
    Step(2);
    Press("Jump");
    Step(10);
    EXPECT_LT(Velocity().y, 1.0f);
}

TEST_F(FlatGround, CrouchingShrinksTheCapsuleAtItsRates) {
    auto* capsule = player->GetComponent<CapsuleCollider>();
    Press("Crouch");
    Step(6);  // 0.1 s of physics steps
    EXPECT_NEAR(capsule->height(), 2.0f - 0.4f, 0.05f) << "4 units a second";
    StepSeconds(1.0f);
    EXPECT_NEAR(capsule->height(), 1.2f, 0.01f);
    // The centre sits at half the height, 0.6 of 1.2, so the capsule's bottom stays at the feet
    // while its top comes down.
    EXPECT_NEAR(capsule->center().y, 0.6f, 0.01f);
}

// A full stick runs at 0.8 of the root speed; a sprint at the whole of it, and a tenth more.
TEST_F(FlatGround, SprintingOnTheGroundIsATenthFaster) {
    SetAxis("Vertical", 1.0f);
    // The first 1.5 s bring the player up to speed. Only the second after them is measured, so the
    // distance in metres is also the speed in m/s.
    StepSeconds(1.5f);
    Vector3 from = player->transform().position();
    StepSeconds(1.0f);
    const float run = Vector3::Distance(player->transform().position(), from);
    Press("Sprint");
    StepSeconds(1.5f);
    from = player->transform().position();
    StepSeconds(1.0f);
    const float sprint = Vector3::Distance(player->transform().position(), from);
    // Both figures come from a root speed of 5.5 m/s: 0.8 x 5.5 = 4.4 for the run, 5.5 x 1.1 =
    // 6.05 for the sprint.
    EXPECT_NEAR(run, 4.4f, 0.2f);
    EXPECT_NEAR(sprint, 5.5f * 1.1f, 0.25f);
}

// A landing at 12 m/s by a 75 kg body costs (12 - 10)^2 = 4; the player lies in its ragdoll and
// gets up where it lies.
TEST_F(FlatGround, ALandingAtTwelveCostsFourKnocksOverAndTheBodyGetsUp) {
    // Reports the impact directly instead of dropping the player, so the speed is exactly 12 and
    // the health can be compared as an exact figure.
    player->OnFallImpact({0.0f, -12.0f, 0.0f});
    EXPECT_FLOAT_EQ(player->Health.Current, 96.0f);
    ASSERT_NE(player->CurrentRagdoll(), nullptr);
    // While the ragdoll lies there the player's own object is switched off; the two have to change
    // places again when the body gets up.
    EXPECT_FALSE(player->gameObject()->activeSelf());
    StepSeconds(8.0f);
    EXPECT_EQ(player->CurrentRagdoll(), nullptr);
    EXPECT_TRUE(player->gameObject()->activeSelf());
    EXPECT_TRUE(player->enabled());
    EXPECT_EQ(CameraManager::Instance()->CameraTarget.get(), &player->transform());
}

struct LandingCase {
    const char* name;
    float speed;
    bool inWater;
    float health;
    bool ragdoll;  // a knock-over, or the dead body
};

void PrintTo(const LandingCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerLandings : public FlatGround, public ::testing::WithParamInterface<LandingCase> {};

// Above 10 m/s the damage is (speed - 10) squared: 12 costs 4 and leaves 96, 20 costs 100 and
// leaves 0. At exactly 10 nothing is lost and he stays on his feet.
TEST_P(PlayerLandings, HurtAboveTenOutOfWater) {
    const LandingCase& c = GetParam();
    // No step runs between this flag and the impact, so the landing is judged by the value given
    // here.
    player->IsInWater = c.inWater;
    player->OnFallImpact({0.0f, -c.speed, 0.0f});
    EXPECT_FLOAT_EQ(player->Health.Current, c.health);
    EXPECT_EQ(player->CurrentRagdoll() != nullptr, c.ragdoll);
}

INSTANTIATE_TEST_SUITE_P(Speeds, PlayerLandings,
                         ::testing::Values(LandingCase{"TenIsSafe", 10.0f, false, 100.0f, false},
                                           LandingCase{"TwelveCostsFour", 12.0f, false, 96.0f, true},
                                           LandingCase{"TwentyCostsAHundred", 20.0f, false, 0.0f, true},
                                           LandingCase{"IntoWaterIsSafe", 20.0f, true, 100.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A landing that kills leaves a body that stays down: its ragdoll never starts getting up.
TEST_F(FlatGround, AFatalLandingLeavesNoRagdollThatGetsUp) {
    // Three points against a cost of 4, so the same landing that knocks a healthy player over
    // kills this one.
    player->Health.Set(3.0f);
    player->OnFallImpact({0.0f, -12.0f, 0.0f});
    ASSERT_TRUE(player->Dead);
    GameObject* ragdoll = player->CurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    auto* wakeUper = ragdoll->GetComponentInChildren<RagdollWakeUper>(true);
    ASSERT_NE(wakeUper, nullptr);
    EXPECT_EQ(wakeUper->MainObject(), nullptr);
}

// A real fall: the landing the controller reports is the speed of the drop.
TEST_F(FlatGround, AFallFromTenMetresHurtsByItsLandingSpeed) {
    player->transform().SetPosition({0.0f, 10.0f, 0.0f});
    StepSeconds(3.0f);
    // sqrt(2 g h) = 14 m/s: about (14 - 10)^2 = 16, less for a sample a few steps before the ground.
    EXPECT_LT(player->Health.Current, 95.0f);
    // Damage of 16 would leave 84. The window from 80 to 95 allows damage of 5 to 20, which means
    // landing speeds of about 12.2 to 14.5 m/s.
    EXPECT_GT(player->Health.Current, 80.0f);
}

TEST_F(FlatGround, TheResetInputRefillsALivingPlayer) {
    int resurrected = 0;
    // Counting the event separates two ways to full health: the reset of a living player fills the
    // stats without going through a resurrection.
    player->ResurrectedEvent.Add([&] { ++resurrected; });
    player->Health.Set(50.0f);
    player->stats.stamina.Set(20.0f);
    Press("Reset");
    Step(2);
    EXPECT_FLOAT_EQ(player->Health.Current, player->Health.Max);
    EXPECT_FLOAT_EQ(player->stats.stamina.Current, player->stats.stamina.Max);
    EXPECT_EQ(resurrected, 0);
}

// The resurrect starts the animator over: the legs do not run on from the speed they had, and the
// stride it interrupted does not become the rig's rest pose.
TEST_F(FlatGround, AResurrectedPlayerStartsOverStandingStill) {
    Animator* animator = controller->MainAnimator.get();
    ASSERT_NE(animator, nullptr);
    Transform* thigh = animator->GetBoneTransform(engine::HumanBone::LeftUpperLeg);
    ASSERT_NE(thigh, nullptr);
    StepSeconds(2.0f);
    const Quaternion standing = thigh->localRotation();
    SetAxis("Vertical", 1.0f);
    StepSeconds(0.7f);
    ASSERT_GT(animator->GetFloat("Forward"), 0.5f);
    SetAxis("Vertical", 0.0f);
    player->Resurrect();
    // Checked after a single step, so that a "Forward" that only fades out slowly is caught.
    Step();
    EXPECT_LT(animator->GetFloat("Forward"), 0.05f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Grounded"));
    StepSeconds(2.0f);
    EXPECT_LT(Quaternion::Angle(standing, thigh->localRotation()), 2.0f) << "degrees";
}

TEST_F(FlatGround, AfterADeathThePlayerIsBackAtTheHospital) {
    player->Die();
    ASSERT_TRUE(player->Dead);
    ASSERT_NE(player->CurrentRagdoll(), nullptr);
    StepSeconds(4.5f);
    EXPECT_TRUE(player->Dead) << "the dead body lies a while";
    StepSeconds(1.0f);
    EXPECT_FALSE(player->Dead);
    EXPECT_EQ(player->CurrentRagdoll(), nullptr);
    EXPECT_TRUE(player->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(player->Health.Current, player->Health.Max);
    EXPECT_LT(Vector3::Distance(player->transform().position(), hospital->transform().position()), 0.5f);
}

// Flying above the ceiling hurts every step and the HUD's danger line says so until the player is
// back below it.
TEST_F(FlatGround, AboveTheFlightCeilingThePlayerIsHurtAndWarned) {
    auto* hud = GameObject::Create("Hud")->AddComponent<PlayerStatDisplays>();
    std::vector<std::string> warnings;
    hud->ActivateDanger = [&](std::string_view message) { warnings.emplace_back(message); };
    hud->DeactivateDanger = [&] { warnings.emplace_back(); };
    player->defMoveState = Player::MoveState::Fly;
    player->transform().SetPosition({0.0f, player->MaxHigh + 20.0f, 0.0f});
    StepSeconds(1.0f);
    // One second above the ceiling costs about OverHighDamagePerTic, so despite its name the
    // figure works as an amount per second.
    EXPECT_NEAR(player->Health.Current, 100.0f - player->OverHighDamagePerTic, 1.0f);
    // One entry after a whole second of steps: the warning is given once, not again with each
    // hurt.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "You are too hight. \xD0\xA1ome down!");
    player->transform().SetPosition({0.0f, 1.0f, 0.0f});
    Step(3);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[1], "") << "hidden below the ceiling";
}

TEST_F(FlatGround, TheTraceLineSaysWhereThePlayerIsAndHowItFares) {
    // Nothing is stepped between these settings and Describe, so the player does not fall from 2.3
    // m and the values print as set.
    player->transform().SetPosition({1.2f, 2.3f, 5.3f});
    player->stats.stamina.Set(87.0f);
    controller->AnimOnGround = true;
    std::array<char, 256> line{};
    PlayerTrace::Describe(line, *player, 3.0f);
    EXPECT_STREQ(
        line.data(),
        "t=3.00 pos=(1.20,2.30,5.30) state=Default anim=Move ground=1 ragdoll=0 hp=100.0 stamina=87.0");
}

// A water volume whose surface stands 3 m above the ground: the player swims at 1.6 below it.
class DeepWater : public FlatGround {
protected:
    void SetUp() override {
        FlatGround::SetUp();
        GameObject* water = GameObject::Create("Water");
        water->set_layer(Layers::Water);
        // The box is centred 3 m below this object and is 6 m high, so it reaches from y = -3 to y
        // = 3: the object's own height marks the surface and the water goes down through the
        // ground.
        water->transform().SetPosition({0.0f, 3.0f, 0.0f});
        auto* volume = water->AddComponent<BoxCollider>();
        volume->SetSize({40.0f, 6.0f, 40.0f});
        volume->SetCenter({0.0f, -3.0f, 0.0f});
        volume->SetIsTrigger(true);
        Step(30);
    }
};

TEST_F(DeepWater, ThePlayerSwimsAtTheSurfaceWithStaminaLeft) {
    StepSeconds(2.0f);
    EXPECT_TRUE(player->IsSwiming);
    EXPECT_FALSE(player->IsDrowning);
    // SwimOffset is added to the surface height, so it has to be negative: 1.6 m below 3 gives
    // about y = 1.4.
    EXPECT_NEAR(player->transform().position().y, 3.0f + player->SwimOffset, 0.1f);
    EXPECT_FLOAT_EQ(player->Health.Current, 100.0f);
}

TEST_F(DeepWater, SwimmingWithoutStaminaDrowns) {
    // With no refill the stamina stays at zero, so the drowning goes on for the whole second.
    player->stats.stamina.RegenPerSecond = 0.0f;
    player->stats.stamina.Set(0.0f);
    StepSeconds(1.0f);
    EXPECT_TRUE(player->IsDrowning);
    EXPECT_NEAR(player->Health.Current, 100.0f - player->DamagePerDrow * 1.0f, 1.0f);
}

// Drowned, the body floats at the surface instead of sinking to the bottom.
TEST_F(DeepWater, ADrownedPlayersBodyFloats) {
    player->stats.stamina.RegenPerSecond = 0.0f;
    player->stats.stamina.Set(0.0f);
    player->Health.Set(5.0f);
    StepSeconds(1.0f);
    ASSERT_TRUE(player->Dead);
    Transform* hips = player->GetRagdollHips();
    ASSERT_NE(hips, nullptr);
    StepSeconds(3.0f);
    // Taken at the hips and counted down from the surface at y = 3; a body on the bottom would
    // read close to 3.
    const float depth = 3.0f - hips->position().y;
    EXPECT_GT(depth, 0.0f);
    EXPECT_LT(depth, 1.0f) << "the ground is 3 m down";
}

}  // namespace
}  // namespace vc
