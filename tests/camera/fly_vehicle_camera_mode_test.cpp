// The fly and vehicle cameras: the held view at activation, the automatic turn toward the direction
// of travel (its timeout, its speed ramp, its hysteresis), the pull-back with speed and the right
// stick cutting the turn short.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "camera/collision/camera_collision.h"
#include "camera/camera_manager.h"
#include "camera/config/car_config.h"
#include "camera/config/collision_config.h"
#include "camera/config/config.h"
#include "camera/modes/fly_camera_mode.h"
#include "camera/config/fly_config.h"
#include "camera/modes/vehicle_camera_mode.h"
#include "characters/player_interactions_manager.h"
#include "engine/core/time.h"
#include "engine/input/virtual_input.h"
#include "engine/physics/box_collider.h"
#include "engine/prelude.h"
#include "engine/render/camera.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// The built-in values of both tables' "Default" mode.
constexpr float kWhenRotateSpeedKmh = 20.0f;
constexpr float kAutoResetTimeout = 1.0f;
constexpr float kAutoTurnMinSpeed = 5.0f;
constexpr float kAutoTurnMaxSpeed = 180.0f;
constexpr float kAutoTurnAcceleration = 1.1f;
constexpr float kCarDistance = 4.0f;
constexpr float kFlyDistance = 2.0f;

// A stand-in vehicle or flyer: moves by its velocity each physics step.
class Mover : public GameBehaviour {
public:
    Vector3 velocity;

protected:
    void FixedUpdate() override {
        transform().SetPosition(transform().position() + velocity * Time::deltaTime());
    }
};

enum class Kind { Vehicle, Fly };

class FlyVehicleCamera : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // Only the tables built in code: a config file lying around must not change the numbers.
        savedBuiltInDir = Config::BuiltInDir();
        Config::SetBuiltInDir(dataDir + "/no-config/");
    }
    void TearDown() override {
        Config::SetBuiltInDir(savedBuiltInDir);
        HeadlessWorld::TearDown();
    }

    // Root "GameCamera" with the camera, one mode with its table and the manager; the target stands at
    // the origin facing 'targetYaw' degrees, the camera starts above and behind, looking down.
    FollowCameraMode* BuildRig(Kind kind, float targetYaw = 0.0f, bool debugRing = false, bool withCollision = false) {
        GameObject* targetObject = GameObject::Create("Target");
        targetObject->transform().SetRotation(Quaternion::Euler(0.0f, targetYaw, 0.0f));
        target = targetObject->AddComponent<Mover>();

        GameObject* root = GameObject::Create("GameCamera");
        GameObject* cameraObject = GameObject::Create("Main Camera", root);
        cameraObject->set_tag(Camera::MainCameraTag);
        camera = cameraObject->AddComponent<Camera>();
        cameraObject->transform().SetPosition(Vector3{0.0f, 6.0f, -6.0f});
        cameraObject->transform().LookAt(Vector3::zero());
        if (withCollision) {
            GameObject* collisionObject = GameObject::Create("CameraCollision", root);
            collisionObject->AddComponent<CollisionConfig>();
            collisionObject->AddComponent<CameraCollision>();
        }

        FollowCameraMode* mode = nullptr;
        if (kind == Kind::Vehicle) {
            GameObject* modeObject = GameObject::Create("Vehicle", root);
            modeObject->AddComponent<CarConfig>();
            mode = modeObject->AddComponent<VehicleCameraMode>();
        } else {
            GameObject* modeObject = GameObject::Create("Fly", root);
            modeObject->AddComponent<FlyConfig>();
            mode = modeObject->AddComponent<FlyCameraMode>();
        }
        mode->dbgRing = debugRing;

        GameObject* managerObject = GameObject::Create("CameraManager", root);
        managerObject->SetActive(false);
        CameraManager* manager = managerObject->AddComponent<CameraManager>();
        manager->OrlenCamera = camera;
        manager->ActivateModeOnStart = mode;
        manager->CameraTarget = &targetObject->transform();
        managerObject->SetActive(true);
        return mode;
    }

    Vector3 CameraForward() const { return camera->transform().forward(); }

    // Steps frames until the turn follows the travel direction; false when it never does in 'seconds'.
    bool StepUntilFollowing(FollowCameraMode* mode, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            Step();
            if (mode->autoCameraVelocityTurn) return true;
        }
        return false;
    }

    std::string savedBuiltInDir;
    Mover* target = nullptr;
    Camera* camera = nullptr;
};

