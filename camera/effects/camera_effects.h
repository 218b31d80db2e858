#pragma once
// CameraEffects: the kinds of camera effect that can be started by type through the effect manager.
#include <cstdint>

namespace vc {

struct CameraEffects {
    enum class Type : std::int32_t { Explosion = 0, Stomp = 1, Earthquake = 2, Yes = 3, No = 4, FireKick = 5, SprintShake = 6 };
};

}  // namespace vc
