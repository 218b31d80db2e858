// Camera collision: the look-point fraction, the three distance strategies against walls behind the
// character, the near clip switch, hit classes (triggers, ignored tags, per-mode ignoring) and the
// fading of see-through occluders between the look point and the camera.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "camera/collision/camera_collision.h"
#include "camera/camera_manager.h"
#include "camera/modes/camera_mode.h"
#include "camera/config/collision_config.h"
#include "camera/collision/ignore_collision.h"
#include "camera/collision/target_collision.h"
#include "camera/collision/transparency_manager.h"
#include "camera/collision/transparent_collision.h"
#include "camera/collision/volumetric_collision.h"
#include "engine/core/log.h"
#include "engine/prelude.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/headless_world.h"

namespace {

using namespace vc;

// The character's look point; the camera looks along +Z, so it stands behind at -Z.
constexpr Vector3 kLook{0.0f, 1.0f, 0.0f};
constexpr Vector3 kHead{0.0f, 2.6f, 0.0f};
constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};
constexpr float kWanted = 4.0f;

class CameraCollisionTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // The built-in tables only: no tuned config text.
        savedBuiltIn = Config::BuiltInDir();
        Config::SetBuiltInDir(dataDir + "/no-config");
        GameObject* camObj = GameObject::Create("Main Camera");
        camObj->set_tag(Camera::MainCameraTag);
        camera = camObj->AddComponent<Camera>();
        GameObject* host = GameObject::Create("CameraCollision");
        config = host->AddComponent<CollisionConfig>();
        collision = host->AddComponent<CameraCollision>();
        Step();
    }

    void TearDown() override {
        HeadlessWorld::TearDown();
        Config::SetBuiltInDir(savedBuiltIn);
    }

    // A wide wall across the view whose face toward the character lies at z = -faceDistance.
    GameObject* WallBehind(float faceDistance, std::string tag = "Untagged", float thickness = 0.2f) {
        GameObject* wall = GameObject::Create("Wall");
        wall->set_tag(std::move(tag));
        wall->transform().SetPosition({0.0f, 1.0f, -faceDistance - thickness * 0.5f});
        wall->AddComponent<BoxCollider>()->SetSize({20.0f, 20.0f, thickness});
        return wall;
    }

    void UseAlgorithm(const char* name) { config->SetSelection("Default", "CollisionAlgorithm", name); }

    float Distance(float wanted = kWanted) {
        float target = -1.0f;
        float distance = -1.0f;
        collision->ProcessCollision(kLook, kHead, kForward, wanted, target, distance);
        return distance;
    }

    std::string savedBuiltIn;
    Camera* camera = nullptr;
    CollisionConfig* config = nullptr;
    CameraCollision* collision = nullptr;
};

// --- the look-point fraction -----------------------------------------------------------------------

struct TargetCase {
    const char* name;
    float lookDistance;  // L: head to look point
    float wallDistance;  // face of a wall on that line; negative for none
    const char* tag;
    bool trigger;
    float expected;
    friend void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }
};

