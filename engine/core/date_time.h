#pragma once
// DateTime: wall-clock instants for stamps, cooldowns and file names. An instant is held as a file
// time (100 ns ticks since 1601-01-01 00:00 UTC, the form saved stamps use) and read either as local
// or as UTC calendar fields. Tests can pin the clock with SetClockForTests.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Local, Utc };

class DateTime {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
    // The last tick of 9999-12-31, UTC; file times are kept within [0, MaxFileTime].
    static constexpr std::int64_t MaxFileTime = 2'650'467'743'999'999'999;

    // 1601-01-01 00:00 UTC.
    DateTime() = default;
    // Calendar fields in the given kind; out-of-range fields are normalised the way mktime does
    // (month 13 is January of the next year).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Local);

    static DateTime Now();
    static DateTime UtcNow();
    // Local midnight of the current day.
    static DateTime Today();
    static std::int64_t UtcNowFileTime();
    // File times outside [0, MaxFileTime] (a damaged stamp) are logged and clamped.
    static DateTime FromFileTime(std::int64_t fileTime);
    static DateTime FromFileTimeUtc(std::int64_t fileTime);

    // Pins Now/UtcNow to a fixed file time until called with nullopt. Thread-safe.
    static void SetClockForTests(std::optional<std::int64_t> utcFileTime);
    static void SetClockForTests(std::optional<DateTime> time);

    std::int64_t ToFileTime() const { return fileTime_; }
    DateTimeKind kind() const { return kind_; }
    DateTime ToLocalTime() const { return DateTime(fileTime_, DateTimeKind::Local); }
    DateTime ToUniversalTime() const { return DateTime(fileTime_, DateTimeKind::Utc); }
    // Midnight of the same calendar day, in the same kind.
    DateTime Date() const;

    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }
    DateTime AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
    DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }

    int Year() const { return year_; }
    int Month() const { return month_; }
    int Day() const { return day_; }
    int Hour() const { return hour_; }
    int Minute() const { return minute_; }
    int Second() const { return second_; }
    int Millisecond() const { return millisecond_; }
    // 0 = Sunday.
    int DayOfWeek() const { return dayOfWeek_; }

    // Custom patterns: yyyy yy y, MM M, dd d, HH H (24-hour), hh h (12-hour), mm m, ss s, f... (fraction
    // digits), tt t (AM/PM); 'quoted' text and \x escapes are copied; anything else is literal.
    std::string Format(std::string_view pattern) const;

    // Instants compare regardless of kind.
    bool operator==(const DateTime& o) const { return fileTime_ == o.fileTime_; }
    auto operator<=>(const DateTime& o) const { return fileTime_ <=> o.fileTime_; }

private:
    DateTime(std::int64_t fileTime, DateTimeKind kind);
    void SplitFields();

    std::int64_t fileTime_ = 0;
    DateTimeKind kind_ = DateTimeKind::Utc;
    int year_ = 1601;
    int month_ = 1;
    int day_ = 1;
    int hour_ = 0;
    int minute_ = 0;
    int second_ = 0;
    int millisecond_ = 0;
    int dayOfWeek_ = 1;
};

}  // namespace engine
