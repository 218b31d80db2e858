// DateTime: file-time arithmetic, local versus UTC fields, formatting and the pinned test clock.
#include "engine/core/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/log.h"

using engine::DateTime;
using engine::DateTimeKind;

namespace {

// 1 January 1970 counted in 100 ns ticks from 1 January 1601: 134,774 days × 86,400 s ×
// 10,000,000.
constexpr std::int64_t kUnixEpochFileTime = 116'444'736'000'000'000;

// Pins the local zone to UTC+3 without daylight saving, and unpins the clock afterwards.
class DateTimeTest : public ::testing::Test {
protected:
    // POSIX writes zone offsets with the sign reversed, so the -3 in the zone string means three
    // hours ahead of UTC. The tzset call makes the C library read the changed variable.
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Copied into a string because the pointer from getenv may go stale once setenv changes
        // the variable.
        if (tz != nullptr) savedTz = tz;
        ::setenv("TZ", "<+03>-3", 1);
        ::tzset();
    }
    // An empty optional puts the real clock back, so a pinned time does not leak into the next
    // test. A zone that was unset before is unset again, not left as an empty string.
    void TearDown() override {
        DateTime::SetClockForTests(std::optional<std::int64_t>{});
        if (savedTz)
            ::setenv("TZ", savedTz->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    // Empty when TZ was not set before the test, which TearDown tells apart from a TZ set to an
    // empty value.
    std::optional<std::string> savedTz;
};

// Works out the expected stamp without DateTime, so the two can be checked against each other.
// timegm reads the fields as UTC whatever TZ says; tm counts years from 1900 and months from 0.
// For 1969-12-31 23:59:59 it gives -1 s, one second's ticks below the epoch constant.
std::int64_t FileTimeOf(int y, int mo, int d, int h, int mi, int s) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // Widened to 64 bits before the multiplication: the year 9999 comes to about 2.5e18 ticks,
    // which still fits.
    return static_cast<std::int64_t>(::timegm(&tm)) * 10'000'000 + kUnixEpochFileTime;
}

}  // namespace

TEST_F(DateTimeTest, UtcFieldsAndFileTimesRoundTrip) {
    struct Case {
        int y, mo, d, h, mi, s;
        // Sunday counts as 0, so Thursday 1 January 1970 is 4.
        int dayOfWeek;
    };
    // The dates sit on edges: the first and last representable years, either side of the Unix
    // epoch, leap days in 2000 and 2024, 1 March 2100 in a year without a leap day, and one second
    // past the largest signed 32-bit Unix time.
    const Case cases[] = {
        {1601, 1, 1, 0, 0, 0, 1},   {1969, 12, 31, 23, 59, 59, 3}, {1970, 1, 1, 0, 0, 0, 4},
        {2000, 2, 29, 12, 0, 0, 2}, {2024, 2, 29, 13, 5, 9, 4},    {2100, 3, 1, 6, 30, 0, 1},
        {2038, 1, 19, 3, 14, 8, 2}, {9999, 12, 31, 23, 59, 59, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.y << "-" << c.mo << "-" << c.d);
        const DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s, 250, DateTimeKind::Utc);
        // A millisecond is 10,000 ticks, so 250 ms adds 2,500,000 to the whole-second stamp.
        EXPECT_EQ(t.ToFileTime(), FileTimeOf(c.y, c.mo, c.d, c.h, c.mi, c.s) + 250 * 10'000);
        const DateTime back = DateTime::FromFileTimeUtc(t.ToFileTime());
        EXPECT_EQ(back.Year(), c.y);
        EXPECT_EQ(back.Month(), c.mo);
        EXPECT_EQ(back.Day(), c.d);
        EXPECT_EQ(back.Hour(), c.h);
        EXPECT_EQ(back.Minute(), c.mi);
        EXPECT_EQ(back.Second(), c.s);
        EXPECT_EQ(back.Millisecond(), 250);
        EXPECT_EQ(back.DayOfWeek(), c.dayOfWeek);
    }
    EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).ToFileTime(), kUnixEpochFileTime);
    // Fields past their range carry over.
    EXPECT_EQ(DateTime(2023, 13, 1, 0, 0, 0, 0, DateTimeKind::Utc),
              DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
}