class CalculateTargetTest : public CameraCollisionTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(CalculateTargetTest, FractionOfTheHeadToLookPointLine) {
    const TargetCase& c = GetParam();
    // The line runs from the head toward -Z; R = "TargetSphereRadius" = 0.5.
    const Vector3 head{0.0f, 2.0f, 0.0f};
    const Vector3 look = head + Vector3{0.0f, 0.0f, -c.lookDistance};
    if (c.wallDistance >= 0.0f) {
        GameObject* wall = GameObject::Create("Wall");
        wall->set_tag(c.tag);
        wall->transform().SetPosition({0.0f, 2.0f, -c.wallDistance - 0.1f});
        auto* box = wall->AddComponent<BoxCollider>();
        box->SetSize({4.0f, 4.0f, 0.2f});
        box->SetIsTrigger(c.trigger);
    }
    TargetCollision target(config);
    EXPECT_NEAR(target.CalculateTarget(head, look), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateTargetTest,
    ::testing::Values(TargetCase{"NothingInTheWay", 1.6f, -1.0f, "Untagged", false, 1.0f},
                      TargetCase{"WallNearerThanTheRadius", 1.0f, 0.3f, "Untagged", false, 0.0f},
                      TargetCase{"WallPartWay", 1.0f, 0.8f, "Untagged", false, 0.3f},
                      TargetCase{"WallBeyondTheLookPointCapsAtOne", 0.2f, 0.8f, "Untagged", false, 1.0f},
                      TargetCase{"WallFarAlongALongLine", 2.0f, 1.4f, "Untagged", false, 0.45f},
                      // The ray reaches R + 1 from the head, whatever the line's length.
                      TargetCase{"WallBeyondTheRayLength", 2.0f, 1.7f, "Untagged", false, 1.0f},
                      TargetCase{"TriggerNeverBlocks", 1.0f, 0.3f, "Untagged", true, 1.0f},
                      TargetCase{"PlayerNeverBlocks", 1.0f, 0.3f, "Player", false, 1.0f},
                      TargetCase{"SeeThroughNeverBlocks", 1.0f, 0.3f, "CameraTransparent", false, 1.0f},
                      TargetCase{"HeadOnTheLookPoint", 0.0f, -1.0f, "Untagged", false, 1.0f}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

// --- the distance strategies -----------------------------------------------------------------------

struct StrategyCase {
    const char* name;
    const char* algorithm;
    float wallFace;  // negative for no wall
    const char* tag;
    bool trigger;
    float expected;
    friend void PrintTo(const StrategyCase& c, std::ostream* os) { *os << c.name; }
};

class StrategyTest : public CameraCollisionTest, public ::testing::WithParamInterface<StrategyCase> {};

TEST_P(StrategyTest, AllowedDistance) {
    const StrategyCase& c = GetParam();
    UseAlgorithm(c.algorithm);
    if (c.wallFace >= 0.0f) {
        GameObject* wall = WallBehind(c.wallFace, c.tag);
        wall->GetComponent<BoxCollider>()->SetIsTrigger(c.trigger);
    }
    EXPECT_NEAR(Distance(), c.expected, 1e-3f);
}

// Wall face 2 m behind the look point: simple 2 - 0.5; spherical (r 0.1, starting 0.1 in front)
// 2 - 0.5; volumetric: the nearest of its three rays is the one nudged forward, whose direction
// (0.5 across, 3 back) meets the wall after 2 * sqrt(9.25) / 3, less 0.5 and the 0.5 offset.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrategyTest,
    ::testing::Values(
        StrategyCase{"SimpleFree", "Simple", -1.0f, "Untagged", false, kWanted},
        StrategyCase{"SphericalFree", "Spherical", -1.0f, "Untagged", false, kWanted},
        StrategyCase{"VolumetricFree", "Volumetric", -1.0f, "Untagged", false, kWanted},
        StrategyCase{"SimpleWall", "Simple", 2.0f, "Untagged", false, 1.5f},
        StrategyCase{"SphericalWall", "Spherical", 2.0f, "Untagged", false, 1.5f},
        StrategyCase{"VolumetricWall", "Volumetric", 2.0f, "Untagged", false, 2.0f * 3.0413813f / 3.0f - 1.0f},
        StrategyCase{"SimpleCloseWallGivesMinDistance", "Simple", 0.3f, "Untagged", false, 0.5f},
        StrategyCase{"SphericalCloseWallGivesMinDistance", "Spherical", 0.3f, "Untagged", false, 0.5f},
        StrategyCase{"VolumetricCloseWallGivesMinDistance", "Volumetric", 0.3f, "Untagged", false, 0.5f},
        StrategyCase{"SimpleTrigger", "Simple", 2.0f, "Untagged", true, kWanted},
        StrategyCase{"SphericalTrigger", "Spherical", 2.0f, "Untagged", true, kWanted},
        StrategyCase{"VolumetricTrigger", "Volumetric", 2.0f, "Untagged", true, kWanted},
        StrategyCase{"SimplePlayer", "Simple", 2.0f, "Player", false, kWanted},
        StrategyCase{"SphericalPlayer", "Spherical", 2.0f, "Player", false, kWanted},
        StrategyCase{"VolumetricPlayer", "Volumetric", 2.0f, "Player", false, kWanted},
        // A wall beyond the wanted distance leaves it as it is.
        StrategyCase{"SimpleWallBeyond", "Simple", 6.0f, "Untagged", false, kWanted}),
    [](const ::testing::TestParamInfo<StrategyCase>& info) { return std::string(info.param.name); });

class GroundTest : public CameraCollisionTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GroundTest, TheGroundUnderTheFeetNeverPullsTheCameraIn) {
    // The on-foot look point is the character's feet on the road; the camera looks 20 degrees down.
    UseAlgorithm(GetParam());
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<BoxCollider>()->SetSize({100.0f, 1.0f, 100.0f});
    const Vector3 feet{0.0f, 0.0f, 0.0f};
    const Vector3 dir = Quaternion::Euler(20.0f, 0.0f, 0.0f) * Vector3::forward();
    float target = -1.0f;
    float distance = -1.0f;
    collision->ProcessCollision(feet, feet + Vector3::up() * 1.6f, dir, kWanted, target, distance);
    EXPECT_FLOAT_EQ(target, 1.0f);
    EXPECT_NEAR(distance, kWanted, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Algorithms, GroundTest, ::testing::Values("Simple", "Spherical", "Volumetric"));

TEST_F(CameraCollisionTest, SphericalStartingInsideAWallCastsARayFromFurtherIn) {
    UseAlgorithm("Spherical");
    // A slab around z = 0.1..0.3 holds the sphere's start; the ray then starts at z = 0.2 and finds the
    // wall behind the character 2.2 m away: 2.2 - 0.5.
    GameObject* slab = GameObject::Create("Slab");
    slab->transform().SetPosition({0.0f, 1.0f, 0.2f});
    slab->AddComponent<BoxCollider>()->SetSize({20.0f, 0.5f, 0.2f});
    WallBehind(2.0f);
    EXPECT_NEAR(Distance(), 1.7f, 1e-3f);
}

TEST_F(CameraCollisionTest, VolumetricRayCount) {
    struct Case {
        float segments;
        int rays;
    };
    // Every i below the segment count gets a ray; at most the ten the ring holds.
    for (const Case c : {Case{3.0f, 3}, Case{0.0f, 0}, Case{-2.0f, 0}, Case{4.0f, 4}, Case{4.5f, 5},
                         Case{10.0f, 10}, Case{25.0f, 10}}) {
        EXPECT_EQ(VolumetricCollision::SegmentCount(c.segments), c.rays) << c.segments;
    }
}

TEST_F(CameraCollisionTest, VolumetricCastsOnlyTheRaysItSets) {
    UseAlgorithm("Volumetric");
    auto* volumetric = dynamic_cast<VolumetricCollision*>(collision->GetCollisionAlgorithm("Volumetric"));
    ASSERT_NE(volumetric, nullptr);
    for (float segments : {3.0f, 6.0f, 25.0f}) {
        config->SetFloat("Default", "ConeSegments", segments);
        // Past the table's 0.25 s blend, so the blended value is the one set.
        StepSeconds(0.3f);
        EXPECT_FLOAT_EQ(Distance(), kWanted);
        const int n = volumetric->RayCount();
        EXPECT_EQ(n, VolumetricCollision::SegmentCount(segments));
        for (int i = 0; i < n; ++i) {
            // Every cast ray, the fifth and later too, runs back toward the camera's ring.
            const Ray& ray = volumetric->Rays()[static_cast<std::size_t>(i)];
            EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-4f) << segments << " ray " << i;
            EXPECT_LT(ray.direction.z, -0.5f) << segments << " ray " << i;
        }
    }
    // The fifth ray of six alone meets a post beside the line of sight.
    config->SetFloat("Default", "ConeSegments", 6.0f);
    StepSeconds(0.3f);
    Distance();
    const Ray fifth = volumetric->Rays()[4];
    GameObject* post = GameObject::Create("Post");
    post->transform().SetPosition(fifth.GetPoint(2.0f));
    post->AddComponent<BoxCollider>()->SetSize({0.05f, 0.05f, 0.05f});
    EXPECT_NEAR(Distance(), 2.0f - 0.025f / -fifth.direction.z - 1.0f, 0.05f);
}

TEST_F(CameraCollisionTest, UnknownAlgorithmKeepsTheWantedDistanceAndSaysSoOnce) {
    WallBehind(2.0f);
    config->SetSelection("Default", "CollisionAlgorithm", 7);
    LogCapture log;
    EXPECT_FLOAT_EQ(Distance(), kWanted);
    EXPECT_FLOAT_EQ(Distance(), kWanted);
    EXPECT_EQ(log.Count("CollisionAlgorithm"), 1);
}

TEST_F(CameraCollisionTest, CollisionAlgorithmByName) {
    EXPECT_NE(collision->GetCollisionAlgorithm("Simple"), nullptr);
    EXPECT_NE(collision->GetCollisionAlgorithm("Spherical"), nullptr);
    EXPECT_NE(collision->GetCollisionAlgorithm("Volumetric"), nullptr);
    EXPECT_NE(collision->GetCollisionAlgorithm("Simple"), collision->GetCollisionAlgorithm("Spherical"));
    EXPECT_NE(collision->GetCollisionAlgorithm("Spherical"), collision->GetCollisionAlgorithm("Volumetric"));
    for (const char* other : {"", "simple", "Box", "Volumetric "}) {
        EXPECT_EQ(collision->GetCollisionAlgorithm(other), nullptr) << other;
    }
}

TEST_F(CameraCollisionTest, DisabledKeepsTheWantedDistanceAndTheLookPoint) {
    WallBehind(0.3f);
    collision->Enable(false);
    float target = -1.0f;
    float distance = -1.0f;
    collision->ProcessCollision(kLook, kHead, kForward, kWanted, target, distance);
    EXPECT_FLOAT_EQ(target, 1.0f);
    EXPECT_FLOAT_EQ(distance, kWanted);
}

TEST_F(CameraCollisionTest, TheLookPointSlidesTowardTheHeadBeforeTheCameraRayIsCast) {
    // A low wall right in front of the look point on the head's line: the fraction falls to 0 and the
    // camera ray starts at the head, above the low wall behind the character.
    GameObject* ledge = GameObject::Create("Ledge");
    ledge->transform().SetPosition({0.0f, 1.5f, 0.0f});
    ledge->AddComponent<BoxCollider>()->SetSize({20.0f, 0.2f, 20.0f});
    GameObject* low = GameObject::Create("LowWall");
    low->transform().SetPosition({0.0f, 0.5f, -2.1f});
    low->AddComponent<BoxCollider>()->SetSize({20.0f, 1.6f, 0.2f});
    float target = -1.0f;
    float distance = -1.0f;
    // Head 2.6 and ledge top 1.6: d = 1.0 - 0.5 over L = 1.6.
    collision->ProcessCollision(kLook, kHead, kForward, kWanted, target, distance);
    EXPECT_NEAR(target, 0.5f / 1.6f, 1e-4f);
    EXPECT_FLOAT_EQ(distance, kWanted);
}

// --- the near clip plane ---------------------------------------------------------------------------

TEST_F(CameraCollisionTest, NearClipPlaneFollowsTheCameraDistance) {
    // At start: the table's "NearClipPlane".
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.01f);
    Distance();
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.01f);

    GameObject* wall = WallBehind(1.0f);
    ASSERT_LT(Distance(), CameraCollision::DistanceToSwitchNearClipPlanes);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, CameraCollision::LowDistanceNearClipPlanes);

    // Written only on a change: a value set by someone else stands while the wanted plane is unchanged.
    camera->nearClipPlane = 0.3f;
    Distance();
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.3f);

    Object::DestroyImmediate(wall);
    EXPECT_FLOAT_EQ(Distance(), kWanted);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.01f);
}

