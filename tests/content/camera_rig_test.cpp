// The camera rig in a scene: its objects and registered modes, the player walking by the input record
// in the camera's yaw frame and switching the camera's tuning, and the on-foot camera following it and
// staying in front of a wall it backs into.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "camera/collision/camera_collision.h"
#include "camera/camera_manager.h"
#include "camera/config/config.h"
#include "camera/effects/effect_manager.h"
#include "camera/effects/explosion_cfx.h"
#include "camera/effects/fall.h"
#include "camera/effects/fire_kick.h"
#include "camera/input/input_manager.h"
#include "camera/effects/sprint_shake.h"
#include "camera/effects/stomp.h"
#include "camera/modes/third_person_camera_mode_big.h"
#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "characters/player_manager.h"
#include "content/camera_rig.h"
#include "content/physics_layers.h"
#include "content/player_builder.h"
#include "content/scene_registry.h"
#include "engine/core/scene_manager.h"
#include "engine/input/virtual_input.h"
#include "engine/physics/box_collider.h"
#include "engine/prelude.h"
#include "engine/render/camera.h"
#include "support/headless_world.h"
#include "support/virtual_controls.h"
#include "weapons/target_manager.h"

namespace vc {
namespace {

constexpr float kGroundY = 2.3f;

// A flat ground with the rig and the player on it, driven through the on-screen controls' names.
class CameraRig : public HeadlessWorld, protected VirtualControls {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterPhysicsLayers();
        GameObject* ground = GameObject::Create("Ground");
        ground->transform().SetPosition({0.0f, kGroundY - 0.5f, 0.0f});
        ground->AddComponent<BoxCollider>()->SetSize({400.0f, 1.0f, 400.0f});
        GameObject::Create("PlayerInteractionsManager")->AddComponent<PlayerInteractionsManager>();
        GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
    }
    void TearDown() override {
        VirtualControls::Clear();
        HeadlessWorld::TearDown();
    }

    // The player at the origin facing 'yaw', the rig behind it; then the 1 s hold behind the target.
    void Build(float yaw) {
        player = BuildPlayer({.position = {0.0f, kGroundY, 0.0f}, .yaw = yaw});
        rig = BuildCameraRig({.target = &player->transform()});
        Step(90);
    }

    Camera* camera() const { return CameraManager::Instance()->OrlenCamera.get(); }
    Config* onFootConfig() const { return CameraManager::Instance()->GetCurrentCameraMode()->Configuration(); }
    Vector3 Flat(Vector3 v) const { return Vector3{v.x, 0.0f, v.z}.Normalized(); }

    Player* player = nullptr;
    GameObject* rig = nullptr;
};

TEST_F(CameraRig, HoldsItsObjectsAndStartsOnTheOnFootCameraBehindTheTarget) {
    Build(0.0f);
    for (const char* name : {"Main Camera", "CameraManager", "ThirdPersonBig", "Fly", "Vehicle", "Dead", "Shop",
                             "CameraCollision", "EffectManager", "CameraInput"}) {
        EXPECT_NE(rig->transform().Find(name), nullptr) << name;
    }
    CameraManager* manager = CameraManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->OrlenCamera.get(), rig->transform().Find("Main Camera")->gameObject()->GetComponent<Camera>());
    EXPECT_EQ(Camera::main(), manager->OrlenCamera.get());
    for (Modes::Type type : {Modes::Type::Fly, Modes::Type::ThirdPersonVehicle, Modes::Type::Dead, Modes::Type::Shop,
                             Modes::Type::ThirdPersonBig}) {
        CameraMode* mode = manager->GetCameraModeByType(type);
        ASSERT_NE(mode, nullptr) << Modes::Name(type);
        EXPECT_EQ(mode->Type(), type);
    }
    CameraMode* current = manager->GetCurrentCameraMode();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->Type(), Modes::Type::ThirdPersonBig);
    EXPECT_EQ(manager->CameraTarget.get(), &player->transform());
    EXPECT_EQ(current->Target.get(), &player->transform());
    EXPECT_EQ(PlayerInteractionsManager::Instance()->Player.get(), &player->transform());
    EXPECT_NE(CameraCollision::Instance(), nullptr);
    EXPECT_NE(InputManager::Instance(), nullptr);
    EXPECT_EQ(player->gameObject()->tag(), "Player");
    EXPECT_EQ(player->gameObject()->layer(), Layers::Character);

    // Held behind the target: the view looks along the target's forward, from behind it.
    const Vector3 view = Flat(camera()->transform().forward());
    EXPECT_GT(Vector3::Dot(view, Vector3::forward()), 0.99f);
    EXPECT_LT(camera()->transform().position().z, player->transform().position().z - 1.0f);
}

