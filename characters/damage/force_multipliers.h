#pragma once
// ForceMultipliers: the push-force factor by the kind of body pushed (explosions, the super kick).
namespace vc {

struct ForceMultipliers {
    float none = 1.5f;
    float car = 2.0f;
    float motorcycle = 1.5f;
    float human = 5.0f;
    float ragdoll = 5.0f;
    float PDO = 1.5f;
    float hevyVehicle = 0.3f;
};

}  // namespace vc
