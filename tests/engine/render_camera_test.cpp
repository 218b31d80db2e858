// The camera: which one is the main camera, the aspect it follows, the frustum box test and the
// world / viewport / screen conversions (bottom-left pixel origin), in perspective and orthographic.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/render/null_renderer.h"
#include "engine/render/renderer.h"
#include "support/expect_near.h"
#include "support/headless_world.h"

namespace engine {
namespace {

// For single conversions. The round trips and the ray test chain several of them and allow more.
constexpr float kTolerance = 1e-3f;

// Puts a renderer of known size in place for each test, since a camera takes its aspect from the
// current one.
class CameraTest : public HeadlessWorld {
protected:
    // The base goes first, so the world exists before the renderer is set.
    void SetUp() override {
        HeadlessWorld::SetUp();
        Renderer::SetCurrent(&screen);
    }
    void TearDown() override {
        // Cleared before the fixture dies, because the current renderer is a member of it and the
        // pointer would dangle.
        Renderer::SetCurrent(nullptr);
        HeadlessWorld::TearDown();
    }
    // The tag is set before the component is added, so the camera is already tagged when it
    // becomes enabled.
    Camera* MakeCamera(const char* name, const char* tag = Camera::MainCameraTag) {
        GameObject* object = GameObject::Create(name);
        object->set_tag(tag);
        return object->AddComponent<Camera>();
    }

    // 16:9, with the screen's centre at pixel (640, 360).
    NullRenderer screen{1280, 720};
};

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = MakeCamera("Minimap", "Untagged");
    EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is never the main one";
    Camera* first = MakeCamera("First");
    Camera* second = MakeCamera("Second");
    EXPECT_EQ(Camera::main(), first);

    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);
    // Disabling took "First" out of the order and enabling put it in again behind "Second".
    EXPECT_EQ(Camera::main(), second) << "the order is the order of enabling";

    // Deactivating the object has to count like disabling the camera itself.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    // Destroy takes effect at the frame's end, so a step is needed before looking again.
    Object::Destroy(first->gameObject());
    Step();
    EXPECT_EQ(Camera::main(), nullptr);
    // This camera has been enabled all along under another tag, so only its tag changes here.
    other->gameObject()->set_tag(Camera::MainCameraTag);
    EXPECT_EQ(Camera::main(), other) << "the tag is read when asked";
}

TEST_F(CameraTest, AspectFollowsTheScreenUntilSet) {
    Camera* camera = MakeCamera("Main");
    EXPECT_FLOAT_EQ(camera->aspect(), 1280.0f / 720.0f);
    screen.SetSize(600, 800);
    EXPECT_FLOAT_EQ(camera->aspect(), 0.75f);
    // A set aspect must hold through the next change of screen size, until it is reset.
    camera->SetAspect(2.0f);
    screen.SetSize(1000, 1000);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    // Goes back to the screen as it is now, 1000 / 1000, and not to the size it had before the
    // aspect was set.
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    // Zero by zero would make the division undefined, so the aspect must come out as a usable 1.
    screen.SetSize(0, 0);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f) << "a screen without a size must not give an infinite aspect";
}

// A projection and a pose, with the angles in degrees. The view tests run once for each such case.
struct ViewCase {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
    friend void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }
};

class CameraViewTest : public CameraTest, public ::testing::WithParamInterface<ViewCase> {
protected:
    // The camera's aspect is left alone, so it follows the 1280 x 720 screen, as the expected half
    // widths assume.
    void SetUp() override {
        CameraTest::SetUp();
        camera = MakeCamera("Main");
        camera->fieldOfView = 60.0f;
        camera->nearClipPlane = 0.5f;
        camera->farClipPlane = 200.0f;
        camera->orthographic = GetParam().orthographic;
        camera->orthographicSize = 10.0f;
        camera->transform().SetPosition(GetParam().position);
        camera->transform().SetRotation(Quaternion::Euler(GetParam().euler));
        // A scale on the camera's object must not stretch the view.
        camera->transform().SetLocalScale({2.0f, 3.0f, 0.5f});
    }
    // Builds a world point from the transform's own axes, in metres right, up and forward of the
    // eye. The projection plays no part in it, so it can serve as an independent reference for the
    // conversions.
    Vector3 Ahead(float right, float up, float depth) const {
        const Transform& t = camera->transform();
        return t.position() + t.right() * right + t.up() * up + t.forward() * depth;
    }
    Camera* camera = nullptr;
};

TEST_P(CameraViewTest, ScreenCentreAndCornersFollowTheView) {
    // The z of a screen point is the distance along the view in metres, here 50, and not a depth
    // between 0 and 1.
    ExpectNear(camera->WorldToScreenPoint(Ahead(0, 0, 50)), {640, 360, 50}, kTolerance, "straight ahead");
    const Vector3 upLeft = camera->WorldToScreenPoint(Ahead(-3, 2, 20));
    EXPECT_LT(upLeft.x, 640.0f) << "left of the view is left on the screen";
    EXPECT_GT(upLeft.y, 360.0f) << "pixel rows count up from the bottom";
    ExpectNear(camera->ViewportToWorldPoint({0.5f, 0.5f, 7.0f}), Ahead(0, 0, 7), kTolerance,
               "viewport centre");
    // The bottom-left screen corner at the near plane is the frustum's bottom-left near corner.
    const float halfH = camera->orthographic ? 10.0f : 0.5f * std::tan(30.0f * Mathf::Deg2Rad);
    // In perspective the near plane at 0.5 gives a half height of about 0.289 and a half width of
    // about 0.513. In orthographic they are 10 and about 17.8 at any depth.
    const float halfW = halfH * 1280.0f / 720.0f;
    ExpectNear(camera->ScreenToWorldPoint({0, 0, 0.5f}), Ahead(-halfW, -halfH, 0.5f), kTolerance, "corner");
}

