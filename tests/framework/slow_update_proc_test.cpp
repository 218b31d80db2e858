// The low-rate ticker: when it ticks, what DeltaTime reads, and how a new period takes effect.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"
#include "engine/prelude.h"
#include "framework/slow_update_proc.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Advances a 1 s ticker once per physics step and notes the advances on which it ticked.
class TickerOwner : public GameBehaviour {
public:
    TickerOwner() = default;
    TickerOwner(const TickerOwner&) = default;
    void Awake() override {
        ticker = SlowUpdateProc([this] { OnTick(); }, 1.0f);
    }
    void FixedUpdate() override {
        ++advance;
        // The change goes in ahead of the same advance's proceed. `advance` is at least 1 by now,
        // so the default of -1 never matches.
        if (advance == changeAt) ticker.SetUpdateTime(newPeriod);
        ticker.ProceedOnFixedUpdate();
    }
    void OnTick() {
        ticks.push_back(advance);
        // Read inside the callback, where it holds the time since the previous tick.
        deltas.push_back(ticker.DeltaTime());
    }

    SlowUpdateProc ticker;
    int advance = 0;
    int changeAt = -1;
    float newPeriod = 0.0f;
    std::vector<int> ticks;
    std::vector<float> deltas;
};

class SlowUpdateProcTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // Four steps make one period. 0.25 is exact in binary, so the sums carry no rounding that
        // could shift a tick.
        Time::SetFixedDeltaTime(0.25f);
        owner = GameObject::Create("Owner")->AddComponent<TickerOwner>();
    }
    void AdvanceUntil(int advances) {
        // Counts the owner's own advances, not calls to Step; the cap ends the loop if none
        // arrive.
        for (int i = 0; i < 10000 && owner->advance < advances; ++i) Step();
    }
    TickerOwner* owner = nullptr;
};

TEST_F(SlowUpdateProcTest, TicksOnTheFirstAdvanceThenOncePerPeriod) {
    AdvanceUntil(10);
    EXPECT_EQ(owner->ticks, (std::vector<int>{1, 5, 9}));
    ASSERT_GE(owner->deltas.size(), 2u);
    EXPECT_FLOAT_EQ(owner->deltas[1], 1.0f) << "the time since the previous tick";
}

// The period under way runs out at its old length: changed on advance 3, the tick still falls on
// 5. After that 0.5 / 0.25 = 2 advances separate the ticks, giving 7 and 9.
TEST_F(SlowUpdateProcTest, ANewPeriodAppliesFromTheNextTickOn) {
    owner->changeAt = 3;
    owner->newPeriod = 0.5f;
    AdvanceUntil(10);
    EXPECT_EQ(owner->ticks, (std::vector<int>{1, 5, 7, 9}));
    EXPECT_FLOAT_EQ(owner->ticker.UpdateTime(), 0.5f);
}

}  // namespace
}  // namespace vc
