// Time: the checked setters of the current Runtime's frame clock.
#include "engine/core/time.h"

#include "engine/core/log.h"

namespace engine {

void Time::SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) {
        Log::Error("Time: the fixed step must be positive");
        return;
    }
    Clock().fixedDeltaTime = seconds;
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0.0f)) {
        Log::Error("Time: the time scale cannot be negative");
        return;
    }
    Clock().timeScale = scale;
}

}  // namespace engine
