#pragma once
// SlowUpdateProc: a low-rate ticker. Its owner advances it once per physics step; it runs its callback
// on the first advance and then once per period, carrying lateness over so the average rate holds.
#include <functional>

namespace vc {

class SlowUpdateProc {
public:
    using SlowUpdateDelegate = std::function<void()>;

    SlowUpdateProc() = default;
    SlowUpdateProc(SlowUpdateDelegate callback, float period);

    // Call once per physics step (the step's delta time is the fixed step there).
    void ProceedOnFixedUpdate();

    // Period minus time left: inside the callback, the time since the previous tick.
    float DeltaTime() const { return updateTime - updateCurrentTime; }

    float UpdateTime() const { return updateTime; }
    // Applies from the next tick on.
    void SetUpdateTime(float period) { updateTime = period; }

private:
    SlowUpdateDelegate slowUpdate;
    float updateTime = 0.0f;
    float updateCurrentTime = 0.0f;
};

}  // namespace vc
