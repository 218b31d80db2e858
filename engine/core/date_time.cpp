/*
 * Turns instants held as 100 ns ticks into calendar fields, back again, and into text. Both
 * constructors here settle on a clamped tick count and then call SplitFields, which caches the
 * fields that the getters and Format read. UTC fields come from the day arithmetic below, while
 * local ones go through mktime and localtime_r and so follow the system's time zone. Arithmetic
 * such as AddSeconds works on the ticks and builds a new object, so the fields never lag behind.
 * The one piece of shared mutable state is the atomic test clock, which UtcNowFileTime consults
 * before the system clock.
 */
#include "engine/core/date_time.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

#include "engine/core/log.h"

namespace engine {
namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochSeconds = 11'644'473'600;
constexpr std::int64_t kUnixEpochTicks = kUnixEpochSeconds * DateTime::TicksPerSecond;
// Means that no clock is pinned. It cannot collide with a pinned time, since SetClockForTests
// clamps those to 0 or more.
constexpr std::int64_t kNoFixedClock = std::numeric_limits<std::int64_t>::min();

std::atomic<std::int64_t> g_fixedClock{kNoFixedClock};

constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
constexpr const char* kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};

// Rounds toward minus infinity, where C++ division truncates toward zero. One second before 1970
// is FloorDiv(-1, 86400) = -1, the previous day, while plain division would give day 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// The result has the sign of b, so for a positive b it lies in 0..b-1: FloorMod(-1, 12) is 11.
std::int64_t FloorMod(std::int64_t a, std::int64_t b) {
    return a - FloorDiv(a, b) * b;
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end, where it shifts no other month.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    // Month lengths from March follow (153 * mp + 2) / 5: April (mp 1) starts at day 31, May (mp
    // 2) at day 61.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years or 146097 days. For 1970-01-01, era 4 and doe 135080 give 584388 +
    // 135080 = 719468, and the subtraction makes that day 0.
    return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil, through the same March-based years and 400-year eras.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365: doe 135080 becomes 134991, which gives year
    // 369 of the era. The 146096 term matters on the era's last day, which would otherwise come
    // out as year 400 instead of 399.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp 0 is March and mp 10 is January, which is why the next line moves January and February
    // back into the following calendar year.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

std::int64_t ClampFileTime(std::int64_t t) {
    return t < 0 ? 0 : (t > DateTime::MaxFileTime ? DateTime::MaxFileTime : t);
}

// Unix seconds to file-time ticks, pinned a little outside the valid span so nothing overflows.
std::int64_t SecondsToTicks(std::int64_t unixSeconds) {
    constexpr std::int64_t lo = -kUnixEpochSeconds - 1;
    constexpr std::int64_t hi = DateTime::MaxFileTime / DateTime::TicksPerSecond + 1;
    unixSeconds = unixSeconds < lo ? lo : (unixSeconds > hi ? hi : unixSeconds);
    return (unixSeconds + kUnixEpochSeconds) * DateTime::TicksPerSecond;
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    // Callers pass a file time of 0 or more as a, so only a positive b can overflow; the
    // constructor then clamps the maximum to MaxFileTime.
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
    return r;
}

// Padding counts digits and not the sign: -5 with minDigits 2 gives "-05".
void AppendNumber(std::string& out, long long value, int minDigits) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out += '-';
    for (int i = static_cast<int>(digits.size()); i < minDigits; ++i) out += '0';
    out += digits;
}

}  // namespace