// The scene frames the on-foot camera: the look point 1.4 m above the feet, the camera 4 m from it,
// 12 degrees down.
TEST_F(CameraRig, FramesTheTargetFromFourMetresAtTwelveDegreesDown) {
    Build(0.0f);
    Step(60);  // the distance eases in from the one the mode found at activation
    const Vector3 look = player->transform().position() + Vector3{0.0f, 1.4f, 0.0f};
    const Transform& eye = camera()->transform();
    EXPECT_NEAR(Vector3::Distance(eye.position(), look), 4.0f, 0.01f);
    EXPECT_NEAR(std::asin(-eye.forward().y) * Mathf::Rad2Deg, 12.0f, 0.1f);
    const Vector3 toLook = (look - eye.position()).Normalized();
    EXPECT_GT(Vector3::Dot(eye.forward(), toLook), 0.9999f);
}

TEST_F(CameraRig, EffectsCarryTuningThatNeverDividesByZero) {
    Build(0.0f);
    EffectManager* effects = EffectManager::Instance();
    ASSERT_NE(effects, nullptr);
    auto* stomp = effects->GetComponent<Stomp>();
    auto* fall = effects->GetComponent<Fall>();
    auto* blast = effects->GetComponent<ExplosionCFX>();
    auto* kick = effects->GetComponent<FireKick>();
    ASSERT_TRUE(stomp && fall && blast && kick && effects->GetComponent<SprintShake>());
    for (float mass : {stomp->Mass, fall->Mass, blast->Mass}) EXPECT_GT(mass, 0.0f);
    EXPECT_GT(fall->Force, 0.0f);
    EXPECT_GT(fall->ForceFrames, 0);
    EXPECT_GT(kick->KickTime, 0.0f);
    EXPECT_LT(kick->KickTime, kick->Length);

    // Played through, each one leaves the camera at finite numbers.
    fall->ImpactVelocity = 12.0f;
    kick->KickAngle = 5.0f;
    blast->position = camera()->transform().position() + Vector3{3.0f, 0.0f, 3.0f};
    for (CameraEffects::Type type : {CameraEffects::Type::Explosion, CameraEffects::Type::Stomp,
                                     CameraEffects::Type::Earthquake, CameraEffects::Type::Yes, CameraEffects::Type::No,
                                     CameraEffects::Type::FireKick}) {
        CameraEffect* effect = effects->Create(type);
        ASSERT_NE(effect, nullptr);
        effect->Play();
    }
    fall->Play();
    for (int frame = 0; frame < 240; ++frame) {
        Step();
        const Vector3 p = camera()->transform().position();
        const Quaternion q = camera()->transform().rotation();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "frame " << frame;
        ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.w)) << "frame " << frame;
    }
}

