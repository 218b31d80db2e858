#include "camera/effects/spring.h"

#include "engine/core/log.h"

namespace vc {

void Spring::Setup(float m, float d, float k, float c) {
    mass = m;
    distance = d;
    springConstant = k;
    damping = c;
    velocity = 0.0f;
}

float Spring::Calculate(float dt) {
    springForce = -springConstant * distance - velocity * damping;
    if (mass > 0.0f) {
        acceleration = springForce / mass;
    } else {
        // A spring without mass has no motion; it holds where it is rather than feeding NaN onward.
        if (!warned_) {
            engine::Log::Error("Spring: mass must be positive; the spring is held still");
            warned_ = true;
        }
        acceleration = 0.0f;
        velocity = 0.0f;
        return distance;
    }
    velocity += acceleration * dt;
    distance += velocity * dt;
    return distance;
}

}  // namespace vc
