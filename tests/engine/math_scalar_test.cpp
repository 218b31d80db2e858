// Scalar and vector helpers: wrapping, clamping, smoothing and the signed-angle convention.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "support/expect_near.h"

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

TEST(MathScalar, ApproximatelyIsARelativeBoolTest) {
    // Checked at compile time, because an int or float result would still pass the comparisons
    // below.
    static_assert(std::is_same_v<decltype(Mathf::Approximately(1.0f, 1.0f)), bool>);
    struct Case {
        float a;
        float b;
        bool equal;
    };
    // The tolerance grows with the values: a gap of 0.5 is equal at one million, while 1e-7
    // against zero is not. Two values of opposite sign stay different.
    const Case cases[] = {{1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.001f, false},     {0.0f, 0.0f, true},
                          {0.0f, 1e-7f, false},       {1e6f, 1e6f + 0.5f, true}, {-2.0f, 2.0f, false}};
    for (const Case& c : cases) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
}

TEST(MathScalar, WrappingAndAngles) {
    struct Case {
        float got;
        float want;
    };
    // Some rows worked out: PingPong(5, 2) has a period of 4, so 5 acts as 1. DeltaAngle(350, 10)
    // is -340, plus 360 gives 20, and an exact half turn reads as +180. LerpAngle does not wrap
    // its result, hence 360 and not 0. SmoothStep at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625
    // of the way.
    const Case cases[] = {
        {Mathf::Repeat(370, 360), 10},
        {Mathf::Repeat(-10, 360), 350},
        {Mathf::PingPong(3, 2), 1},
        {Mathf::PingPong(5, 2), 1},
        {Mathf::PingPong(-0.5f, 2), 0.5f},
        {Mathf::DeltaAngle(350, 10), 20},
        {Mathf::DeltaAngle(10, 350), -20},
        {Mathf::DeltaAngle(0, 180), 180},
        {Mathf::DeltaAngle(0, 540), 180},
        {Mathf::LerpAngle(350, 10, 0.5f), 360},
        {Mathf::LerpAngle(0, 90, 2), 90},
        {Mathf::MoveTowardsAngle(350, 10, 5), 355},
        {Mathf::MoveTowardsAngle(350, 10, 50), 10},
        {Mathf::MoveTowards(0, 10, 3), 3},
        {Mathf::MoveTowards(9, 10, 3), 10},
        {Mathf::InverseLerp(10, 20, 15), 0.5f},
        {Mathf::InverseLerp(10, 20, 30), 1},
        {Mathf::InverseLerp(5, 5, 7), 0},
        {Mathf::Lerp(0, 10, 1.5f), 10},
        {Mathf::LerpUnclamped(0, 10, 1.5f), 15},
        {Mathf::SmoothStep(0, 10, 0.5f), 5},
        {Mathf::SmoothStep(0, 10, 0.25f), 1.5625f},
        {Mathf::Sign(0), 1},
        {Mathf::Sign(-3), -1},
    };
    // The rows hold finished results without the call that made them, so the index is what leads a
    // failure back to its row.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NEAR(cases[i].got, cases[i].want, 1e-4f) << "case " << i;
    // A length of zero has no period; the result is exactly 0 instead of the NaN that a division
    // by zero would bring.
    EXPECT_EQ(Mathf::Repeat(5, 0), 0.0f);
    EXPECT_EQ(Mathf::PingPong(5, 0), 0.0f);
    // Mixed argument types pick the float overloads.
    EXPECT_EQ(Mathf::Clamp(1.5f, 0, 1), 1.0f);
    EXPECT_EQ(Mathf::Clamp(3, 0, 2), 2);
    EXPECT_EQ(Mathf::Max(0.5f, 1), 1.0f);
    // Calls with nothing but doubles must compile too, without an ambiguous choice between
    // overloads.
    EXPECT_EQ(Mathf::Clamp(2.0, 0.0, 1.0), 1.0f);
    EXPECT_EQ(Mathf::Min(3.0, 2.0), 2.0f);
    // Halves round to the even neighbour: 2.5 goes down to 2 and 3.5 up to 4.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    // Floor goes toward minus infinity; a plain cast to int would cut -0.5 to 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
    // Converting an out-of-range float or a NaN to int is undefined in C++, so the helpers must
    // catch both first: infinity gives the largest int and NaN gives 0.
    EXPECT_EQ(Mathf::RoundToInt(Mathf::Infinity), 2147483647);
    EXPECT_EQ(Mathf::FloorToInt(NAN), 0);
}

