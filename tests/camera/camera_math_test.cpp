// Camera math: spherical round trips, flattening, roll removal, the blend curves and the smoothing step.
#include <gtest/gtest.h>

#include <cmath>

#include "camera/debug.h"
#include "camera/interpolation.h"
#include "camera/math.h"
#include "camera/profiler.h"
#include "camera/ring_primitive.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "support/expect_near.h"
#include "support/headless_world.h"

namespace vc {
namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

// Checks the camera math helpers against fixed inputs with hand-worked results, then the ring
// mesh, the debug helpers and the profiler. The smoothing tests pass a velocity by reference,
// which the step reads and rewrites, so they check that value as well as the returned position.
// Tests that create game objects run on the HeadlessWorld fixture; the others need no world. The
// profiler keeps its keys in static state, so its test clears them before and after itself.
constexpr float kEps = 1e-4f;

TEST(CameraMath, SphericalRoundTripGivesUnitDirection) {
    const Vector3 dirs[] = {{0, 0, 1}, {1, 0, 0}, {-3, 2, -5}, {0.2f, -4, 0.1f}, {0, -1, 0.001f}};
    // The inputs are not unit length and the two angles hold no length, so the result is compared
    // with the normalised input: (-3, 2, -5) has length 6.164 and comes back as about (-0.487,
    // 0.324, -0.811).
    for (Vector3 d : dirs) {
        float rotX = 0, rotY = 0;
        Math::ToSpherical(d, rotX, rotY);
        Vector3 back;
        Math::ToCartesian(rotX, rotY, back);
        ExpectNear(back, d.Normalized());
    }
}

TEST(CameraMath, SphericalConventions) {
    struct Case {
        Vector3 dir;
        float yaw, elevation;
    } cases[] = {
        {{0, 1, 0}, 0.0f, Mathf::PI / 2},      // straight up: atan2(0, 0) is 0
        {{0, -1, 0}, 0.0f, -Mathf::PI / 2},
        {{1, 0, 0}, Mathf::PI / 2, 0.0f},      // yaw turns from +z towards +x
        {{0, 1, 1}, 0.0f, Mathf::PI / 4},      // elevation positive upward
    };
    for (const Case& c : cases) {
        // Starting at 9, which no case expects, makes an output that was never written fail; a
        // start of 0 would pass wherever 0 is the answer.
        float rotX = 9, rotY = 9;
        Math::ToSpherical(c.dir, rotX, rotY);
        EXPECT_NEAR(rotX, c.yaw, kEps);
        EXPECT_NEAR(rotY, c.elevation, kEps);
    }
}

TEST(CameraMath, VectorXZ) {
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{0, 5, 0}, {0, 0, 0}},          // vertical: zero, not a normalised garbage vector
        {{0.000001f, 1, 0}, {0, 0, 0}},
        {{3, 7, 4}, {0.6f, 0, 0.8f}},
        {{-2, 0, 0}, {-1, 0, 0}},
    };
    // The height is dropped and the rest scaled to length 1: (3, 7, 4) leaves (3, 0, 4) of length
    // 5, giving (0.6, 0, 0.8). The 0.000001 case needs a cutoff above exact zero, or it would
    // become (1, 0, 0).
    for (const Case& c : cases) ExpectNear(Math::VectorXZ(c.in), c.out);
}

TEST(CameraMath, CorrectRotationUpRemovesRollKeepingForward) {
    const Quaternion rolled = Quaternion::Euler(-20, 35, 40);
    // The correction works in place, so the rolled original is kept to compare the forward
    // direction against.
    Quaternion rot = rolled;
    Math::CorrectRotationUp(rot);
    ExpectNear(rot * Vector3::forward(), rolled * Vector3::forward());
    // Roll tips the right vector out of the horizontal plane, so a y of zero means the view is
    // level.
    EXPECT_NEAR((rot * Vector3::right()).y, 0.0f, kEps);
}

