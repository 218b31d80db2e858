#include "framework/slow_update_proc.h"

#include <utility>

#include "engine/prelude.h"
#include "engine/core/time.h"

namespace vc {

SlowUpdateProc::SlowUpdateProc(SlowUpdateDelegate callback, float period)
    : slowUpdate(std::move(callback)), updateTime(period) {}

void SlowUpdateProc::ProceedOnFixedUpdate() {
    if (updateCurrentTime <= 0.0f) {
        if (slowUpdate) slowUpdate();
        // Adding (not resetting) keeps the lateness of this tick, so ticks average one per period.
        updateCurrentTime += updateTime;
    }
    updateCurrentTime -= Time::deltaTime();
}

}  // namespace vc
