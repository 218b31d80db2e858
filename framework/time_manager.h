#pragma once
// TimeManager: cooldown tests on stored stamps. Stamps are file times (100 ns ticks since 1601-01-01
// UTC), cooldowns whole seconds; damaged values saturate instead of overflowing.
#include <cstdint>

namespace vc {

class TimeManager {
public:
    // True while now is before cdStartTime + cooldown seconds.
    static bool OnCoolDown(std::int64_t cdStartTime, std::int64_t cooldown);
    // Whole seconds left, truncated toward zero; negative once the cooldown is over.
    static int RemainingCooldawn(std::int64_t cdStartTime, std::int64_t cooldown);
    // True when today's local date is later than the local date of the stamp (always for 0).
    static bool AnotherDay(std::int64_t cdStartTime);
};

}  // namespace vc
