// The frame clock: fixed steps, the frame-time clamp, the time scale.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prelude.h"
#include "support/headless_world.h"

using namespace engine;

namespace {

// Records Time::deltaTime() as each callback sees it; the same call gives different values in
// FixedUpdate and Update.
struct StepCounter : GameBehaviour {
    int fixedSteps = 0;
    std::vector<float> fixedDeltas, frameDeltas;
    void FixedUpdate() override {
        ++fixedSteps;
        fixedDeltas.push_back(Time::deltaTime());
    }
    void Update() override { frameDeltas.push_back(Time::deltaTime()); }
};

class FrameClock : public HeadlessWorld {
protected:
    StepCounter* counter = nullptr;
    // The counter exists before any frame is stepped, so it sees every fixed step from frame 1 on.
    void SetUp() override {
        HeadlessWorld::SetUp();
        counter = GameObject::Create("counter")->AddComponent<StepCounter>();
    }
};

TEST_F(FrameClock, FixedStepsFollowAccumulatedTime) {
    struct Case {
        int frames;
        int steps;
    };
    // 1/60 s frames against 0.02 s steps: 5 steps per 6 frames.
    const Case cases[] = {{1, 0}, {2, 1}, {3, 2}, {6, 5}, {60, 50}, {600, 500}};
    // The cases share one running clock, so each steps only the difference: from {3, 2} to {6, 5}
    // it steps 3 more frames. Two frames accumulate 0.0333 s, one step; three make 0.05 s, two
    // steps.
    int done = 0;
    for (const Case& c : cases) {
        Step(c.frames - done);
        done = c.frames;
        EXPECT_EQ(counter->fixedSteps, c.steps) << c.frames << " frames";
    }
    EXPECT_EQ(Time::frameCount(), 600);
    EXPECT_NEAR(Time::time(), 10.0f, 1e-3f);
}

TEST_F(FrameClock, DeltaTimeReadsTheFixedStepInsideFixedUpdate) {
    Step(3);
    // Without this, the loop below would pass on an empty list.
    ASSERT_FALSE(counter->fixedDeltas.empty());
    for (float d : counter->fixedDeltas) EXPECT_FLOAT_EQ(d, 0.02f);
    for (float d : counter->frameDeltas) EXPECT_FLOAT_EQ(d, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(FrameClock, ALongFrameIsClampedBeforeItIsAccumulated) {
    runtime->StepFrame(1.0f);
    EXPECT_EQ(counter->fixedSteps, 5) << "1 s counts as 0.1 s: 5 steps, not 50";
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    // The clamp applies to game time only; the unscaled delta keeps the full second.
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
    // Adds 0.0167 s, too little for a step of its own, so a sixth step could come only from the
    // time cut off above.
    runtime->StepFrame(1.0f / 60.0f);
    EXPECT_EQ(counter->fixedSteps, 5) << "nothing replayed afterwards";
}

TEST_F(FrameClock, StepsPerFrameAreCapped) {
    Time::SetTimeScale(4.0f);  // 0.4 s of game time in one clamped frame
    runtime->StepFrame(0.1f);
    // 0.4 s would be 20 steps of 0.02 s; 8 run and the other 12 are dropped.
    EXPECT_EQ(counter->fixedSteps, 8);
    // A frame of no length adds no time, so any step here would have to come from a backlog.
    runtime->StepFrame(0.0f);
    EXPECT_EQ(counter->fixedSteps, 8) << "the backlog is dropped, not spread over later frames";
}

TEST_F(FrameClock, TimeScaleZeroFreezesGameTime) {
    Step(2);
    const int steps = counter->fixedSteps;
    const float gameTime = Time::time();
    const float real = Time::realtimeSinceStartup();
    Time::SetTimeScale(0.0f);
    Step(60);
    EXPECT_EQ(counter->fixedSteps, steps);
    EXPECT_FLOAT_EQ(Time::time(), gameTime);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    // 60 frames of 1/60 s pass in real time while game time stands still.
    EXPECT_NEAR(Time::realtimeSinceStartup() - real, 1.0f, 1e-4f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60.0f, 1e-6f);

    LogCapture log;
    Time::SetTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(log.Contains("cannot be negative"));
}

}  // namespace
