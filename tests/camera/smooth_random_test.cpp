// The smooth noise behind the camera shakes: bounded, smooth over small time steps, seeded.
#include <gtest/gtest.h>

#include <cmath>

#include "camera/effects/fractal_noise.h"
#include "camera/effects/perlin.h"
#include "camera/effects/smooth_random.h"
#include "engine/core/time.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Checks the noise in layers, from the lattice function through the octave weights to the shared
// generator. SmoothRandom is used through static calls, so its seed outlives a test: each of its
// tests calls SetSeed before sampling and relies on nothing an earlier one left. GetVector3At
// takes the time as an argument, so only the last test needs a world with a running clock.
TEST(Perlin, ZeroOnTheLatticeAndBoundedBetween) {
    Perlin noise(7);
    for (int i = -5; i < 5; ++i) EXPECT_FLOAT_EQ(noise.Noise(static_cast<float>(i), 3.0f), 0.0f);
    float largest = 0.0f;
    for (int i = 0; i < 4000; ++i) {
        const float v = noise.Noise(i * 0.0137f, i * 0.0071f + 0.3f);
        // Checked for every sample because fmax drops a NaN operand, so a NaN would leave no mark
        // in largest.
        ASSERT_TRUE(std::isfinite(v));
        largest = std::fmax(largest, std::fabs(v));
    }
    EXPECT_LE(largest, 0.71f);
    // Noise that is zero everywhere would pass the upper bound alone.
    EXPECT_GT(largest, 0.05f);
}

TEST(FractalNoise, NineEqualOctaveWeights) {
    FractalNoise noise(1.27f, 2.04f, 8.36f, 1);
    ASSERT_EQ(noise.weights().size(), 9u);
    // 0.4044 is 2.04 to the power -1.27, expected in all nine entries instead of falling with each
    // octave.
    for (float w : noise.weights()) EXPECT_NEAR(w, 0.4044f, 1e-4f);
}

TEST(SmoothRandom, SameSeedSamePattern) {
    SmoothRandom::SetSeed(99);
    const Vector3 a = SmoothRandom::GetVector3At(12.5f, 10.0f);
    SmoothRandom::SetSeed(99);
    EXPECT_EQ(SmoothRandom::GetVector3At(12.5f, 10.0f), a);
    SmoothRandom::SetSeed(100);
    EXPECT_NE(SmoothRandom::GetVector3At(12.5f, 10.0f), a);
}

TEST(SmoothRandom, BoundedOverMinutesOfFrames) {
    SmoothRandom::SetSeed(4242);
    float largest = 0.0f;
    for (int frame = 0; frame < 60 * 120; ++frame) {  // two minutes at 60 fps
        const Vector3 v = SmoothRandom::GetVector3At(frame / 60.0f, 10.0f);
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(std::isfinite(v[i]));
            largest = std::fmax(largest, std::fabs(v[i]));
        }
    }
    EXPECT_LT(largest, 1.0f);
    EXPECT_GT(largest, 0.01f);  // it does vary
}

TEST(SmoothRandom, SmallTimeStepsGiveSmallChanges) {
    // Continuous: the change shrinks with the step (the finest octave is what moves fastest).
    SmoothRandom::SetSeed(4242);
    for (float dt : {1.0e-3f, 1.0e-4f}) {
        Vector3 last = SmoothRandom::GetVector3At(5.0f, 10.0f);
        float biggestStep = 0.0f;
        for (int step = 1; step < 5000; ++step) {
            const Vector3 v = SmoothRandom::GetVector3At(5.0f + step * dt, 10.0f);
            for (int i = 0; i < 3; ++i) biggestStep = std::fmax(biggestStep, std::fabs(v[i] - last[i]));
            last = v;
        }
        // The limit scales with the step, 0.02 and then 0.002: a jump of 0.01 would pass the first
        // round and fail the second.
        EXPECT_LT(biggestStep, 20.0f * dt) << "step " << dt;
    }
}

TEST(SmoothRandom, FarGameTimesStayFinite) {
    SmoothRandom::SetSeed(5);
    for (float t : {3600.0f, 86400.0f, 1.0e6f}) {
        const Vector3 v = SmoothRandom::GetVector3At(t, 10.0f);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isfinite(v[i])) << t;
    }
}

class SmoothRandomInGame : public HeadlessWorld {};

TEST_F(SmoothRandomInGame, FollowsTheGameClock) {
    SmoothRandom::SetSeed(8);
    Step(30);
    const Vector3 now = SmoothRandom::GetVector3(10.0f);
    // No step lies between the two calls, so both see the same clock value.
    EXPECT_EQ(now, SmoothRandom::GetVector3At(Time::time(), 10.0f));
    Step(30);
    EXPECT_NE(SmoothRandom::GetVector3(10.0f), now);
}

}  // namespace
}  // namespace vc