TEST_F(CameraCollisionTest, NearClipPlaneSwitchesExactlyAtTwoMetres) {
    // Nothing in the way: the distance is the wanted one.
    Distance(1.999f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.07f);
    Distance(2.0f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.01f);
}

TEST_F(CameraCollisionTest, TableGetters) {
    EXPECT_FLOAT_EQ(collision->GetClipSpeed(), 0.05f);
    EXPECT_FLOAT_EQ(collision->GetReturnSpeed(), 0.4f);
    EXPECT_FLOAT_EQ(collision->GetTargetClipSpeed(), 0.1f);
    EXPECT_FLOAT_EQ(collision->GetReturnTargetSpeed(), 0.1f);
    EXPECT_FLOAT_EQ(collision->GetHeadOffset(), 1.6f);
    EXPECT_FLOAT_EQ(collision->GetRaycastTolerance(), 0.5f);
    EXPECT_EQ(CameraCollision::Instance(), collision);
}

TEST_F(CameraCollisionTest, SetCollisionConfigSwitchesTheTableMode) {
    collision->SetCollisionConfig("Transformer");
    EXPECT_EQ(config->GetCurrentMode(), "Transformer");
    // The character switch also names "Player", which the built-in table does not hold: ignored.
    collision->SetCollisionConfig("Player");
    EXPECT_EQ(config->GetCurrentMode(), "Transformer");
    collision->SetCollisionConfig("Default");
    EXPECT_EQ(config->GetCurrentMode(), "Default");
}