void ExpectDirection(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(FlyVehicleCamera, DrivingFastTheViewSwingsBehindAfterTheTimeoutWithASpeedRampingFromTheMinimum) {
    FollowCameraMode* mode = BuildRig(Kind::Vehicle);
    // 54 km/h along +X while the vehicle's nose points along +Z.
    target->velocity = Vector3{15.0f, 0.0f, 0.0f};

    // Held behind the nose, then left alone until the stick has rested for the timeout.
    const int quietFrames = static_cast<int>(kAutoResetTimeout * 60.0f);
    for (int frame = 0; frame < quietFrames; ++frame) {
        Step();
        ASSERT_FALSE(mode->autoCameraVelocityTurn) << "frame " << frame;
    }
    ExpectDirection(CameraForward(), Vector3::forward(), 1e-3f);

    ASSERT_TRUE(StepUntilFollowing(mode, 0.5f));
    std::vector<float> speeds{mode->autoRotSpeed};
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        speeds.push_back(mode->autoRotSpeed);
    }

    EXPECT_FLOAT_EQ(speeds.front(), kAutoTurnMinSpeed);
    // The speed grows by the factor each frame, never drops while turning and never passes the top;
    // once it outruns the remaining angle it holds until the view arrives.
    std::size_t i = 1;
    for (; i < speeds.size() && speeds[i] >= speeds[i - 1]; ++i) {
        const float grown = speeds[i - 1] * kAutoTurnAcceleration;
        EXPECT_LE(speeds[i], std::fmin(grown, kAutoTurnMaxSpeed) + 1e-3f) << "frame " << i;
        if (i <= 20) {
            EXPECT_NEAR(speeds[i], grown, 1e-3f) << "frame " << i;
        }
    }
    EXPECT_LT(i, speeds.size()) << "the turn never arrived";
    // Arrived behind the vehicle: looking along the travel direction, and the speed is back at the start.
    ExpectDirection(CameraForward(), Vector3::right(), 1e-3f);
    EXPECT_FLOAT_EQ(mode->autoRotSpeed, kAutoTurnMinSpeed);
}

struct SlowdownCase {
    const char* name;
    float speed;            // m/s, new heading +Z
    bool keepsFollowing;
};

void PrintTo(const SlowdownCase& c, std::ostream* os) { *os << c.name; }

class FlyVehicleCameraSlowdown : public FlyVehicleCamera, public ::testing::WithParamInterface<SlowdownCase> {};