struct WalkCase {
    const char* name;
    float yaw;          // the player's (and so the camera's) heading, degrees
    Vector2 stick;      // the move stick
    Vector3 expected;   // the walking direction in the world
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class CameraRigWalk : public CameraRig, public ::testing::WithParamInterface<WalkCase> {};

// The stick is read in the camera's yaw frame: forward is where the camera looks, not world forward.
TEST_P(CameraRigWalk, MovesByTheStickInTheCamerasYawFrame) {
    const WalkCase& c = GetParam();
    Build(c.yaw);
    SetAxis("Horizontal", c.stick.x);
    SetAxis("Vertical", c.stick.y);
    // The body turns toward the stick's direction first, then runs that way.
    Step(30);
    const Vector3 turned = player->transform().position();
    Step(30);
    const Vector3 moved = player->transform().position() - turned;
    EXPECT_GT(Vector3::Dot(Flat(moved), c.expected), 0.97f) << moved.x << ", " << moved.z;
    EXPECT_NEAR(moved.y, 0.0f, 1e-3f) << "kept on the ground";
    // Running about 4.4 m/s for half a second.
    EXPECT_GT(moved.Magnitude(), 1.9f);
    EXPECT_LT(moved.Magnitude(), 2.4f);
    // Turned to face where it runs (the camera swinging behind it turns the stick's frame a little).
    EXPECT_GT(Vector3::Dot(Flat(player->transform().forward()), c.expected), 0.9f);
}

INSTANTIATE_TEST_SUITE_P(
    Sticks, CameraRigWalk,
    ::testing::Values(WalkCase{"ForwardAlongTheView", 90.0f, {0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}},
                      WalkCase{"RightOfTheView", 90.0f, {1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
                      WalkCase{"LeftOfTheView", 0.0f, {-1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
                      WalkCase{"BackTowardTheCamera", 180.0f, {0.0f, -1.0f}, {0.0f, 0.0f, 1.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// The ground ray keeps the feet on whatever it walks over: up a low step, and a waist-high block
// stops it instead.
TEST_F(CameraRig, WalksUpALowStepAndIsStoppedByAHighOne) {
    GameObject* step = GameObject::Create("Step");
    step->transform().SetPosition({0.0f, kGroundY + 0.05f, 6.0f});
    step->AddComponent<BoxCollider>()->SetSize({10.0f, 0.1f, 6.0f});  // z from 3 to 9, a 0.1 m kerb
    GameObject* block = GameObject::Create("Block");
    block->transform().SetPosition({0.0f, kGroundY + 0.5f, 14.0f});
    block->AddComponent<BoxCollider>()->SetSize({10.0f, 1.0f, 6.0f});  // its face at z = 11
    Build(0.0f);
    SetAxis("Vertical", 1.0f);
    Step(90);  // about 5 m: on the step
    EXPECT_GT(player->transform().position().z, 3.5f);
    EXPECT_NEAR(player->transform().position().y, kGroundY + 0.1f, 0.02f);
    Step(240);
    EXPECT_NEAR(player->transform().position().z, 11.0f - 0.35f, 0.1f) << "stopped at the block's face";
    EXPECT_NEAR(player->transform().position().y, kGroundY, 0.02f) << "down off the step onto the ground";
}

TEST_F(CameraRig, SwitchesTheTuningAndTheSprintShakeWithAimAndSprint) {
    Build(0.0f);
    auto* shake = EffectManager::Instance()->GetComponent<SprintShake>();
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(onFootConfig()->GetCurrentMode(), "Default");
    EXPECT_EQ(onFootConfig()->GetCurrentMode(), "Default");

    // Punching aims the fists: the melee aim tuning narrows the view to 40 degrees once its blend is
    // through.
    Press("Fire");
    Step(2);
    EXPECT_EQ(onFootConfig()->GetCurrentMode(), "MeleeAim");
    Step(30);
    EXPECT_NEAR(camera()->fieldOfView, 40.0f, 0.01f);
    Release("Fire");

    Press("Sprint");
    Step(2);
    EXPECT_EQ(onFootConfig()->GetCurrentMode(), "Sprint");
    EXPECT_TRUE(shake->Playing());
    EXPECT_TRUE(shake->Loop);
    // Sprinting runs at the root speed and a tenth more: about 6 m/s.
    SetAxis("Vertical", 1.0f);
    Step(60);
    const float z0 = player->transform().position().z;
    Step(60);
    EXPECT_NEAR(player->transform().position().z - z0, 6.05f, 0.3f);
    // The shake loops on past its one-second length while the sprint lasts.
    EXPECT_TRUE(shake->Playing());
    Release("Sprint");
    SetAxis("Vertical", 0.0f);
    Step(2);
    EXPECT_EQ(onFootConfig()->GetCurrentMode(), "Default");
    EXPECT_FALSE(shake->Playing());
    EXPECT_NEAR(camera()->fieldOfView, 60.0f, 0.01f);
}

TEST_F(CameraRig, TheCameraFollowsThePlayerDownTheStreet) {
    Build(0.0f);
    SetAxis("Vertical", 1.0f);
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        const Vector3 target = player->transform().position();
        const Vector3 eye = camera()->transform().position();
        // Behind the target and looking at it, never far.
        ASSERT_LT(eye.z, target.z) << "frame " << frame;
        ASSERT_LT(Vector3::Distance(eye, target), 6.0f) << "frame " << frame;
    }
    EXPECT_GT(player->transform().position().z, 10.0f);
    const Vector3 toTarget = Flat(player->transform().position() - camera()->transform().position());
    EXPECT_GT(Vector3::Dot(Flat(camera()->transform().forward()), toTarget), 0.99f);
}

// The look pad's axis orbits the camera around the player at the same distance, still looking at
// it; left alone, the camera swings back behind it.
TEST_F(CameraRig, TheLookPadOrbitsTheCameraAndItSwingsBackBehind) {
    Build(0.0f);
    const Vector3 look = player->transform().position() + Vector3::up() * 1.4f;
    const float distance = Vector3::Distance(camera()->transform().position(), look);
    EXPECT_GT(Vector3::Dot(Flat(camera()->transform().forward()), Vector3::forward()), 0.99f);

    SetAxis("Horizontal_R", 0.02f);  // 0.16 rad of yaw a frame at the on-foot turn speed
    Step(10);
    SetAxis("Horizontal_R", 0.0f);
    Step();
    const Transform& view = camera()->transform();
    EXPECT_LT(std::abs(Vector3::Dot(Flat(view.forward()), Vector3::forward())), 0.2f) << "about a quarter turn";
    EXPECT_GT(Vector3::Dot(view.forward(), (look - view.position()).Normalized()), 0.99f);
    EXPECT_NEAR(Vector3::Distance(view.position(), look), distance, 0.3f);

    Step(150);  // a second without input, then the swing back
    EXPECT_GT(Vector3::Dot(Flat(camera()->transform().forward()), Vector3::forward()), 0.95f);
}

// The player backs toward a wall that stands behind the camera: the collision pulls the camera
// in, and it comes to rest between the wall and the player, never in the wall or beyond it. The
// player lets go of the stick a metre short of the wall and comes to rest before it: the camera
// comes no closer than half a metre behind it.
TEST_F(CameraRig, BackingIntoAWallKeepsTheCameraInFrontOfIt) {
    constexpr float kWallFace = -6.0f;  // the wall's face toward the player, along z
    constexpr float kStop = kWallFace + 1.0f;
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPosition({0.0f, kGroundY + 10.0f, kWallFace - 5.0f});
    wall->AddComponent<BoxCollider>()->SetSize({40.0f, 20.0f, 10.0f});
    Build(0.0f);
    ASSERT_GT(camera()->transform().position().z, kWallFace) << "the camera starts in front of the wall";

    // Punching, the player faces its look point and steps back by the stick instead of turning round.
    Press("Fire");
    SetAxis("Vertical", -1.0f);
    // About 2 s of running backwards covers the 5 m; on the way the camera is pulled in as fast as
    // the wall comes closer: not one frame shows the inside of the wall.
    int frame = 0;
    for (; frame < 180 && player->transform().position().z > kStop; ++frame) {
        Step();
        ASSERT_GT(camera()->transform().position().z, kWallFace) << "frame " << frame << " of the walk";
    }
    EXPECT_LT(frame, 180) << "the player reached the wall";
    SetAxis("Vertical", 0.0f);
    Release("Fire");
    // Standing there, the camera settles in front of the wall and stays there.
    Step(60);
    EXPECT_GT(player->transform().position().z, kWallFace + 0.5f) << "the player came to rest before the wall";
    for (frame = 0; frame < 60; ++frame) {
        Step();
        const Vector3 eye = camera()->transform().position();
        ASSERT_GT(eye.z, kWallFace) << "frame " << frame << ": the camera is in or behind the wall";
        ASSERT_LT(eye.z, player->transform().position().z) << "frame " << frame;
    }
}

// The aiming service the on-foot camera reads: the offset on the target turns with the target.
TEST_F(CameraRig, TargetManagerGivesTheAimOffsetInTheTargetsAxes) {
    auto* targeting = GameObject::Create("TargetManager")->AddComponent<TargetManager>();
    EXPECT_EQ(TargetManager::Instance.get(), targeting);
    targeting->autoAimOffset = {0.0f, 1.0f, 2.0f};
    EXPECT_EQ(targeting->TargetLocalOffset(), Vector3::zero()) << "no target, no offset";
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->transform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    targeting->AutoAimTarget = &enemy->transform();
    const Vector3 offset = targeting->TargetLocalOffset();
    EXPECT_NEAR(offset.x, 2.0f, 1e-5f);
    EXPECT_NEAR(offset.y, 1.0f, 1e-5f);
    EXPECT_NEAR(offset.z, 0.0f, 1e-5f);
    Object::Destroy(enemy);
    Step();
    EXPECT_EQ(targeting->TargetLocalOffset(), Vector3::zero()) << "a destroyed target gives no offset";
    Object::Destroy(targeting->gameObject());
    Step();
    EXPECT_EQ(TargetManager::Instance.get(), nullptr);
}

// The game scene puts the rig behind the player on a street of the city.
class CameraRigGameScene : public HeadlessWorld {};

TEST_F(CameraRigGameScene, HasTheRigBehindThePlayerOnAStreet) {
    RegisterScenes();
    SceneManager::LoadScene("Game");
    Step(90);
    auto* player = Object::FindObjectOfType<Player>();
    ASSERT_NE(player, nullptr);
    CameraManager* manager = CameraManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->CameraTarget.get(), &player->transform());
    ASSERT_NE(manager->GetCurrentCameraMode(), nullptr);
    EXPECT_EQ(manager->GetCurrentCameraMode()->Type(), Modes::Type::ThirdPersonBig);
    ASSERT_NE(GameObject::Find("Game/GameCamera"), nullptr);
    EXPECT_EQ(Camera::main(), manager->OrlenCamera.get());
    EXPECT_EQ(PlayerInteractionsManager::Instance()->Player.get(), &player->transform());
    // On the road surface, and the camera behind it at a few metres.
    EXPECT_NEAR(player->transform().position().y, 2.3f, 0.05f);
    const Vector3 eye = Camera::main()->transform().position();
    EXPECT_LT(Vector3::Distance(eye, player->transform().position()), 6.0f);
    EXPECT_GT(Vector3::Dot(Vector3{player->transform().forward().x, 0.0f, player->transform().forward().z},
                           player->transform().position() - eye),
              0.0f);
}

}  // namespace
}  // namespace vc
