// The on-foot camera in a real rig: the hold behind the target after activation, the pitch limits,
// the pitch return, the teleport cap of the follow speed, auto-aim per press, the follow point with
// no spring, the aim field of view and the camera kept in front of a wall.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "camera/collision/camera_collision.h"
#include "camera/camera_manager.h"
#include "camera/config/collision_config.h"
#include "camera/input/game_input.h"
#include "camera/input/input_manager.h"
#include "camera/modes/third_person_camera_mode_big.h"
#include "camera/config/third_person_config_big.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "support/headless_world.h"
#include "weapons/target_manager.h"

namespace vc {
namespace {

constexpr float kFrame = 1.0f / 64.0f;  // exact in binary, so timings land on whole frames

// Writes whatever the test holds into the record every refresh.
class ScriptedInput : public GameInput {
public:
    InputPreset PresetType() const override { return InputPreset::ThirdPerson; }
    void UpdateInput(InputArray& inputs) override {
        SetInput(inputs, InputType::Rotate, rotate);
        SetInput(inputs, InputType::Move, move);
        SetInput(inputs, InputType::Aim, aim);
        SetInput(inputs, InputType::Reset, reset);
    }
    Vector2 rotate;
    Vector2 move;
    bool aim = false;
    bool reset = false;
};

// Moves its object in the physics step, before the camera samples it.
class Mover : public GameBehaviour {
public:
    Mover() { executionOrder = -1000; }
    void FixedUpdate() override { transform().SetPosition(transform().position() + velocity * Time::deltaTime()); }
    Vector3 velocity;
};

float Degrees(float radians) { return radians * Mathf::Rad2Deg; }

class OnFootCamera : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        runtime.reset();
        engine::RuntimeOptions options;
        options.headless = true;
        options.frameTime = kFrame;
        options.dataDir = dataDir;
        runtime = std::make_unique<engine::Runtime>(options);
    }

    // The rig as the game builds it, under an inactive root that is switched on at the end.
    void BuildRig(Quaternion targetRotation = Quaternion::identity(), bool ring = false) {
        GameObject* player = GameObject::Create("Player");
        player->transform().SetRotation(targetRotation);
        target = &player->transform();
        mover = player->AddComponent<Mover>();

        GameObject* root = GameObject::Create("GameCamera");
        root->SetActive(false);
        GameObject* cameraObject = GameObject::Create("Main Camera", root);
        cameraObject->set_tag(Camera::MainCameraTag);
        camera = cameraObject->AddComponent<Camera>();
        cameraObject->transform().SetPosition({0.0f, 1.0f, -5.0f});

        GameObject* collisionObject = GameObject::Create("CameraCollision", root);
        collisionObject->AddComponent<CollisionConfig>();
        collisionObject->AddComponent<CameraCollision>();

        GameObject* inputObject = GameObject::Create("CameraInput", root);
        input = inputObject->AddComponent<ScriptedInput>();
        inputObject->AddComponent<InputManager>();

        GameObject* modeObject = GameObject::Create("ThirdPersonBig", root);
        config = modeObject->AddComponent<ThirdPersonConfigBIG>();
        mode = modeObject->AddComponent<ThirdPersonCameraModeBIG>();
        mode->dbgRing = ring;

        GameObject* managerObject = GameObject::Create("CameraManager", root);
        auto* manager = managerObject->AddComponent<CameraManager>();
        manager->OrlenCamera = camera;
        manager->ActivateModeOnStart = mode;
        manager->CameraTarget = target;
        root->SetActive(true);
    }

    // Past the hold of one second after activation.
    void Settle() { Step(70); }

    Vector3 Forward() const { return camera->transform().forward(); }
    float Yaw() const { return Degrees(std::atan2(Forward().x, Forward().z)); }
    float Elevation() const { return Degrees(std::asin(Mathf::Clamp(Forward().y, -1.0f, 1.0f))); }

    Transform* target = nullptr;
    Mover* mover = nullptr;
    Camera* camera = nullptr;
    ScriptedInput* input = nullptr;
    ThirdPersonConfigBIG* config = nullptr;
    ThirdPersonCameraModeBIG* mode = nullptr;
};