TEST_P(FlyVehicleCameraSlowdown, FollowingTheTravelDirectionHoldsDownToATenthOfTheTurnSpeed) {
    const SlowdownCase& c = GetParam();
    FollowCameraMode* mode = BuildRig(Kind::Vehicle);
    target->velocity = Vector3{15.0f, 0.0f, 0.0f};
    StepSeconds(3.0f);
    ASSERT_TRUE(mode->autoCameraVelocityTurn);
    ExpectDirection(CameraForward(), Vector3::right(), 1e-3f);

    target->velocity = Vector3{0.0f, 0.0f, c.speed};
    StepSeconds(3.0f);
    EXPECT_EQ(mode->autoCameraVelocityTurn, c.keepsFollowing);
    ExpectDirection(CameraForward(), c.keepsFollowing ? Vector3::forward() : Vector3::right(), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, FlyVehicleCameraSlowdown,
    ::testing::Values(
        // 10.8 km/h: below the turn speed but above a tenth of it.
        SlowdownCase{"AboveATenth", 3.0f, true},
        // 1.44 km/h: below a tenth, so only the pitch is brought home.
        SlowdownCase{"BelowATenth", 0.4f, false}),
    [](const ::testing::TestParamInfo<SlowdownCase>& info) { return std::string(info.param.name); });

TEST_F(FlyVehicleCamera, RightStickInputResetsTheTurnSpeedAndRearmsTheTimeout) {
    FollowCameraMode* mode = BuildRig(Kind::Vehicle);
    target->velocity = Vector3{15.0f, 0.0f, 0.0f};
    ASSERT_TRUE(StepUntilFollowing(mode, 2.0f));
    Step(20);
    ASSERT_GT(mode->autoRotSpeed, 2.0f * kAutoTurnMinSpeed);

    {
        VirtualAxis stick = VirtualInput::RegisterVirtualAxis("Horizontal_R");
        stick.Update(0.01f);
        Step();
        EXPECT_TRUE(mode->rotationInput);
        EXPECT_FLOAT_EQ(mode->autoRotSpeed, kAutoTurnMinSpeed);
        EXPECT_FALSE(mode->autoCameraVelocityTurn);
    }
    // Quiet again: no turn until the stick has rested for the timeout.
    for (int frame = 0; frame < static_cast<int>(kAutoResetTimeout * 60.0f); ++frame) {
        Step();
        ASSERT_FALSE(mode->autoCameraVelocityTurn) << "frame " << frame;
    }
    ASSERT_TRUE(StepUntilFollowing(mode, 0.5f));
    // The first turning frame grows from the minimum the stick left.
    EXPECT_FLOAT_EQ(mode->autoRotSpeed, kAutoTurnMinSpeed * kAutoTurnAcceleration);
}

struct HeldViewCase {
    const char* name;
    Kind kind;
    Vector3 velocity;
    Vector3 expectedForward;
};

void PrintTo(const HeldViewCase& c, std::ostream* os) { *os << c.name; }

class FlyVehicleCameraHeldView : public FlyVehicleCamera, public ::testing::WithParamInterface<HeldViewCase> {};

TEST_P(FlyVehicleCameraHeldView, AfterActivationTheViewIsHeldBehindTheTarget) {
    const HeldViewCase& c = GetParam();
    FollowCameraMode* mode = BuildRig(c.kind, 90.0f);
    target->velocity = c.velocity;
    StepSeconds(0.5f);
    EXPECT_GT(mode->activateTimeout, 0.0f);
    ExpectDirection(CameraForward(), c.expectedForward, 1e-3f);
}

const float kHalfSqrt2 = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Cases, FlyVehicleCameraHeldView,
    ::testing::Values(
        // Standing still the filtered velocity is zero: a level view, not a NaN.
        HeldViewCase{"FlyStandingStillIsLevel", Kind::Fly, Vector3::zero(), Vector3::right()},
        HeldViewCase{"FlyDivingLooksAlongTheDive", Kind::Fly, Vector3{5.0f, -5.0f, 0.0f},
                     Vector3{kHalfSqrt2, -kHalfSqrt2, 0.0f}},
        // The vehicle holds its home pitch (0 in the built-in table) whatever the motion.
        HeldViewCase{"VehicleKeepsItsHomePitch", Kind::Vehicle, Vector3{5.0f, -5.0f, 0.0f}, Vector3::right()}),
    [](const ::testing::TestParamInfo<HeldViewCase>& info) { return std::string(info.param.name); });

struct RollbackCase {
    const char* name;
    Kind kind;
    float speed;  // m/s
    float expectedDistance;
};

void PrintTo(const RollbackCase& c, std::ostream* os) { *os << c.name; }

class FlyVehicleCameraRollback : public FlyVehicleCamera, public ::testing::WithParamInterface<RollbackCase> {};