TEST(MathScalar, PerlinNoiseIsSmoothBoundedAndRepeatable) {
    float previous = Mathf::PerlinNoise(0.0f, 0.3f);
    bool varies = false;
    // Steps of 0.01 up to x = 20 cross many whole numbers, where a noise built on a grid would
    // show its seams as jumps.
    for (int i = 1; i <= 2000; ++i) {
        const float x = i * 0.01f;
        const float n = Mathf::PerlinNoise(x, 0.3f);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        EXPECT_LT(std::fabs(n - previous), 0.05f) << "jump at " << x;
        // A function that returned 0.5 everywhere would pass the range and jump checks; one sample
        // more than 0.1 from the middle rules that out.
        varies = varies || std::fabs(n - 0.5f) > 0.1f;
        previous = n;
    }
    EXPECT_TRUE(varies);
    EXPECT_EQ(Mathf::PerlinNoise(12.34f, -5.6f), Mathf::PerlinNoise(12.34f, -5.6f));
    EXPECT_EQ(Mathf::PerlinNoise(NAN, 1.0f), 0.5f);
    // These coordinates are far beyond the range of an int, so a careless cell index would
    // overflow. Nothing but the range of the result is asked here.
    const float far = Mathf::PerlinNoise(1e30f, -1e30f);
    EXPECT_TRUE(far >= 0.0f && far <= 1.0f);
}