TEST_F(OnFootCamera, RotationHasNoVisibleEffectForOneSecondAfterActivation) {
    BuildRig(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    input->rotate = {0.01f, 0.02f};
    Step(60);  // 0.94 s: held behind the target (facing +x) at the home pitch of 0
    EXPECT_NEAR(Yaw(), 90.0f, 0.01f);
    EXPECT_NEAR(Elevation(), 0.0f, 0.01f);
    Step(6);  // the hold has ended; the input turns the view again
    EXPECT_GT(Yaw(), 95.0f);
    EXPECT_GT(Elevation(), 5.0f);  // positive input looks up
}

TEST_F(OnFootCamera, AResetPressHoldsTheViewBehindTheTargetForATenthOfASecond) {
    BuildRig();
    Settle();
    input->rotate = {0.02f, 0.0f};
    Step(5);
    ASSERT_GT(Yaw(), 20.0f);
    input->reset = true;
    Step(1);
    EXPECT_NEAR(Yaw(), 0.0f, 0.01f);
    input->reset = false;
    Step(5);  // 0.1 s is 6.4 frames of 1/64 s
    EXPECT_NEAR(Yaw(), 0.0f, 0.01f);
    Step(2);
    EXPECT_GT(Yaw(), 1.0f);
}

TEST_F(OnFootCamera, TheViewSwingsBackBehindTheTargetAfterTheRotationStops) {
    struct Case {
        float heading;  // the target's yaw, degrees
        float inputX;
    };
    // Behind a target facing -z the yaw reads near +180 on one side and -180 on the other.
    const Case cases[] = {{0.0f, 0.025f}, {180.0f, 0.025f}, {180.0f, -0.025f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heading << " " << c.inputX);
        TearDown();
        SetUp();
        BuildRig(Quaternion::Euler(0.0f, c.heading, 0.0f));
        Settle();
        input->rotate = {c.inputX, 0.0f};
        Step(1);
        EXPECT_NEAR(std::fabs(Mathf::DeltaAngle(c.heading, Yaw())), 0.2f * Mathf::Rad2Deg, 0.01f);
        input->rotate = Vector2::zero();
        Step(60);  // within the second without input: no swing yet
        EXPECT_NEAR(std::fabs(Mathf::DeltaAngle(c.heading, Yaw())), 0.2f * Mathf::Rad2Deg, 0.01f);
        Step(128);
        // The swing stops once within 0.1 rad of home and waits for the next rotation, whichever
        // side of the -z heading it came from.
        const float offset = std::fabs(Mathf::DeltaAngle(c.heading, Yaw()));
        EXPECT_LT(offset, 0.1f * Mathf::Rad2Deg);
        EXPECT_GT(offset, 0.05f * Mathf::Rad2Deg);
        EXPECT_FALSE(mode->hasRotated);
    }
}

TEST_F(OnFootCamera, TheFollowPointTrailsAtTheEdgeOfTheDeadZone) {
    struct Case {
        Vector3 velocity;
        float trail;
    };
    // Zone half sizes 2 across the view and 1 along it; the camera looks along +z.
    const Case cases[] = {{{4.0f, 0.0f, 0.0f}, 2.0f}, {{0.0f, 0.0f, 4.0f}, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trail);
        TearDown();
        SetUp();
        BuildRig();
        config->SetVector2("Crouch", "DeadZone", {2.0f, 1.0f});
        mode->SetCameraConfigMode("Crouch");
        mode->AutoReset = false;
        Settle();
        mover->velocity = c.velocity;
        Step(64);
        const Vector3 gap = mode->targetFilter.GetValue() - mode->targetPos;
        EXPECT_NEAR(gap.Magnitude(), c.trail, 1e-3f);
    }
}

TEST_F(OnFootCamera, TheDebugRingShowsTheDeadZoneAboveTheFollowPoint) {
    BuildRig(Quaternion::identity(), true);
    GameObject* ring = GameObject::Find("DebugRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->activeSelf());
    config->SetVector2("Crouch", "DeadZone", {2.0f, 1.0f});
    mode->SetCameraConfigMode("Crouch");
    mover->velocity = {4.0f, 0.0f, 0.0f};
    Step(40);
    mover->velocity = Vector3::zero();
    Step(20);  // the ring is placed before the step moves the follow point: let it come to rest
    ASSERT_GT(mode->targetPos.x, 0.1f);
    const Vector3 p = ring->transform().position();
    EXPECT_NEAR(p.x, mode->targetPos.x, 1e-3f);
    EXPECT_NEAR(p.y, mode->targetPos.y + 2.0f, 1e-3f);
    const auto* renderer = ring->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->mesh->vertexCount(), 100);  // 50 segments, an outer and an inner vertex each
}

TEST_F(OnFootCamera, PitchBeyondALimitIsSetToTheLimitInTheSameFrame) {
    struct Case {
        float inputY;
        float elevation;  // degrees, positive up
    };
    // "RotationSpeedY" 5, limits -80 and 80 degrees below the horizontal.
    const Case cases[] = {{1.0f, 80.0f}, {-1.0f, -80.0f}, {-0.1f, -0.5f * Mathf::Rad2Deg}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inputY);
        TearDown();
        SetUp();
        BuildRig();
        Settle();
        input->rotate = {0.0f, c.inputY};
        Step(1);
        EXPECT_NEAR(Elevation(), c.elevation, 0.01f);
    }
}