TEST_F(CameraCollisionTest, CollisionClasses) {
    auto classOf = [&](const char* tag, bool trigger, bool marker) {
        GameObject* g = GameObject::Create("Thing");
        g->set_tag(tag);
        auto* box = g->AddComponent<BoxCollider>();
        box->SetIsTrigger(trigger);
        if (marker) g->AddComponent<TransparentCollision>();
        return collision->GetCollisionClass(box);
    };
    using C = ViewCollision::CollisionClass;
    EXPECT_EQ(classOf("Untagged", false, false), C::Collision);
    EXPECT_EQ(classOf("Untagged", true, false), C::Trigger);
    EXPECT_EQ(classOf("Player", true, false), C::Trigger);
    EXPECT_EQ(classOf("Player", false, false), C::Ignore);
    EXPECT_EQ(classOf("Player", false, true), C::Ignore);
    EXPECT_EQ(classOf("CameraTransparent", false, false), C::IgnoreTransparent);
    EXPECT_EQ(classOf("Untagged", false, true), C::IgnoreTransparent);
}

// --- see-through occluders -------------------------------------------------------------------------

class SeeThroughTest : public CameraCollisionTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SeeThroughTest, FadesWhileInViewAndReturnsAfterItLeaves) {
    const bool byMarker = GetParam();
    auto material = Material::Create(Color::white());
    auto mesh = std::make_shared<Mesh>();
    GameObject* glass = WallBehind(1.0f, byMarker ? "Untagged" : "CameraTransparent");
    if (byMarker) glass->AddComponent<TransparentCollision>();
    auto* glassRenderer = glass->AddComponent<MeshRenderer>(mesh, material);
    // Another building drawn with the same material, out of the view.
    GameObject* other = GameObject::Create("OtherBuilding");
    other->transform().SetPosition({100.0f, 0.0f, 100.0f});
    auto* otherRenderer = other->AddComponent<MeshRenderer>(mesh, material);
    WallBehind(3.0f);

