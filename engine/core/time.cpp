// Time: reads of the frame loop's clock.
#include "engine/core/time.h"

#include "engine/core/log.h"
#include "engine/core/runtime_impl.h"

namespace engine {

namespace detail {
TimeState g_time;
}  // namespace detail

using detail::g_time;

float Time::deltaTime() { return g_time.inFixed ? g_time.fixedDeltaTime : g_time.deltaTime; }
float Time::fixedDeltaTime() { return g_time.fixedDeltaTime; }

void Time::SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) {
        Log::Error("Time: the fixed step must be positive");
        return;
    }
    g_time.fixedDeltaTime = seconds;
}

float Time::timeScale() { return g_time.timeScale; }

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0.0f)) {
        Log::Error("Time: the time scale cannot be negative");
        return;
    }
    g_time.timeScale = scale;
}

float Time::unscaledDeltaTime() { return g_time.unscaledDeltaTime; }
float Time::time() { return static_cast<float>(g_time.inFixed ? g_time.fixedTime : g_time.time); }
float Time::fixedTime() { return static_cast<float>(g_time.fixedTime); }
float Time::unscaledTime() { return static_cast<float>(g_time.unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(g_time.realtime); }
int Time::frameCount() { return g_time.frameCount; }
float Time::timeSinceLevelLoad() { return static_cast<float>(g_time.time - g_time.levelLoadTime); }
bool Time::inFixedTimeStep() { return g_time.inFixed; }

}  // namespace engine
