// Rotation conventions: left-handed, Y up, +Z forward; Euler degrees applied Z, X, then Y.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "support/expect_near.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Two quaternions describe the same rotation (q and -q included).
void ExpectSameRotation(Quaternion a, Quaternion b, float tolDegrees = 0.05f) {
    // The limit is an angle in degrees, so a NaN angle fails here as well: no ordered comparison
    // with NaN is true.
    EXPECT_LT(Quaternion::Angle(a, b), tolDegrees);
}

}  // namespace

TEST(MathRotation, AxesFollowTheGameConvention) {
    // Positive yaw turns forward toward +X; positive pitch tips forward down.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    // Worked by hand: a pitch of 30 turns (0, 0, 1) into (0, -sin 30, cos 30), which is (0, -0.5,
    // 0.866).
    ExpectNear(Quaternion::Euler(30, 0, 0) * Vector3::forward(), {0, -0.5f, std::sqrt(3.0f) / 2});
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    // Order: roll first, pitch, then yaw. Pitch 90 takes up to forward, yaw 90 takes that to right.
    ExpectNear(Quaternion::Euler(90, 90, 0) * Vector3::up(), Vector3::right());
    // This tells the order of roll and yaw apart. Roll 90 first takes right to up, and yaw about Y
    // leaves up alone. With yaw first, right would go to -Z, which a roll about Z no longer
    // changes.
    ExpectNear(Quaternion::Euler(0, 90, 90) * Vector3::right(), Vector3::up());
    // Three different angles on a vector with no symmetry: the single call must match the three
    // separate turns, with the innermost (roll) applied first.
    ExpectNear(Quaternion::Euler(10, 20, 30) * Vector3{1, 2, 3},
               Quaternion::Euler(0, 20, 0) *
                   (Quaternion::Euler(10, 0, 0) * (Quaternion::Euler(0, 0, 30) * Vector3{1, 2, 3})));
}

TEST(MathRotation, EulerAnglesReadBackWrappedTo360) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    // The angles are compared one by one, so the wrapped form matters: -30 has to read as 330 and
    // a yaw of 370 as 10. In the last row pitch 100 becomes 180 - 100 = 80, and yaw and roll each
    // gain 180.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{10, 370, 0}, {10, 10, 0}},
        {{80, 200, 170}, {80, 200, 170}},
        {{-89, 0, 0}, {271, 0, 0}},
        // Beyond 90 the same rotation reads with yaw and roll turned half way round.
        {{100, 0, 0}, {80, 180, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.in.x << "," << c.in.y << "," << c.in.z);
        ExpectNear(Quaternion::Euler(c.in).EulerAngles(), c.out, 2e-3f);
    }
}

TEST(MathRotation, EulerRoundTripKeepsTheRotationIncludingGimbalLock) {
    // Rows with pitch 90, -90 or 270 sit exactly on the gimbal lock, 89.99 lies just short of it,
    // and 179 and 135 go beyond the quarter turn.
    const Vector3 cases[] = {{0, 0, 0},    {30, 45, 60},  {-30, 200, 10}, {90, 30, 0},   {90, 30, 40},
                             {-90, 75, 0}, {270, 10, 20}, {89.99f, 5, 5}, {179, 359, 1}, {45, -135, 270}};
    for (const Vector3& e : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << e.x << "," << e.y << "," << e.z);
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 back = q.EulerAngles();
        // Each angle must fall in the half-open range from 0 up to but not including 360, so a
        // tiny negative angle may not round up to 360 itself.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // The rotations are compared, not the angles, because several triples name one rotation
        // and the ones read back may differ from those put in.
        ExpectSameRotation(Quaternion::Euler(back), q);
    }
    // Straight down: roll folds into yaw and reads as zero.
    const Vector3 down = Quaternion::Euler(90, 30, 40).EulerAngles();
    // At pitch 90 forward points straight down, so a roll of 40 about it equals a yaw of -40.
    // Together with the yaw of 30 that makes -10, read as 350, with no roll left.
    EXPECT_NEAR(down.x, 90.0f, 1e-3f);
    EXPECT_NEAR(down.z, 0.0f, 1e-3f);
}

