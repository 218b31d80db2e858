#pragma once
// Game time of the current Runtime's frame loop. deltaTime reads the fixed step inside FixedUpdate
// and in routines resumed after a fixed step; time scale 0 stops game time, fixed steps and scaled
// waits. Without a Runtime every read gives zero (the fixed step and the scale their defaults). A
// read is the current Runtime's state pointer and a field.
#include "engine/core/runtime_state.h"

namespace engine {

class Time {
public:
    static float deltaTime() {
        const detail::TimeState& t = Clock();
        return t.inFixed ? t.fixedDeltaTime : t.deltaTime;
    }
    static float fixedDeltaTime() { return Clock().fixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds);
    static float timeScale() { return Clock().timeScale; }
    // Negative scales are refused (logged); 0 pauses game time.
    static void SetTimeScale(float scale);
    static float unscaledDeltaTime() { return Clock().unscaledDeltaTime; }
    // Game time since start (the fixed-step time inside fixed steps).
    static float time() {
        const detail::TimeState& t = Clock();
        return static_cast<float>(t.inFixed ? t.fixedTime : t.time);
    }
    static float fixedTime() { return static_cast<float>(Clock().fixedTime); }
    static float unscaledTime() { return static_cast<float>(Clock().unscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(Clock().realtime); }
    static int frameCount() { return Clock().frameCount; }
    static float timeSinceLevelLoad() {
        const detail::TimeState& t = Clock();
        return static_cast<float>(t.time - t.levelLoadTime);
    }
    static bool inFixedTimeStep() { return Clock().inFixed; }

private:
    static detail::TimeState& Clock() { return detail::CurrentState().time; }
};

}  // namespace engine
