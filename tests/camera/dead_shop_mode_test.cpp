// The dead camera (circling at a fixed downward angle, the distance kept without collision) and the
// shop camera (a per-frame glide to the viewpoint beside the item, re-aimed on a new item).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "camera/collision/camera_collision.h"
#include "camera/camera_instance.h"
#include "camera/config/collision_config.h"
#include "camera/camera_manager.h"
#include "camera/config/config.h"
#include "camera/modes/dead_camera_mode.h"
#include "camera/config/dead_config.h"
#include "camera/math.h"
#include "camera/modes/shop_camera_mode.h"
#include "engine/physics/box_collider.h"
#include "engine/prelude.h"
#include "engine/render/camera.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Builds the scene the camera modes need: a root, a tagged main camera under it and a player to
// look at. The manager is left to each test, which first sets positions and table values that
// count at the start.
class ModeRig : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // Only the built-in tables: no config text in the way.
        savedBuiltIn = Config::BuiltInDir();
        Config::SetBuiltInDir(dataDir);
        // The root carries the name that CameraInstance defines, and the camera, the manager and
        // the modes are all placed below it.
        root = GameObject::Create(CameraInstance::RootName);
        GameObject* camObject = GameObject::Create("Main Camera", root);
        camObject->set_tag(Camera::MainCameraTag);
        camera = camObject->AddComponent<Camera>();
        target = GameObject::Create("Player");
    }
    void TearDown() override {
        // The setting is static, so the previous folder is put back for the tests that follow.
        Config::SetBuiltInDir(savedBuiltIn);
        HeadlessWorld::TearDown();
    }

    // The manager starts the given mode as its home mode.
    CameraManager* MakeManager(CameraMode* homeMode) {
        GameObject* host = GameObject::Create("CameraManager", root);
        // The host stays inactive while the fields are filled in, so the manager does not start
        // before it has its camera, mode and target. Setting them after activation would be too
        // late for the home mode.
        host->SetActive(false);
        CameraManager* made = host->AddComponent<CameraManager>();
        made->OrlenCamera = camera;
        made->ActivateModeOnStart = homeMode;
        made->CameraTarget = &target->transform();
        host->SetActive(true);
        return made;
    }

    // The config is added before the mode on the same object, and its pointer is kept so that a
    // test can change the table before the manager starts.
    DeadCameraMode* MakeDeadMode() {
        GameObject* host = GameObject::Create("Dead", root);
        deadConfig = host->AddComponent<DeadConfig>();
        return host->AddComponent<DeadCameraMode>();
    }

    std::string savedBuiltIn;
    GameObject* root = nullptr;
    GameObject* target = nullptr;
    Camera* camera = nullptr;
    DeadConfig* deadConfig = nullptr;
};

TEST_F(ModeRig, DeadCameraCirclesFiftyDegreesDownAtTheDistanceItStartedWith) {
    target->transform().SetPosition(Vector3{2.0f, 0.0f, 3.0f});
    camera->transform().SetPosition(Vector3{2.0f, 3.0f, -1.0f});  // 5 from the player
    // A wall between camera and player changes nothing with collision off.
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPosition(Vector3{2.0f, 1.0f, 1.0f});
    wall->AddComponent<BoxCollider>()->SetSize(Vector3{6.0f, 6.0f, 0.2f});
    DeadCameraMode* dead = MakeDeadMode();
    deadConfig->SetBool("Default", "Collision", false);
    MakeManager(dead);
    // The distance is taken when the mode starts, before any frame: the offset (0, 3, -4) has
    // length 5. It does not come from the "Distance" key, because collision is off.
    EXPECT_NEAR(dead->targetDistance, 5.0f, 1e-4f);

    Step();
    float yaw0 = 0.0f;
    float pitch = 0.0f;
    // Only the direction matters here. The angles come out in radians, and a negative pitch means
    // looking down.
    Math::ToSpherical(camera->transform().forward(), yaw0, pitch);
    EXPECT_NEAR(pitch, -50.0f * Mathf::Deg2Rad, 1e-4f);
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-4f);

    Step(60);
    float yaw1 = 0.0f;
    Math::ToSpherical(camera->transform().forward(), yaw1, pitch);
    // "RotationSpeed" 0.5 rad/s over one second.
    EXPECT_NEAR(Math::DeltaAngle(yaw0 * Mathf::Rad2Deg, yaw1 * Mathf::Rad2Deg), 0.5f * Mathf::Rad2Deg, 0.05f);
    EXPECT_NEAR(pitch, -50.0f * Mathf::Deg2Rad, 1e-4f);
    const Vector3 lookPoint = target->transform().position();
    EXPECT_NEAR(Vector3::Distance(camera->transform().position(), lookPoint), 5.0f, 1e-3f);
    // The player stands at height 0, so the camera's height is the vertical part of the distance:
    // 5 * sin(50°), about 3.83.
    EXPECT_NEAR(camera->transform().position().y, 5.0f * std::sin(50.0f * Mathf::Deg2Rad), 1e-3f);
}