// The z carried through the screen point is what lets the way back find the right depth. The
// points run from 1 m to 199 m, close to both clip planes.
TEST_P(CameraViewTest, WorldScreenWorldRoundTrip) {
    const Vector3 points[] = {Ahead(0, 0, 1), Ahead(4, -2, 30), Ahead(-7, 5, 120), Ahead(0.1f, 0.2f, 199)};
    for (const Vector3 world : points) {
        const Vector3 screenPoint = camera->WorldToScreenPoint(world);
        ExpectNear(camera->ScreenToWorldPoint(screenPoint), world, 2e-3f, "screen round trip");
        const Vector3 viewport = camera->WorldToViewportPoint(world);
        ExpectNear(camera->ViewportToWorldPoint(viewport), world, 2e-3f, "viewport round trip");
        EXPECT_NEAR(viewport.z,
                    Vector3::Dot(world - camera->transform().position(), camera->transform().forward()),
                    kTolerance)
            << "z is the depth along the view";
    }
}

TEST_P(CameraViewTest, ScreenPointRayPassesThroughTheWorldPoint) {
    const Vector3 points[] = {Ahead(0, 0, 10), Ahead(5, 3, 40), Ahead(-9, -4, 150)};
    for (const Vector3 world : points) {
        const Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(world));
        EXPECT_NEAR(camera->WorldToViewportPoint(ray.origin).z, camera->nearClipPlane, kTolerance)
            << "the ray starts on the near plane";
        // The dot product is the distance to the nearest point on the ray only if the direction
        // has length 1, so the check below relies on that as well.
        const float along = Vector3::Dot(world - ray.origin, ray.direction);
        EXPECT_GT(along, 0.0f);
        ExpectNear(ray.GetPoint(along), world, 5e-3f, "the ray passes through the point");
    }
}

TEST_P(CameraViewTest, PointsBehindTheCameraHaveNegativeDepth) {
    EXPECT_LT(camera->WorldToScreenPoint(Ahead(1, 1, -10)).z, 0.0f);
    // The point lies in the plane of the eye, at depth 0, where a perspective projection would
    // divide by zero. The result must still be finite.
    const Vector3 inEyePlane = camera->WorldToViewportPoint(Ahead(1, 1, 0));
    EXPECT_TRUE(std::isfinite(inEyePlane.x) && std::isfinite(inEyePlane.y));
}

TEST_P(CameraViewTest, FrustumBoxTest) {
    const auto planes = camera->CalculateFrustumPlanes();
    // The view's half size at 50 m, where the side cases stand: about 28.9 by 51.3 in perspective,
    // 10 by 17.8 in orthographic.
    const float halfH = camera->orthographic ? 10.0f : 50.0f * std::tan(30.0f * Mathf::Deg2Rad);
    const float halfW = halfH * 1280.0f / 720.0f;
    struct BoxCase {
        const char* name;
        Vector3 center;
        float size;
        bool visible;
    };
    // The sizes are full edge lengths. The small box before the near plane reaches at most 0.2 +
    // 0.17 = 0.37 when turned, short of 0.5. The largest box has no corner inside the view and
    // must still count as visible, so testing corners alone would not do.
    const BoxCase boxes[] = {
        {"in the middle of the view", Ahead(0, 0, 50), 1.0f, true},
        {"behind the camera", Ahead(0, 0, -5), 1.0f, false},
        {"beyond the far plane", Ahead(0, 0, 205), 1.0f, false},
        {"in front of the near plane", Ahead(0, 0, 0.2f), 0.2f, false},
        {"crossing the far plane", Ahead(0, 0, 200.2f), 1.0f, true},
        {"just left of the view", Ahead(-halfW - 2.0f, 0, 50), 1.0f, false},
        {"straddling the left edge", Ahead(-halfW, 0, 50), 1.0f, true},
        {"just above the view", Ahead(0, halfH + 2.0f, 50), 1.0f, false},
        {"straddling the bottom edge", Ahead(0, -halfH, 50), 1.0f, true},
        {"holding the whole frustum", Ahead(0, 0, 100), 1000.0f, true},
    };
    for (const BoxCase& box : boxes) {
        // The boxes stay axis-aligned while the view turns: the misses keep 2 m from the edge, more than
        // a unit cube can reach across a tilted plane.
        EXPECT_EQ(Camera::TestPlanesAABB(planes, Bounds(box.center, Vector3::one() * box.size)), box.visible)
            << box.name;
    }
    // The box test depends on which side of a plane is inside, so a point well within the view
    // must be on the positive side of each.
    for (const Plane& plane : planes) {
        EXPECT_GT(plane.GetDistanceToPoint(Ahead(0, 0, 50)), 0.0f) << "normals point into the frustum";
    }
}

// Each projection runs once unturned at the origin, where axes and signs are easy to follow, and
// once moved and turned, where a mixed-up axis shows.
INSTANTIATE_TEST_SUITE_P(Views, CameraViewTest,
                         ::testing::Values(ViewCase{"PerspectiveAtOrigin", false, {0, 0, 0}, {0, 0, 0}},
                                           ViewCase{"PerspectiveTurned", false, {30, 12, -40}, {20, 135, 0}},
                                           ViewCase{"OrthographicAtOrigin", true, {0, 0, 0}, {0, 0, 0}},
                                           ViewCase{"OrthographicTurned", true, {-5, 40, 8}, {60, -30, 10}}),
                         [](const ::testing::TestParamInfo<ViewCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace engine