TEST_P(FlyVehicleCameraRollback, TheCameraStandsFartherOffWithSpeedUpToTwiceTheDistance) {
    const RollbackCase& c = GetParam();
    FollowCameraMode* mode = BuildRig(c.kind);
    target->velocity = Vector3{0.0f, 0.0f, c.speed};
    StepSeconds(2.0f);
    EXPECT_NEAR(mode->targetDistance, c.expectedDistance, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(camera->transform().position(), mode->cameraTarget), c.expectedDistance, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, FlyVehicleCameraRollback,
    ::testing::Values(
        RollbackCase{"VehicleAtRest", Kind::Vehicle, 0.0f, kCarDistance},
        // "SpeedRollback" 0.03 per m/s: 10 m/s adds 30 % of the distance.
        RollbackCase{"VehicleAt10", Kind::Vehicle, 10.0f, kCarDistance * 1.3f},
        RollbackCase{"VehicleSaturates", Kind::Vehicle, 50.0f, 2.0f * kCarDistance},
        RollbackCase{"FlyAtRest", Kind::Fly, 0.0f, kFlyDistance},
        RollbackCase{"FlySaturates", Kind::Fly, 50.0f, 2.0f * kFlyDistance}),
    [](const ::testing::TestParamInfo<RollbackCase>& info) { return std::string(info.param.name); });

// The collision update is the on-foot camera's, asked for "Distance" plus the rollback.
TEST_F(FlyVehicleCamera, TheCollisionIsAskedForTheDistanceWithTheRollback) {
    FollowCameraMode* mode = BuildRig(Kind::Vehicle, 0.0f, false, true);
    target->velocity = Vector3{0.0f, 0.0f, 10.0f};
    // The camera starts 8.5 m off and closes in at the clip speed (5 % per physics step).
    StepSeconds(4.0f);
    // Nothing in the way: the camera stands at 4 m plus 30 % for 10 m/s.
    EXPECT_NEAR(mode->collisionDistance, kCarDistance * 1.3f, 1e-3f);
    EXPECT_NEAR(mode->targetDistance, kCarDistance * 1.3f, 1e-3f);
}

TEST_F(FlyVehicleCamera, TheCollisionKeepsTheVehicleCameraInFrontOfAWall) {
    // The wall's near face 2.4 behind the standing vehicle, less "RaycastTolerance" 0.5: 1.9 of the
    // wanted 4 m are free.
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPosition({0.0f, 0.0f, -2.5f});
    wall->AddComponent<BoxCollider>()->SetSize({10.0f, 10.0f, 0.2f});
    FollowCameraMode* mode = BuildRig(Kind::Vehicle, 0.0f, false, true);
    StepSeconds(3.0f);
    EXPECT_NEAR(mode->collisionDistance, 1.9f, 0.01f);
    // The look point slides toward the head as the free share shrinks.
    EXPECT_NEAR(mode->collisionTargetDist, 1.9f / kCarDistance, 0.01f);
    const Vector3 p = camera->transform().position();
    EXPECT_NEAR(p.z, -1.9f, 0.01f);
    EXPECT_NEAR(p.x, 0.0f, 0.01f);
}

TEST_F(FlyVehicleCamera, WithADeadZoneTheFollowPointTrailsAtTheZoneEdge) {
    auto* mode = static_cast<VehicleCameraMode*>(BuildRig(Kind::Vehicle, 0.0f, true));
    CarConfig* table = mode->GetComponent<CarConfig>();
    // Half sizes 1 across and 2 along the view.
    table->SetVector2("Bike", "DeadZone", Vector2{1.0f, 2.0f});
    mode->SetCameraConfigMode("Bike");
    target->velocity = Vector3{0.0f, 0.0f, 10.0f};
    StepSeconds(2.0f);

    ExpectDirection(mode->targetFilter.GetValue() - mode->targetPos, Vector3{0.0f, 0.0f, 2.0f}, 1e-3f);
    ASSERT_NE(mode->debugRing.get(), nullptr);
    // Placed 2 above the follow point before the step moves it: at most one step (0.2 m) behind.
    const Vector3 ring = mode->debugRing->transform().position();
    EXPECT_NEAR(ring.y, mode->targetPos.y + 2.0f, 1e-3f);
    EXPECT_NEAR(ring.x, mode->targetPos.x, 1e-3f);
    EXPECT_LE(mode->targetPos.z - ring.z, 0.2f + 1e-3f);
}

TEST_F(FlyVehicleCamera, WithoutATargetTheFlyCameraFollowsThePlayer) {
    GameObject* player = GameObject::Create("Player");
    player->transform().SetPosition(Vector3{5.0f, 1.0f, 0.0f});
    player->AddComponent<PlayerInteractionsManager>()->Player = &player->transform();
    FollowCameraMode* mode = BuildRig(Kind::Fly);
    CameraManager* manager = CameraManager::Instance();
    manager->SetCameraTarget(nullptr);
    manager->SetMode(nullptr, false);
    manager->SetMode(mode, false);

    EXPECT_EQ(mode->Target.get(), &player->transform());
    ExpectDirection(mode->targetPos, Vector3{5.0f, 1.0f, 0.0f}, 1e-5f);
}

}  // namespace
}  // namespace vc