TEST(CameraMath, InterpolationWeights) {
    struct Case {
        float t, lerp, s, s2, s3;
    } cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f, 1.0f},
        {0.5f, 0.5f, 0.5f, 0.625f, 0.375f},
        {1.0f, 1.0f, 1.0f, 1.0f, 0.0f},
        {2.0f, 2.0f, -4.0f, -2.0f, 3.0f},  // unclamped
    };
    // Blending from 0 to 1 returns the weight itself. The LerpS column fits 3t² - 2t³: at t = 2
    // that is 12 - 16 = -4. In each row LerpS3 is one minus LerpS2, so it runs from the second
    // value back to the first.
    for (const Case& c : cases) {
        EXPECT_NEAR(Interpolation::Lerp(0.0f, 1.0f, c.t), c.lerp, kEps) << c.t;
        EXPECT_NEAR(Interpolation::LerpS(0.0f, 1.0f, c.t), c.s, kEps) << c.t;
        EXPECT_NEAR(Interpolation::LerpS2(0.0f, 1.0f, c.t), c.s2, kEps) << c.t;
        EXPECT_NEAR(Interpolation::LerpS3(0.0f, 1.0f, c.t), c.s3, kEps) << c.t;
    }
    // The vector overloads must use the same weights: 0.625 of (2, 4, -8) here, and 0.375 of (4,
    // 8) below.
    ExpectNear(Interpolation::LerpS2(Vector3(0, 0, 0), Vector3(2, 4, -8), 0.5f), Vector3(1.25f, 2.5f, -5));
    const engine::Vector2 v = Interpolation::LerpS3(engine::Vector2(0, 0), engine::Vector2(4, 8), 0.5f);
    EXPECT_NEAR(v.x, 1.5f, kEps);
    EXPECT_NEAR(v.y, 3.0f, kEps);
}