DateTime::DateTime(std::int64_t fileTime, DateTimeKind kind)
    : fileTime_(ClampFileTime(fileTime)), kind_(kind) {
    SplitFields();
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // Years beyond the representable span are pinned first so the day arithmetic cannot overflow.
    year = year < 1600 ? 1600 : (year > 10000 ? 10000 : year);
    std::int64_t ticks = 0;
    if (kind == DateTimeKind::Utc) {
        // Carries months into years in both directions: month 13 becomes month 1 of the next year,
        // month 0 becomes month 12 of the year before.
        const std::int64_t y = year + FloorDiv(std::int64_t{month} - 1, 12);
        const int m = static_cast<int>(FloorMod(std::int64_t{month} - 1, 12)) + 1;
        // The day is added as an offset from the first of the month, so day 0 or day 32 runs over
        // into the neighbouring month.
        const std::int64_t days = DaysFromCivil(y, m, 1) + (day - 1);
        const std::int64_t seconds =
            days * 86400 + std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;
        ticks = SecondsToTicks(seconds) + std::int64_t{millisecond} * TicksPerMillisecond;
    } else {
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_sec = second;
        // A negative value lets mktime work out whether daylight saving time applies on that date.
        tm.tm_isdst = -1;
        const std::time_t t = std::mktime(&tm);
        ticks =
            SecondsToTicks(static_cast<std::int64_t>(t)) + std::int64_t{millisecond} * TicksPerMillisecond;
    }
    fileTime_ = ClampFileTime(ticks);
    SplitFields();
}

// Must run after fileTime_ and kind_ are set, as it derives the cached fields from them. The clamp
// to 0 or more keeps the sub-second remainder from being negative.
void DateTime::SplitFields() {
    const std::int64_t subSecond = fileTime_ % TicksPerSecond;
    millisecond_ = static_cast<int>(subSecond / TicksPerMillisecond);
    const std::int64_t unixSeconds = fileTime_ / TicksPerSecond - kUnixEpochSeconds;
    if (kind_ == DateTimeKind::Local) {
        const std::time_t t = static_cast<std::time_t>(unixSeconds);
        std::tm tm{};
        if (localtime_r(&t, &tm) != nullptr) {
            year_ = tm.tm_year + 1900;
            month_ = tm.tm_mon + 1;
            day_ = tm.tm_mday;
            hour_ = tm.tm_hour;
            minute_ = tm.tm_min;
            second_ = tm.tm_sec;
            dayOfWeek_ = tm.tm_wday;
            return;
        }
        // No zone information: read the instant as UTC rather than leave the fields unset.
    }
    const std::int64_t days = FloorDiv(unixSeconds, 86400);
    const std::int64_t secondOfDay = unixSeconds - days * 86400;
    CivilFromDays(days, year_, month_, day_);
    hour_ = static_cast<int>(secondOfDay / 3600);
    minute_ = static_cast<int>(secondOfDay / 60 % 60);
    second_ = static_cast<int>(secondOfDay % 60);
    // 1970-01-01 was a Thursday, hence the 4. Dates before it have negative day counts, so
    // FloorMod is needed to stay in 0..6.
    dayOfWeek_ = static_cast<int>(FloorMod(days + 4, 7));
}

std::int64_t DateTime::UtcNowFileTime() {
    // Relaxed order is enough because the value stands alone and no other data is published
    // through it.
    const std::int64_t fixed = g_fixedClock.load(std::memory_order_relaxed);
    if (fixed != kNoFixedClock) return fixed;
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
    return ClampFileTime(static_cast<std::int64_t>(ns / 100) + kUnixEpochTicks);
}

DateTime DateTime::Now() {
    return DateTime(UtcNowFileTime(), DateTimeKind::Local);
}
DateTime DateTime::UtcNow() {
    return DateTime(UtcNowFileTime(), DateTimeKind::Utc);
}
DateTime DateTime::Today() {
    return Now().Date();
}

DateTime DateTime::FromFileTime(std::int64_t fileTime) {
    // Only the logging happens here; the clamping is done by the constructor.
    if (fileTime < 0 || fileTime > MaxFileTime) {
        Log::Error("DateTime: file time " + std::to_string(fileTime) + " is out of range; clamped");
    }
    return DateTime(fileTime, DateTimeKind::Local);
}

DateTime DateTime::FromFileTimeUtc(std::int64_t fileTime) {
    if (fileTime < 0 || fileTime > MaxFileTime) {
        Log::Error("DateTime: file time " + std::to_string(fileTime) + " is out of range; clamped");
    }
    return DateTime(fileTime, DateTimeKind::Utc);
}

void DateTime::SetClockForTests(std::optional<std::int64_t> utcFileTime) {
    g_fixedClock.store(utcFileTime ? ClampFileTime(*utcFileTime) : kNoFixedClock, std::memory_order_relaxed);
}

