/*
 * Answers cooldown and day-change questions by comparing stored stamps with the current clock.
 * Both cooldown tests derive the same end stamp with saturating arithmetic, and nothing is kept
 * between calls.
 */
#include "framework/time_manager.h"

#include <limits>

#include "engine/core/date_time.h"
#include "engine/prelude.h"

namespace vc {

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    // Tested before adding, since signed overflow is undefined; kMax - b cannot overflow while b
    // is positive.
    if (b > 0 && a > kMax - b) return kMax;
    if (b < 0 && a < kMin - b) return kMin;
    return a + b;
}

// The end of a cooldown; a stamp or length edited into absurd values must not overflow.
std::int64_t CooldownEnd(std::int64_t cdStartTime, std::int64_t cooldown) {
    constexpr std::int64_t ticks = DateTime::TicksPerSecond;
    std::int64_t span;
    // Comparing with the quotient avoids a product that could overflow.
    if (cooldown > kMax / ticks) span = kMax;
    else if (cooldown < kMin / ticks) span = kMin;
    else span = cooldown * ticks;
    return SaturatingAdd(cdStartTime, span);
}

}  // namespace

bool TimeManager::OnCoolDown(std::int64_t cdStartTime, std::int64_t cooldown) {
    return DateTime::UtcNowFileTime() < CooldownEnd(cdStartTime, cooldown);
}

int TimeManager::RemainingCooldawn(std::int64_t cdStartTime, std::int64_t cooldown) {
    const std::int64_t now = DateTime::UtcNowFileTime();
    const std::int64_t end = CooldownEnd(cdStartTime, cooldown);
    // kMin has no positive counterpart, so negating it would overflow; that case saturates to
    // kMax.
    const std::int64_t left = now == kMin ? kMax : SaturatingAdd(end, -now);
    // With 15,000,000 ticks left this gives 1; with 5,000,000 left it gives 0 although OnCoolDown
    // is still true.
    const std::int64_t seconds = left / DateTime::TicksPerSecond;  // truncates toward zero
    if (seconds > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (seconds < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(seconds);
}

bool TimeManager::AnotherDay(std::int64_t cdStartTime) {
    // Stamps outside the calendar are clamped (and logged) by FromFileTime.
    return DateTime::Today() > DateTime::FromFileTime(cdStartTime).Date();
}

}  // namespace vc