TEST_F(DateTimeTest, LocalFieldsFollowTheZone) {
    // 22:30 UTC on 29 February is 01:30 on 1 March at UTC+3.
    const std::int64_t stamp = FileTimeOf(2024, 2, 29, 22, 30, 0);
    DateTime::SetClockForTests(stamp);
    const DateTime now = DateTime::Now();
    EXPECT_EQ(now.ToFileTime(), stamp);
    EXPECT_EQ(now.Month(), 3);
    EXPECT_EQ(now.Day(), 1);
    EXPECT_EQ(now.Hour(), 1);
    EXPECT_EQ(DateTime::UtcNow().Day(), 29);
    EXPECT_EQ(DateTime::UtcNowFileTime(), stamp);
    EXPECT_EQ(DateTime::FromFileTime(stamp).Hour(), 1);

    // Local midnight of that day is 21:00 UTC the day before.
    const DateTime today = DateTime::Today();
    // A local midnight still carries a UTC-based stamp, here three hours before 00:00 UTC on 1
    // March.
    EXPECT_EQ(today.ToFileTime(), FileTimeOf(2024, 2, 29, 21, 0, 0));
    EXPECT_EQ(today.Hour(), 0);
    // With the kind left out, the constructor takes the fields as local time.
    EXPECT_EQ(DateTime(2024, 3, 1).ToFileTime(), today.ToFileTime());
    // Date cuts at midnight in the value's own kind, so the UTC value yields 00:00 UTC on 29
    // February, 21 hours before the local midnight above.
    EXPECT_EQ(DateTime::UtcNow().Date().ToFileTime(), FileTimeOf(2024, 2, 29, 0, 0, 0));
    // A minute before local midnight is the previous local day.
    EXPECT_LT(today.AddMinutes(-1).Date(), today);
    EXPECT_EQ(today.AddDays(1).Day(), 2);
    EXPECT_EQ(now.ToUniversalTime().Hour(), 22);
    EXPECT_EQ(now.ToUniversalTime().ToLocalTime().Hour(), 1);
}

TEST_F(DateTimeTest, FormatPatterns) {
    const DateTime afternoon(2024, 2, 9, 13, 5, 7, 42, DateTimeKind::Utc);
    const DateTime midnight(2007, 11, 30, 0, 4, 0, 0, DateTimeKind::Utc);
    struct Case {
        // A reference, so the two DateTime values must be declared before the table and outlive
        // it.
        const DateTime& t;
        const char* pattern;
        const char* text;
    };
    // hh runs on a 12-hour clock, where 13 becomes 01 and 0 becomes 12. A single letter drops the
    // leading zero, and a single y gives the two-digit year. Quoted text and a character after a
    // backslash are copied as they stand.
    const Case cases[] = {
        {afternoon, "yyMMdd-HHmmss", "240209-130507"},
        {afternoon, "yyMMdd-hhmmss", "240209-010507"},
        {midnight, "yyMMdd-hhmmss", "071130-120400"},
        {midnight, "yyMMdd-HHmmss", "071130-000400"},
        {afternoon, "yyyy", "2024"},
        {afternoon, "MM", "02"},
        {afternoon, "dd", "09"},
        {afternoon, "HH", "13"},
        {afternoon, "hh", "01"},
        {afternoon, "mm", "05"},
        {afternoon, "ss", "07"},
        {afternoon, "d/M/y H:m:s", "9/2/24 13:5:7"},
        {afternoon, "HH:mm:ss.fff tt", "13:05:07.042 PM"},
        {afternoon, "dddd d MMMM", "Friday 9 February"},
        {afternoon, "'yyyy' \\d yyyy", "yyyy d 2024"},
        {afternoon, "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.t.Format(c.pattern), c.text) << c.pattern;
}

TEST_F(DateTimeTest, ClockPinningAndDamagedStamps) {
    DateTime::SetClockForTests(DateTime(2030, 6, 1, 8, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(DateTime::UtcNow().Year(), 2030);
    DateTime::SetClockForTests(std::optional<DateTime>{});
    // Back on the real clock.
    EXPECT_GE(DateTime::UtcNow().Year(), 2024);
    EXPECT_LE(DateTime::UtcNow().Year(), 9999);

    engine::LogCapture log;
    EXPECT_EQ(DateTime::FromFileTime(-5).ToFileTime(), 0);
    EXPECT_EQ(DateTime::FromFileTimeUtc(INT64_MAX).ToFileTime(), DateTime::MaxFileTime);
    EXPECT_EQ(DateTime::FromFileTimeUtc(INT64_MAX).Year(), 9999);
    // One message from the negative stamp and one from each of the two INT64_MAX calls.
    EXPECT_EQ(log.Count("out of range"), 3);
    // Adding past either end stays in range.
    EXPECT_EQ(DateTime().AddTicks(-1).ToFileTime(), 0);
    // The plain sum would overflow a signed 64-bit integer, so the limit has to be applied without
    // forming it.
    EXPECT_EQ(DateTime::FromFileTimeUtc(DateTime::MaxFileTime).AddTicks(INT64_MAX).ToFileTime(),
              DateTime::MaxFileTime);
    // 1e300 seconds does not fit an integer tick count, and converting such a double is undefined
    // in C++, so it must be limited first.
    EXPECT_EQ(DateTime().AddSeconds(1e300).ToFileTime(), DateTime::MaxFileTime);
    EXPECT_EQ(DateTime().AddSeconds(1.5).ToFileTime(), 15'000'000);
    // Extreme fields end at the nearest limit instead of wrapping round: the huge year at the
    // maximum, the negative one at 0.
    EXPECT_EQ(DateTime(2147483647, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).ToFileTime(), DateTime::MaxFileTime);
    EXPECT_EQ(DateTime(-2147483647, -2147483647, 1, 0, 0, 0, 0, DateTimeKind::Utc).ToFileTime(), 0);
}