TEST_F(ModeRig, DeadCameraOffsetsTheLookPointInItsYawFrame) {
    target->transform().SetPosition(Vector3{3.0f, 1.0f, -2.0f});
    camera->transform().SetPosition(Vector3{0.0f, 1.0f, -6.0f});
    DeadCameraMode* dead = MakeDeadMode();
    deadConfig->SetBool("Default", "Collision", false);
    deadConfig->SetVector3("Default", "TargetOffset", Vector3{1.0f, 2.0f, 0.5f});
    MakeManager(dead);
    Step(60);  // the retuned offset settles in the config's blend
    // x along the flat right, y up, z along the flat forward of the camera.
    const Vector3 forward = Math::VectorXZ(camera->transform().forward());
    // Up crossed with forward gives right in this coordinate system: with forward (0, 0, 1) it is
    // (1, 0, 0), and the look point would be (4, 3, -1.5).
    const Vector3 right = Vector3::Cross(Vector3::up(), forward);
    // Computed from the camera's present yaw, because the offset turns with the camera as it
    // circles and no fixed point would match after 60 frames.
    const Vector3 expected = Vector3{3.0f, 1.0f, -2.0f} + right * 1.0f + Vector3::up() * 2.0f + forward * 0.5f;
    EXPECT_NEAR(Vector3::Distance(dead->cameraTarget, expected), 0.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(camera->transform().position(), expected), dead->targetDistance, 1e-3f);
}

TEST_F(ModeRig, DeadCameraKeepsTheLookPointWhenTheTargetIsGone) {
    target->transform().SetPosition(Vector3{1.0f, 0.0f, 1.0f});
    camera->transform().SetPosition(Vector3{1.0f, 0.0f, -3.0f});
    DeadCameraMode* dead = MakeDeadMode();
    deadConfig->SetBool("Default", "Collision", false);
    MakeManager(dead);
    Step(3);
    // Taken while the player still exists. Afterwards it must stay exactly equal, since there is
    // no target left to compute it from.
    const Vector3 look = dead->cameraTarget;
    Object::Destroy(target);
    Step(3);
    EXPECT_EQ(dead->cameraTarget, look);
    // The camera keeps circling the remembered point at the starting distance, which is 4 from z =
    // -3 to z = 1.
    EXPECT_NEAR(Vector3::Distance(camera->transform().position(), look), 4.0f, 1e-3f);
}

TEST_F(ModeRig, TheOrthographicKeyOfTheCurrentTableSwitchesTheProjection) {
    camera->transform().SetPosition(Vector3{0.0f, 0.0f, -6.0f});
    DeadCameraMode* dead = MakeDeadMode();
    deadConfig->SetBool("Default", "Collision", false);
    MakeManager(dead);
    Step();
    EXPECT_FALSE(camera->orthographic);
    // The table is changed while the mode runs and the projection follows after one step, in both
    // directions. A switch has no halfway state to blend through.
    deadConfig->SetBool("Default", "Orthographic", true);
    Step();
    EXPECT_TRUE(camera->orthographic);
    // The camera keeps its starting distance of 6, and the expected size is half of that.
    EXPECT_NEAR(camera->orthographicSize, 3.0f, 1e-3f);
    deadConfig->SetBool("Default", "Orthographic", false);
    Step();
    EXPECT_FALSE(camera->orthographic);
}

// A starting distance on one side of the free distance, and the distance expected after a single
// frame.
struct EaseCase {
    const char* name;
    float startDistance;
    float afterOneFrame;
    friend void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }
};

class DeadCollision : public ModeRig, public ::testing::WithParamInterface<EaseCase> {};

// Nothing in the way: the free distance is "Distance" (2); the camera eases in by "ClipSpeed" (0.05)
// and back out by "ReturnSpeed" (0.4) of the gap per frame.
TEST_P(DeadCollision, TheDistanceEasesTowardTheFreeDistance) {
    // The collision component and its table get an object of their own, made before the manager
    // starts. The dead camera's table is left alone here, unlike in the tests that turn
    // "Collision" off.
    GameObject* collisionObject = GameObject::Create("CameraCollision", root);
    collisionObject->AddComponent<CollisionConfig>();
    collisionObject->AddComponent<CameraCollision>();
    camera->transform().SetPosition(Vector3{0.0f, 0.0f, -GetParam().startDistance});
    DeadCameraMode* dead = MakeDeadMode();
    MakeManager(dead);
    EXPECT_NEAR(dead->targetDistance, GetParam().startDistance, 1e-4f);
    Step();
    EXPECT_NEAR(dead->targetDistance, GetParam().afterOneFrame, 1e-3f);
    // Even the slower ease is done by then: a gap of 3 times 0.95 to the power of 300 is far below
    // the tolerance.
    Step(300);
    EXPECT_NEAR(dead->targetDistance, 2.0f, 1e-3f);
}