    for (int i = 0; i < 60; ++i) {
        // The solid wall behind the see-through one still limits the distance.
        ASSERT_NEAR(Distance(), 2.5f, 1e-3f);
        Step();
    }
    EXPECT_NEAR(glassRenderer->alpha(), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(otherRenderer->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(material->color.a, 1.0f);

    // Out of the view (no more calls): it holds for about 0.1 s, then fades back to its own alpha.
    Step(4);
    EXPECT_NEAR(glassRenderer->alpha(), 0.5f, 1e-3f);
    Step(4);
    EXPECT_GT(glassRenderer->alpha(), 0.51f);
    StepSeconds(5.0f);
    EXPECT_EQ(glassRenderer->alpha(), 1.0f);
    EXPECT_FALSE(TransparencyManager::Instance()->IsTracked(glass));
}

INSTANTIATE_TEST_SUITE_P(TagOrMarker, SeeThroughTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Marker" : "Tag");
                         });

TEST_F(CameraCollisionTest, SeeThroughBehindTheCameraPositionIsLeftAlone) {
    // Beyond the wanted distance (plus tolerance) the ray never reaches it.
    GameObject* glass = WallBehind(6.0f, "CameraTransparent");
    auto* renderer = glass->AddComponent<MeshRenderer>(std::make_shared<Mesh>(), Material::Create(Color::white()));
    Distance();
    Step(30);
    EXPECT_FLOAT_EQ(renderer->alpha(), 1.0f);
}

// --- ignoring for some camera modes ----------------------------------------------------------------

class StubMode : public CameraMode {
public:
    explicit StubMode(Modes::Type type_) : type(type_) {}
    Modes::Type Type() const override { return type; }
    Modes::Type type;
};

struct IgnoreCase {
    const char* name;
    std::vector<Modes::Type> mods;
    Modes::Type current;
    bool blocks;
    friend void PrintTo(const IgnoreCase& c, std::ostream* os) { *os << c.name; }
};

class IgnoreCollisionTest : public CameraCollisionTest, public ::testing::WithParamInterface<IgnoreCase> {
protected:
    void BuildRig(Modes::Type current) {
        GameObject* root = GameObject::Create("GameCamera");
        GameObject* onFoot = GameObject::Create("ThirdPersonBig", root);
        auto* onFootMode = onFoot->AddComponent<StubMode>(Modes::Type::ThirdPersonBig);
        GameObject* fly = GameObject::Create("Fly", root);
        auto* flyMode = fly->AddComponent<StubMode>(Modes::Type::Fly);
        GameObject* managerObj = GameObject::Create("CameraManager", root);
        managerObj->SetActive(false);
        auto* manager = managerObj->AddComponent<CameraManager>();
        manager->OrlenCamera = camera;
        manager->CameraTarget = &GameObject::Create("Target")->transform();
        manager->ActivateModeOnStart = current == Modes::Type::Fly ? static_cast<CameraMode*>(flyMode) : onFootMode;
        managerObj->SetActive(true);
        Step();
        ASSERT_NE(manager->GetCurrentCameraMode(), nullptr);
        ASSERT_EQ(manager->GetCurrentCameraMode()->Type(), current);
    }
};

TEST_P(IgnoreCollisionTest, WorksOnlyForTheListedModes) {
    const IgnoreCase& c = GetParam();
    BuildRig(c.current);
    UseAlgorithm("Simple");
    GameObject* wall = WallBehind(2.0f);
    wall->AddComponent<IgnoreCollision>()->NeededCameraMods = c.mods;
    EXPECT_NEAR(Distance(), c.blocks ? 1.5f : kWanted, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IgnoreCollisionTest,
    ::testing::Values(IgnoreCase{"EmptyListIgnoresForAll", {}, Modes::Type::ThirdPersonBig, false},
                      IgnoreCase{"ListedCurrentMode", {Modes::Type::Fly}, Modes::Type::Fly, false},
                      IgnoreCase{"OtherModeListed", {Modes::Type::Fly}, Modes::Type::ThirdPersonBig, true},
                      IgnoreCase{"OneOfSeveral",
                                 {Modes::Type::Dead, Modes::Type::ThirdPersonBig},
                                 Modes::Type::ThirdPersonBig,
                                 false}),
    [](const ::testing::TestParamInfo<IgnoreCase>& info) { return std::string(info.param.name); });

TEST_F(CameraCollisionTest, IgnoreListWithoutACameraManagerNeverIgnores) {
    UseAlgorithm("Simple");
    GameObject* wall = WallBehind(2.0f);
    wall->AddComponent<IgnoreCollision>()->NeededCameraMods = {Modes::Type::ThirdPersonBig};
    EXPECT_NEAR(Distance(), 1.5f, 1e-3f);
}

}  // namespace
