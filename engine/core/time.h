#pragma once
// Game time of the running frame loop. deltaTime reads the fixed step inside FixedUpdate and in
// routines resumed after a fixed step; time scale 0 stops game time, fixed steps and scaled waits.
namespace engine {

class Time {
public:
    static float deltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    // Negative scales are refused (logged); 0 pauses game time.
    static void SetTimeScale(float scale);
    static float unscaledDeltaTime();
    // Game time since start (the fixed-step time inside fixed steps).
    static float time();
    static float fixedTime();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static int frameCount();
    static float timeSinceLevelLoad();
    static bool inFixedTimeStep();
};

}  // namespace engine