TEST(MathRotation, LookRotationAimsForwardAndKeepsUp) {
    struct Case {
        Vector3 forward;
        Vector3 euler;
    };
    // The directions are not all unit length. Straight down and straight up run along the up axis,
    // which then cannot settle the heading; the expected yaw and roll there are zero.
    const Case cases[] = {
        {{1, 0, 0}, {0, 90, 0}},  {{-1, 0, 0}, {0, 270, 0}}, {{0, 0, -5}, {0, 180, 0}},
        {{0, -1, 1}, {45, 0, 0}}, {{0, 1, 1}, {315, 0, 0}},  {{0, -1, 0}, {90, 0, 0}},
        {{0, 1, 0}, {270, 0, 0}}, {{1, 0, 1}, {0, 45, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "forward " << c.forward.x << "," << c.forward.y << "," << c.forward.z);
        const Quaternion q = Quaternion::LookRotation(c.forward);
        // A rotated unit vector stays unit length, so the wanted direction is normalized first;
        // {0, 0, -5} is compared as {0, 0, -1}.
        ExpectNear(q * Vector3::forward(), c.forward.Normalized());
        ExpectNear(q.EulerAngles(), c.euler, 2e-3f);
    }
    // A tilted up: the rotated up stays in the plane of forward and that up, on its side.
    const Vector3 f{0, 0, 1};
    // This up is already at a right angle to f, so the rotated up must equal its unit form, about
    // (0.707, 0.707, 0), and not just lean toward it.
    const Vector3 tiltedUp{1, 1, 0};
    const Quaternion q = Quaternion::LookRotation(f, tiltedUp);
    const Vector3 u = q * Vector3::up();
    EXPECT_NEAR(Vector3::Dot(u, f), 0.0f, 1e-5f);
    ExpectNear(u, tiltedUp.Normalized());
    // A zero direction gives no rotation rather than NaN.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(MathRotation, FromToRotationMapsOneDirectionOntoAnother) {
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    // Equal and exactly opposite pairs are the hard rows: their cross product is zero and gives no
    // turning axis, so a half turn needs some other perpendicular axis. {0, 3, 0} to {0, -1, 0}
    // adds unequal lengths to that.
    const Case cases[] = {{{1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {0, 0, 1}},  {{0, 0, 1}, {0, 0, -1}},
                          {{1, 0, 0}, {-1, 0, 0}}, {{1, 2, 3}, {-3, 1, 2}}, {{0, 3, 0}, {0, -1, 0}}};
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        ExpectNear(q * c.from.Normalized(), c.to.Normalized());
        // The length is checked apart from the mapping, since a quaternion that is not unit length
        // would distort later products.
        EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-5f);
    }
}

TEST(MathRotation, InterpolationAndStepping) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    // The fraction is clamped to 0..1: 2.0 stops at b, and -1.0 in the next check stays at a.
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);
    ExpectSameRotation(Quaternion::Lerp(a, b, -1.0f), a);
    // The short way round even when the quaternions lie in opposite hemispheres.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // The dot product of a and negB is about -0.707. Blending without flipping a sign would take
    // the 270 degree way and end at yaw 225 instead of 45.
    ExpectSameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));

    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    const Quaternion stepped = Quaternion::RotateTowards(a, b, 10.0f);
    // 10 degrees done and 80 left add up to the full 90, so the step lies on the direct arc and
    // not beside it.
    EXPECT_NEAR(Quaternion::Angle(a, stepped), 10.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(stepped, b), 80.0f, 1e-2f);
    // A step larger than the remaining 90 degrees ends on the target and does not run past it.
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 500.0f), b);

    const Quaternion q = Quaternion::Euler(12, 34, 56);
    ExpectSameRotation(Quaternion::Inverse(q) * q, Quaternion::identity());
    ExpectNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
}