TEST(MathSmoothDamp, ApproachesAtTheCriticallyDampedRateWithoutOvershoot) {
    const float dt = 1.0f / 60.0f;
    const float smoothTime = 0.3f;
    float value = 0.0f;
    float velocity = 0.0f;
    float atSmoothTime = 0.0f;
    for (int frame = 1; frame <= 120; ++frame) {
        // The velocity is passed by reference and carries the motion from frame to frame, so the
        // caller has to keep it between calls.
        const float next = Mathf::SmoothDamp(value, 10.0f, velocity, smoothTime, Mathf::Infinity, dt);
        ASSERT_GE(next, value) << "moved away at frame " << frame;
        ASSERT_LE(next, 10.0f) << "overshot at frame " << frame;
        value = next;
        // Frame 18 is 18 / 60 = 0.3 s, exactly one smoothing time. The gap left then should be
        // about 10 * 3 * 0.135 = 4.06.
        if (frame == 18) atSmoothTime = value;
    }
    // A critically damped spring from rest keeps (1 + 2) e^-2 of the gap after one smoothing time.
    EXPECT_NEAR(10.0f - atSmoothTime, 10.0f * 3.0f * std::exp(-2.0f), 0.1f);
    EXPECT_NEAR(value, 10.0f, 0.01f);

    // Running toward the target fast: it stops on the target instead of passing it.
    value = 0.0f;
    // At 500 units per second a single frame could cover about 8.3 units, while the target is 1
    // away.
    velocity = 500.0f;
    for (int frame = 0; frame < 30; ++frame) {
        value = Mathf::SmoothDamp(value, 1.0f, velocity, smoothTime, Mathf::Infinity, dt);
        ASSERT_LE(value, 1.0f);
    }
    // Exact equality is meant: the clamp puts the value on the target and clears the velocity, so
    // nothing is left to push it off again.
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathSmoothDamp, EdgeCases) {
    float velocity = 0.0f;
    // A zero smoothing time lands within one ordinary frame.
    EXPECT_NEAR(Mathf::SmoothDamp(0, 5, velocity, 0, Mathf::Infinity, 1.0f / 60), 5.0f, 1e-3f);
    // A paused frame (dt 0) at the target must not leave NaN in the velocity.
    velocity = 0.0f;
    // With no time passed and no distance to go, working out a velocity as distance over time
    // would be 0 / 0. The second call takes the same velocity, so a NaN left behind would surface
    // there.
    EXPECT_EQ(Mathf::SmoothDamp(5, 5, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_FALSE(std::isnan(velocity));
    EXPECT_EQ(Mathf::SmoothDamp(5, 5, velocity, 0.3f, Mathf::Infinity, 1.0f / 60), 5.0f);
    EXPECT_FALSE(std::isnan(velocity));
    // The speed limit caps the step.
    velocity = 0.0f;
    float value = 0.0f;
    // Sixty frames make one second, so a limit of 2 units per second allows 2 of the 100 units.
    for (int i = 0; i < 60; ++i) value = Mathf::SmoothDamp(value, 100, velocity, 0.1f, 2.0f, 1.0f / 60);
    EXPECT_LE(value, 2.0f + 1e-3f);
    // The angle form goes the short way round.
    velocity = 0.0f;
    // From 350 the short way to 10 leads up through 360, so both the angle and the velocity must
    // grow; the long way down would make them fall.
    const float a = Mathf::SmoothDampAngle(350, 10, velocity, 0.2f, Mathf::Infinity, 1.0f / 60);
    EXPECT_GT(a, 350.0f);
    EXPECT_GT(velocity, 0.0f);
}

TEST(MathSmoothDamp, BrokenSmoothingTimeActsAsTheShortest) {
    // A NaN from a broken tuning value must not spread into the caller's position and velocity.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    float velocity = 0.0f;
    // The result expected is the same as for a smoothing time of zero. Comparisons with NaN are
    // false, so depending on how it is written a lower limit can let the NaN through.
    EXPECT_NEAR(Mathf::SmoothDamp(0, 5, velocity, nan, Mathf::Infinity, 1.0f / 60), 5.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(velocity));
    Vector3 v3{};
    // The vector forms get the same broken value, and each component of the velocity must stay
    // finite.
    ExpectNear(Vector3::SmoothDamp({}, {1, 2, 3}, v3, nan, Mathf::Infinity, 1.0f / 60), {1, 2, 3}, 1e-3f);
    EXPECT_TRUE(std::isfinite(v3.x) && std::isfinite(v3.y) && std::isfinite(v3.z));
    Vector2 v2{};
    EXPECT_NEAR(Vector2::SmoothDamp({}, {1, 0}, v2, nan, Mathf::Infinity, 1.0f / 60).x, 1.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(v2.x) && std::isfinite(v2.y));
}

TEST(MathSmoothDamp, VectorFormsStopOnTheTarget) {
    Vector3 value{0, 0, 0};
    Vector3 velocity{0, 0, 0};
    const Vector3 target{3, -4, 12};
    // 300 frames are 5 seconds, or 20 smoothing times, enough for the remaining gap to vanish
    // within the tolerance.
    for (int i = 0; i < 300; ++i) {
        const Vector3 next = Vector3::SmoothDamp(value, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60);
        // The distance may not grow from one frame to the next; the small slack is for float
        // rounding close to the target.
        ASSERT_LE(Vector3::Distance(next, target), Vector3::Distance(value, target) + 1e-5f);
        value = next;
    }
    ExpectNear(value, target, 1e-3f);
    Vector2 v2{0, 0};
    // 40 units per second is about 0.67 a frame, so without a stop the second frame would pass x =
    // 1.
    Vector2 vel2{40, 0};
    for (int i = 0; i < 30; ++i) {
        v2 = Vector2::SmoothDamp(v2, {1, 0}, vel2, 0.25f, Mathf::Infinity, 1.0f / 60);
        ASSERT_LE(v2.x, 1.0f);
    }
    EXPECT_EQ(v2, (Vector2{1, 0}));
}

TEST(MathVector, SignedAngleFollowsTheTurnAroundTheAxis) {
    struct Case {
        Vector3 from;
        Vector3 to;
        Vector3 axis;
        float angle;
    };
    // Turning the axis over flips the sign. The 135 degree row goes past a right angle, where a
    // sine alone would read 45. A zero vector has no direction and gives 0.
    const Case cases[] = {
        {Vector3::forward(), Vector3::right(), Vector3::up(), 90},
        {Vector3::forward(), Vector3::left(), Vector3::up(), -90},
        {Vector3::forward(), Vector3::right(), Vector3::down(), -90},
        {Vector3::forward(), {1, 0, -1}, Vector3::up(), 135},
        {Vector3::forward(), Vector3::forward(), Vector3::up(), 0},
        {Vector3::zero(), Vector3::right(), Vector3::up(), 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.angle, 1e-3f);
    // In the plane a turn from +X to +Y counts as positive, which is counterclockwise with Y up.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {1, 1, 0}), 45.0f, 1e-3f);
}

TEST(MathVector, ProjectionsAndClamps) {
    // The direction is deliberately not unit length: the dot product 8 over the squared length 4
    // gives 2, times {0, 2, 0} is {0, 4, 0}. The plane form keeps what is left, {3, 0, 5}.
    ExpectNear(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0});
    ExpectNear(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5});
    // A zero direction has a squared length of 0, so the division has to be avoided and the result
    // is zero.
    ExpectNear(Vector3::Project({1, 2, 3}, Vector3::zero()), Vector3::zero());
    ExpectNear(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0});
    // The length 5 is cut to 2.5, halving each component. The vector of length 0.5 in the next
    // check is below the limit and must not be stretched up to it.
    ExpectNear(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0});
    ExpectNear(Vector3::ClampMagnitude({0.3f, 0.4f, 0}, 2.5f), {0.3f, 0.4f, 0});
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 4), {4, 0, 0});
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 4), {1, 0, 0});
    ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2), {10, 0, 0});
    ExpectNear(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 2), {20, 0, 0});
    // The order of the operands matters: swapped, the product would be left.
    ExpectNear(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    // Too short to give a direction: zero, not NaN or a huge vector.
    EXPECT_EQ((Vector3{1e-6f, 0, 0}.Normalized()), Vector3::zero());
    ExpectNear(Vector3{0, 0, 5}.Normalized(), Vector3::forward());
    EXPECT_EQ(Vector2::Reflect({1, -1}, {0, 1}), (Vector2{1, 1}));
    EXPECT_EQ(Vector2::ClampMagnitude({0, 10}, 2), (Vector2{0, 2}));
    EXPECT_EQ(engine::Vector4::MoveTowards({0, 0, 0, 0}, {0, 0, 0, 8}, 2), (engine::Vector4{0, 0, 0, 2}));
}
