#pragma once
// DriverStatus: the hit entity that stands for a driver inside a vehicle. For the player it takes the
// player's health and defence, and its death is the player's death at the wheel.
#include "characters/damage/hit_entity.h"
#include "engine/prelude.h"

namespace vc {

class DriverStatus : public HitEntity {
public:
    // The driver's own object.
    Ref<GameObject> Driver;
    bool Vulnerable = true;

    // Full health, alive and registered; the driver's health values and defence when it has a hit entity.
    void Init(GameObject* driver, bool vulnerable);
    void OnDie(DamageType damageType) override;
};

}  // namespace vc