TEST(CameraMath, SmoothDampConvergesWithoutOvershoot) {
    // The velocity lives outside the loop because each step continues from the speed the last one
    // left.
    float vel = 0, x = 0;
    for (int i = 0; i < 300; ++i) {
        x = Math::SmoothDamp(x, 10.0f, vel, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        // Checked on every step, since an overshoot that settles later would not show in the final
        // value. The loop covers 5 seconds, over 16 times the smoothing time.
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
}

TEST(CameraMath, SmoothDampZeroTimeLandsInOneStep) {
    float vel = 0;
    EXPECT_NEAR(Math::SmoothDamp(0.0f, 5.0f, vel, 0.0f, Mathf::Infinity, 1.0f / 30.0f), 5.0f, kEps);
    // The caller hands this velocity to the next step, so a NaN or infinity here would spread into
    // later positions.
    EXPECT_TRUE(std::isfinite(vel));
    Vector3 v;
    ExpectNear(Math::SmoothDamp(Vector3(), Vector3(1, 2, 3), v, 0.0f, Mathf::Infinity, 1.0f / 30.0f),
               Vector3(1, 2, 3));
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}

TEST(CameraMath, SmoothDampPausedFrameKeepsVelocityFinite) {
    // A zero frame time with the value already on target must not divide the velocity by zero.
    float vel = 0;
    EXPECT_FLOAT_EQ(Math::SmoothDamp(3.0f, 3.0f, vel, 0.2f, Mathf::Infinity, 0.0f), 3.0f);
    EXPECT_TRUE(std::isfinite(vel));
    float vel2 = 4.0f;
    // With no time passed the value must stay at 1, even though it is off target and already has a
    // speed of 4.
    EXPECT_FLOAT_EQ(Math::SmoothDamp(1.0f, 3.0f, vel2, 0.2f, Mathf::Infinity, 0.0f), 1.0f);
    EXPECT_TRUE(std::isfinite(vel2));
}

TEST(CameraMath, SmoothDampSpeedLimitAppliesToVectorLength) {
    Vector3 vel;
    const Vector3 out = Math::SmoothDamp(Vector3(), Vector3(100, 0, 100), vel, 1.0f, 1.0f, 0.1f);
    EXPECT_LT(out.Magnitude(), 1.0f);
    EXPECT_NEAR(out.x, out.z, kEps);
}

TEST(CameraMath, SmoothDampAngleTakesShortestWay) {
    struct Case {
        float current, target, sign;
    } cases[] = {{350, 10, 1}, {10, 350, -1}, {0, 179, 1}, {0, 181, -1}, {-720, 90, 1}};
    for (const Case& c : cases) {
        float vel = 0;
        const float out = Math::SmoothDampAngle(c.current, c.target, vel, 0.5f, Mathf::Infinity, 0.02f);
        // Multiplying by the sign lets one check serve both directions. From 350 to 10 the short
        // way is +20, so the result must rise above 350. The output is compared unwrapped, so it
        // has to stay continuous with the current angle.
        EXPECT_GT((out - c.current) * c.sign, 0.0f) << c.current << " -> " << c.target;
    }
    EXPECT_NEAR(Math::DeltaAngle(350, 10), 20, kEps);
    EXPECT_NEAR(Math::DeltaAngle(10, 350), -20, kEps);
    // 540 wraps to 180, where both ways are equally long; the tie must come out positive.
    EXPECT_NEAR(Math::DeltaAngle(0, 540), 180, kEps);
}

TEST(CameraRing, SegmentsAreHeldToRangeAndFaceDown) {
    struct Case {
        int segments, built;
    } cases[] = {{200, 100}, {2, 3}, {-5, 3}, {16, 16}};
    for (const Case& c : cases) {
        engine::Mesh mesh;
        RingPrimitive::Generate(mesh, 2.0f, 3.0f, 0.5f, c.segments);
        // Each segment adds two vertices and six indices, that is two triangles. A request for 200
        // is held to 100 and so gives 200 vertices and 600 indices; 2 and -5 are raised to 3.
        EXPECT_EQ(mesh.vertexCount(), c.built * 2) << c.segments;
        ASSERT_EQ(mesh.indices().size(), static_cast<size_t>(c.built) * 6) << c.segments;
        const auto& v = mesh.vertices();
        const auto& idx = mesh.indices();
        // The cross product of two edges of the first triangle gives its facing from the winding
        // order; only the sign of y matters.
        const Vector3 n = Vector3::Cross(v[idx[1]].position - v[idx[0]].position,
                                         v[idx[2]].position - v[idx[0]].position);
        EXPECT_LT(n.y, 0.0f) << c.segments;
    }
    engine::Mesh mesh;
    RingPrimitive::Generate(mesh, 500.0f, 2.0f, 0.5f, 4);  // radius held to 100
    // This also depends on the vertex order: vertex 2 has to lie on the +x axis.
    EXPECT_NEAR(mesh.vertices()[2].position.x, 100.0f, kEps);
}

using CameraDebug = HeadlessWorld;

TEST_F(CameraDebug, HelpersIgnoreMissingObjectsAndActivateWholeTree) {
    // These four calls have no result to check; getting past them without a crash is the test.
    Debug::SetActive(nullptr, true);
    Debug::SetActiveRecursively(nullptr, false);
    Debug::SetVisible(nullptr, false, true);
    Debug::EnableCollider(nullptr, false);
    EXPECT_FALSE(Debug::IsActive(nullptr));

    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* child = engine::GameObject::Create("Child", root);
    engine::GameObject* grandchild = engine::GameObject::Create("Grandchild", child);
    Debug::SetActiveRecursively(root, false);
    EXPECT_FALSE(Debug::IsActive(root));
    EXPECT_FALSE(Debug::IsActive(child));
    EXPECT_FALSE(Debug::IsActive(grandchild));
    Debug::SetActiveRecursively(root, true);
    // Switching back on has to reach the grandchild through a child that is itself inactive at the
    // time.
    EXPECT_TRUE(Debug::IsActive(grandchild));

    root->transform().SetPosition(Vector3(1, 2, 3));
    ExpectNear(Debug::GetCentroid(root), Vector3(1, 2, 3));  // no renderers: its position

    // The capture must exist before the asserts run, because it is what the two checks below read.
    // A failed Debug::Assert logs and returns, so the test carries on.
    engine::LogCapture log;
    Debug::Assert(true, "fine");
    Debug::Assert(false, "broken");
    EXPECT_FALSE(log.Contains("fine"));
    EXPECT_TRUE(log.Contains("Assert! broken"));
}

TEST(CameraProfiler, ResultsPerKeyInOrderAndUnknownStopIsLogged) {
    Profiler::Clear();
    engine::LogCapture log;
    Profiler::Stop("never");  // must not create the key or throw
    EXPECT_TRUE(log.Contains("never"));
    // Starting b before a keeps start order and key order apart, so the results cannot pass by
    // following start order. The two timings also overlap.
    Profiler::Start("b");
    Profiler::Start("a");
    Profiler::Stop("a");
    Profiler::Stop("b");
    const auto results = Profiler::GetResults();
    // A count of two also shows that the unknown key was not stored.
    ASSERT_EQ(results.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // check.
    EXPECT_EQ(results[0].rfind("a ", 0), 0u);
    EXPECT_EQ(results[1].rfind("b ", 0), 0u);
    EXPECT_NE(results[0].find(" [ms] | "), std::string::npos);
    EXPECT_EQ(results[0].substr(results[0].size() - 5), " [us]");
    Profiler::Clear();
}

}  // namespace
}  // namespace vc
