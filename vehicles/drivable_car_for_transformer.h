#pragma once
// DrivableCarForTransformer: the car form of the transformer. No get-in or get-out animations, health
// kept between forms, and a player driver who sinks too deep keeps losing health.
#include "vehicles/drivable_car.h"

namespace vc {

class DrivableCarForTransformer : public DrivableCar {
public:
    static constexpr float DamagePerDrow = 10.0f;  // per second
    static constexpr float waterDepth = -14.0f;    // the body counts as sunk below this height

    bool HasExitAnimation() const override { return false; }
    bool HasEnterAnimation() const override { return false; }
    bool IsControlsPlayerAnimations() const override { return true; }
    void Init() override;
    bool IsAbleToEnter() const override { return true; }

protected:
    void FixedUpdate() override;
};

}  // namespace vc