TEST_F(OnFootCamera, PitchReturnsHomeOnlyWhileTheTargetMoves) {
    struct Case {
        float speed;
        bool returns;
    };
    // A creep of 0.05 m/s is still below the 0.1 m/s the return needs.
    const Case cases[] = {{0.0f, false}, {0.05f, false}, {3.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        TearDown();
        SetUp();
        BuildRig();
        // A table with a pitch return, and no swing back to muddle it.
        config->SetFloat("Crouch", "AutoYRotation", 1.0f);
        mode->SetCameraConfigMode("Crouch");
        mode->AutoReset = false;
        Settle();
        input->rotate = {0.0f, -0.1f};
        Step(1);
        const float pitched = Elevation();
        ASSERT_NEAR(pitched, -0.5f * Mathf::Rad2Deg, 0.01f);
        input->rotate = Vector2::zero();
        mover->velocity = {0.0f, 0.0f, c.speed};
        Step(128);
        if (c.returns) {
            EXPECT_GT(Elevation(), pitched * 0.5f);
        } else {
            EXPECT_NEAR(Elevation(), pitched, 0.01f);
        }
    }
}

TEST_F(OnFootCamera, ATeleportCountsAsFiveMetresInOneFrame) {
    BuildRig();
    Settle();
    target->SetPosition({100.0f, 0.0f, 0.0f});
    float fastest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Step(1);
        EXPECT_LE(mode->targetVelocity, 5.0f / kFrame * 1.0001f);
        fastest = std::fmax(fastest, mode->targetVelocity);
    }
    EXPECT_NEAR(fastest, 5.0f / kFrame, 0.01f);
}

TEST_F(OnFootCamera, AutoAimSteersForItsDurationOncePerPress) {
    BuildRig();
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->transform().SetPosition({5.0f, 0.0f, 5.0f});
    auto* targeting = GameObject::Create("Targeting")->AddComponent<TargetManager>();
    Settle();
    // Set once the manager has started: without a crosshair its start-up turns auto-aim off.
    targeting->UseAutoAim = true;
    targeting->AutoAimTarget = &enemy->transform();

    // Frames in which the view turned, over 'frames' frames with the given aim state.
    auto steeredFrames = [&](bool aim, int frames) {
        input->aim = aim;
        int turned = 0;
        for (int i = 0; i < frames; ++i) {
            const float before = Yaw();
            Step(1);
            if (std::fabs(Yaw() - before) > 1e-3f) ++turned;
        }
        return turned;
    };
    const float start = Yaw();
    // 0.2 s of steering is 12.8 frames of 1/64 s: the 13th frame reaches it.
    EXPECT_EQ(steeredFrames(true, 30), 13);
    EXPECT_GT(Yaw(), start);  // toward the enemy, to the right
    EXPECT_EQ(steeredFrames(false, 1), 0);
    EXPECT_EQ(steeredFrames(true, 30), 13);
    // An inactive target is not aimed at.
    EXPECT_EQ(steeredFrames(false, 1), 0);
    enemy->SetActive(false);
    EXPECT_EQ(steeredFrames(true, 30), 0);
}

TEST_F(OnFootCamera, WithoutSpringOrDeadZoneTheFollowPointSitsOnTheFilteredTarget) {
    BuildRig();
    Settle();
    mover->velocity = {5.0f, 0.0f, 0.0f};
    Step(40);  // the filter is full of the moving target
    for (int i = 0; i < 10; ++i) {
        Step(1);
        // The average of the newest nine samples of a steady walk lies four physics steps behind.
        const Vector3 expected = target->position() - mover->velocity * (4.0f * Time::fixedDeltaTime());
        EXPECT_NEAR(mode->targetPos.x, expected.x, 1e-3f);
        EXPECT_NEAR(mode->targetPos.z, expected.z, 1e-3f);
    }
}

TEST_F(OnFootCamera, AimNarrowsTheFieldOfViewWithinAnEighthOfASecond) {
    BuildRig();
    Settle();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
    mode->SetCameraConfigMode("Aim");
    // The blend of 0.25 s advances twice per frame: half-way after 1/16 s.
    Step(4);
    EXPECT_NEAR(camera->fieldOfView, 47.5f, 0.01f);
    Step(4);
    EXPECT_NEAR(camera->fieldOfView, 40.0f, 1e-4f);
}

TEST_F(OnFootCamera, TheCollisionKeepsTheCameraInFrontOfAWall) {
    struct Case {
        bool wall;
        float cameraZ;
    };
    // "Distance" 2; the wall's near face 1.7 behind the target, less "RaycastTolerance" 0.5.
    const Case cases[] = {{false, -2.0f}, {true, -1.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wall);
        TearDown();
        SetUp();
        if (c.wall) {
            GameObject* wall = GameObject::Create("Wall");
            wall->transform().SetPosition({0.0f, 0.0f, -1.8f});
            wall->AddComponent<BoxCollider>()->SetSize({10.0f, 10.0f, 0.2f});
        }
        BuildRig();
        Step(192);
        const Vector3 p = camera->transform().position();
        EXPECT_NEAR(p.z, c.cameraZ, 0.01f);
        EXPECT_NEAR(p.x, 0.0f, 0.01f);
        if (c.wall) {
            EXPECT_GT(p.z, -1.7f);  // on the target's side
        }
    }
}

}  // namespace
}  // namespace vc
