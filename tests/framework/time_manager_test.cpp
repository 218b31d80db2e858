// Cooldowns and day changes on stored file-time stamps, with the clock pinned.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/date_time.h"
#include "framework/time_manager.h"

namespace vc {
namespace {

using engine::DateTime;
// Checks cooldowns and day changes against a clock pinned to one local instant, so each expected
// value follows from arithmetic and not from when the test runs. The fixture pins the clock before
// each test and releases it afterwards. Stamps are file times in ticks while cooldown lengths are
// in seconds, hence this factor.
constexpr std::int64_t kSecond = DateTime::TicksPerSecond;

class TimeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        now = DateTime(2026, 3, 15, 10, 0, 0);  // local
        DateTime::SetClockForTests(std::optional<DateTime>(now));
    }
    void TearDown() override { DateTime::SetClockForTests(std::optional<std::int64_t>{}); }
    DateTime now;
};

TEST_F(TimeManagerTest, RemainingCooldownTruncatesTowardZero) {
    struct Case {
        const char* what;
        std::int64_t endFromNow;  // ticks
        int remaining;
        bool onCooldown;
    };
    const std::int64_t cooldown = 10;
    for (const Case& c : {Case{"5.9 s left", 59 * kSecond / 10, 5, true},
                          Case{"0.5 s past the end", -kSecond / 2, 0, false},
                          Case{"1.5 s past the end", -3 * kSecond / 2, -1, false},
                          Case{"exactly at the end", 0, 0, false}}) {
        SCOPED_TRACE(c.what);
        // Placed so that the cooldown ends endFromNow ticks from now: with 5.9 s left of 10, the
        // start lies 4.1 s back and the whole seconds remaining are 5. Past the end, -1.5 s gives
        // -1, where rounding down would give -2.
        const std::int64_t start = now.ToFileTime() + c.endFromNow - cooldown * kSecond;
        EXPECT_EQ(TimeManager::RemainingCooldawn(start, cooldown), c.remaining);
        EXPECT_EQ(TimeManager::OnCoolDown(start, cooldown), c.onCooldown);
    }
}

// Damaged stamps or lengths from an edited save must not overflow.
TEST_F(TimeManagerTest, AbsurdValuesSaturate) {
    constexpr std::int64_t big = std::numeric_limits<std::int64_t>::max();
    EXPECT_TRUE(TimeManager::OnCoolDown(now.ToFileTime(), big));
    EXPECT_EQ(TimeManager::RemainingCooldawn(now.ToFileTime(), big), std::numeric_limits<int>::max());
    EXPECT_TRUE(TimeManager::OnCoolDown(big, 10));
    // Both values are hugely negative, so their plain sum would wrap round to a wrong sign.
    EXPECT_FALSE(TimeManager::OnCoolDown(-big, -big));
    EXPECT_EQ(TimeManager::RemainingCooldawn(-big, -big), std::numeric_limits<int>::min());
}

TEST_F(TimeManagerTest, AnotherDayComparesLocalDates) {
    struct Case {
        const char* what;
        std::int64_t stamp;
        bool expected;
    };
    // Only the date counts, not the distance: 23:59 yesterday is about ten hours away and is
    // another day, while 23:00 today is thirteen hours away and is not.
    for (const Case& c : {Case{"23:59 yesterday", DateTime(2026, 3, 14, 23, 59, 0).ToFileTime(), true},
                          Case{"earlier today", DateTime(2026, 3, 15, 0, 1, 0).ToFileTime(), false},
                          Case{"later today", DateTime(2026, 3, 15, 23, 0, 0).ToFileTime(), false},
                          Case{"never stamped", 0, true}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TimeManager::AnotherDay(c.stamp), c.expected);
    }
}

}  // namespace
}  // namespace vc