void DateTime::SetClockForTests(std::optional<DateTime> time) {
    SetClockForTests(time ? std::optional<std::int64_t>(time->ToFileTime()) : std::nullopt);
}

DateTime DateTime::Date() const {
    // Tick 0 is a UTC midnight, so the remainder is the time since midnight. Local days start at
    // an offset that can change with the date, so they are rebuilt from calendar fields.
    if (kind_ == DateTimeKind::Utc) return DateTime(fileTime_ - fileTime_ % TicksPerDay, kind_);
    return DateTime(year_, month_, day_, 0, 0, 0, 0, kind_);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    return DateTime(SaturatingAdd(fileTime_, ticks), kind_);
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double ticks = std::round(seconds * static_cast<double>(TicksPerSecond));
    // The bounds are checked before the cast, as converting an out-of-range double to an integer
    // is undefined. Written negated, this test also catches NaN, which yields file time 0.
    if (!(ticks > -static_cast<double>(MaxFileTime) - 1.0)) return DateTime(0, kind_);
    if (!(ticks < static_cast<double>(MaxFileTime) + 1.0)) return DateTime(MaxFileTime, kind_);
    return AddTicks(static_cast<std::int64_t>(ticks));
}

std::string DateTime::Format(std::string_view pattern) const {
    std::string out;
    out.reserve(pattern.size() + 8);
    std::size_t i = 0;
    // Works on runs of the same character, whose length picks the form: for March, "M" gives 3,
    // "MM" gives 03, "MMM" gives Mar and longer runs the full name.
    while (i < pattern.size()) {
        const char c = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        const int n = static_cast<int>(run);
        switch (c) {
            case 'y':
                if (n <= 2)
                    AppendNumber(out, year_ % 100, n);
                else
                    AppendNumber(out, year_, n);
                break;
            case 'M':
                if (n <= 2)
                    AppendNumber(out, month_, n);
                else
                    out += n == 3 ? std::string(kMonthNames[month_ - 1], 3) : kMonthNames[month_ - 1];
                break;
            case 'd':
                if (n <= 2)
                    AppendNumber(out, day_, n);
                else
                    out += n == 3 ? std::string(kDayNames[dayOfWeek_], 3) : kDayNames[dayOfWeek_];
                break;
            case 'H':
                // Runs longer than two still print two digits.
                AppendNumber(out, hour_, n < 2 ? n : 2);
                break;
            case 'h':
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                AppendNumber(out, hour_ % 12 == 0 ? 12 : hour_ % 12, n < 2 ? n : 2);
                break;
            case 'm':
                AppendNumber(out, minute_, n < 2 ? n : 2);
                break;
            case 's':
                AppendNumber(out, second_, n < 2 ? n : 2);
                break;
            case 'f': {
                const int digits = n < 7 ? n : 7;
                std::int64_t fraction = fileTime_ % TicksPerSecond;
                // Cuts the seven-digit fraction down without rounding. For "fff", 500000 ticks
                // (0.05 s) become 50, which the padding prints as "050".
                for (int k = digits; k < 7; ++k) fraction /= 10;
                AppendNumber(out, fraction, digits);
                break;
            }
            case 't':
                out += hour_ < 12 ? (n == 1 ? "A" : "AM") : (n == 1 ? "P" : "PM");
                break;
            case '\'':
            case '"': {
                // Quoted text up to the matching quote (or the end).
                std::size_t j = i + 1;
                while (j < pattern.size() && pattern[j] != c) out += pattern[j++];
                // Sets i itself and skips the step by run, because adjacent quotes such as ''
                // count as one run but are an opening and a closing quote.
                i = j < pattern.size() ? j + 1 : j;
                continue;
            }
            case '\\':
                if (i + 1 < pattern.size()) out += pattern[i + 1];
                // A trailing backslash moves i past the end, which simply ends the loop.
                i += 2;
                continue;
            case '%':
                // Marks a lone one-letter specifier; prints nothing itself.
                i += 1;
                continue;
            default:
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

}  // namespace engine