// From 5 the distance moves in to 0.1 + 4.75 = 4.85, and from 1 it moves out to 0.8 + 0.6 = 1.4.
// The two speeds differ, so mixing them up fails both cases.
INSTANTIATE_TEST_SUITE_P(Eases, DeadCollision,
                         ::testing::Values(EaseCase{"In", 5.0f, 2.0f * 0.05f + 5.0f * 0.95f},
                                           EaseCase{"Out", 1.0f, 2.0f * 0.4f + 1.0f * 0.6f}),
                         [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(info.param.name); });

// Puts an item on a shelf that is away from the origin, so that local and world positions differ
// and a mix-up between them shows.
class ShopRig : public ModeRig {
protected:
    void SetUp() override {
        ModeRig::SetUp();
        shelf = GameObject::Create("Shelf");
        shelf->transform().SetPosition(Vector3{10.0f, 0.0f, 0.0f});
        item = GameObject::Create("Item", shelf);
        // Local to the shelf, so the item stands at (10, 1, 3) in the world.
        item->transform().SetLocalPosition(Vector3{0.0f, 1.0f, 3.0f});
        camera->transform().SetPosition(Vector3{0.0f, 5.0f, -10.0f});
        shop = GameObject::Create("Shop", root)->AddComponent<ShopCameraMode>();
        // Replaces the player as the target that MakeManager hands over, so it has to be set
        // before that call.
        target = item;
    }

    // Follows positionFinder without a check, so it may be called only after MakeManager has
    // started the shop mode.
    Vector3 Viewpoint() const { return shop->positionFinder->transform().position(); }

    GameObject* shelf = nullptr;
    GameObject* item = nullptr;
    ShopCameraMode* shop = nullptr;
};

TEST_F(ShopRig, PlacesTheViewpointTwoUnitsBesideTheItemLookingAtIt) {
    MakeManager(shop);
    GameObject* finder = shop->positionFinder.get();
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(finder->name(), "Position Finder");
    // The finder is a child of the item's parent, not of the item. Its local position is therefore
    // the item's own, moved by -2 along x, which is (8, 1, 3) in the world.
    EXPECT_EQ(finder->transform().parent(), &shelf->transform());
    const Vector3 local = finder->transform().localPosition();
    EXPECT_NEAR(local.x, -2.0f, 1e-5f);
    EXPECT_NEAR(local.y, 1.0f, 1e-5f);
    EXPECT_NEAR(local.z, 3.0f, 1e-5f);
    const Vector3 look = finder->transform().forward();
    EXPECT_NEAR(look.x, 1.0f, 1e-4f);
    EXPECT_NEAR(look.y, 0.0f, 1e-4f);
}

TEST_F(ShopRig, GlidesAboutFortyFivePercentInASecondAndNeverArrives) {
    // Taken before the manager starts, as the whole way is measured from here.
    const Vector3 start = camera->transform().position();
    MakeManager(shop);
    const float whole = Vector3::Distance(start, Viewpoint());
    const float startAngle = Quaternion::Angle(camera->transform().rotation(), shop->positionFinder->transform().rotation());
    Step(60);
    const float covered = 1.0f - Vector3::Distance(camera->transform().position(), Viewpoint()) / whole;
    // Each frame covers 0.01 of the remaining gap, so after 60 frames 0.99 to the power of 60,
    // about 0.547, is left and 0.453 is covered.
    EXPECT_NEAR(covered, 0.45f, 0.01f);
    const float turned =
        1.0f - Quaternion::Angle(camera->transform().rotation(), shop->positionFinder->transform().rotation()) / startAngle;
    EXPECT_NEAR(turned, 0.45f, 0.02f);
    Step(600);
    // Each frame leaves 0.99 of the gap, so it shrinks but does not close. After 660 frames about
    // 0.02 of the original 15.8 units remain.
    EXPECT_GT(Vector3::Distance(camera->transform().position(), Viewpoint()), 0.0f);
}

TEST_F(ShopRig, ANewItemReaimsTheGlideWithoutABlend) {
    CameraManager* manager = MakeManager(shop);
    Step(30);
    GameObject* finder = shop->positionFinder.get();
    GameObject* second = GameObject::Create("Second", shelf);
    second->transform().SetLocalPosition(Vector3{0.0f, 2.0f, -3.0f});
    manager->SetCameraTarget(&second->transform());
    // The same finder is moved to the new item. A second one for each item would leave old finders
    // behind on the shelf.
    EXPECT_EQ(shop->positionFinder.get(), finder);
    EXPECT_FALSE(manager->InTransition());
    // Both points are read after the switch and before the next frame, so the step below can be
    // compared with one exact interpolation.
    const Vector3 before = camera->transform().position();
    const Vector3 goal = Viewpoint();
    EXPECT_NEAR(goal.x, 8.0f, 1e-4f);
    EXPECT_NEAR(goal.z, -3.0f, 1e-4f);
    Step();
    const Vector3 expected = Vector3::Lerp(before, goal, 0.01f);
    EXPECT_NEAR(Vector3::Distance(camera->transform().position(), expected), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace vc