TEST(MathMatrix, TrsInverseAndPoints) {
    const Vector3 t{1, 2, 3};
    const Quaternion r = Quaternion::Euler(20, 40, 60);
    const Vector3 s{2, 3, 4};
    const Matrix4x4 m = Matrix4x4::TRS(t, r, s);
    const Vector3 p{0.5f, -1, 2};
    // Scale comes first, then rotation, then translation: p becomes (1, -3, 8) before r turns it
    // and t moves it. MultiplyVector below leaves t out.
    ExpectNear(m.MultiplyPoint(p), t + r * Vector3::Scale(s, p));
    ExpectNear(m.MultiplyPoint3x4(p), t + r * Vector3::Scale(s, p));
    ExpectNear(m.MultiplyVector(p), r * Vector3::Scale(s, p));
    const Matrix4x4 id = m.Inverse() * m;
    // All sixteen cells are checked, so an error in the bottom row or the translation column shows
    // too.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) EXPECT_NEAR(id(row, col), row == col ? 1.0f : 0.0f, 1e-5f);
    ExpectNear(Matrix4x4::Rotate(r).MultiplyVector(Vector3::forward()), r * Vector3::forward());
}

TEST(MathMatrix, CameraMatricesKeepTheLeftHandedFrame) {
    const Vector3 eye{10, 5, -3};
    const Vector3 target{10, 5, 7};
    const Matrix4x4 view = Matrix4x4::LookAt(eye, target);
    ExpectNear(view.MultiplyPoint3x4(eye), Vector3::zero());
    // The target is 10 units ahead and lands at +10, so view space keeps +Z as forward. The next
    // check rules out a mirrored X.
    ExpectNear(view.MultiplyPoint3x4(target), {0, 0, 10});
    ExpectNear(view.MultiplyPoint3x4(eye + Vector3::right()), Vector3::right());
    // The view matrix is the inverse of the eye's placement.
    const Vector3 eye2{1, 2, 3};
    const Vector3 at{-4, 0, 8};
    const Matrix4x4 v2 = Matrix4x4::LookAt(eye2, at);
    // The eye is placed with unit scale and LookRotation, so this also ties LookAt to the same
    // choice of up as the quaternion code.
    const Matrix4x4 place = Matrix4x4::TRS(eye2, Quaternion::LookRotation(at - eye2), Vector3::one());
    const Vector3 probe{3, -2, 5};
    ExpectNear(v2.MultiplyPoint3x4(probe), place.Inverse().MultiplyPoint3x4(probe));

    const Matrix4x4 proj = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
    // Depth maps to -1 at the near plane and +1 at the far plane, after MultiplyPoint has divided
    // by w.
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, 0.3f}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, 1000}).z, 1.0f, 1e-3f);
    // The top edge of the view at depth d is d * tan(30 degrees).
    EXPECT_NEAR(proj.MultiplyPoint({0, 10 * std::tan(30 * engine::Mathf::Deg2Rad), 10}).y, 1.0f, 1e-4f);
    EXPECT_GT(proj.MultiplyPoint({1, 0, 10}).x, 0.0f);
    // Before the divide, w holds the depth itself, positive in front of the camera; with the
    // opposite sign x and y would come out flipped.
    EXPECT_NEAR((proj * engine::Vector4{0, 0, 7, 1}).w, 7.0f, 1e-5f);

    const Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -2, 2, 0, 10);
    // Opposite corners of the box are enough to fix the scale, offset and direction of all three
    // axes: right, bottom, near gives (1, -1, -1).
    ExpectNear(ortho.MultiplyPoint({4, -2, 0}), {1, -1, -1});
    ExpectNear(ortho.MultiplyPoint({-4, 2, 10}), {-1, 1, 1});
}
