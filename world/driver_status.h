#pragma once
// DriverStatus: the hit entity that stands for a driver inside a vehicle. It takes the driver's health
// and defence and passes every hit on to the driver's health; for the player its death is the
// player's death at the wheel.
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

private:
    // The hit's health, handed to the driver before a death is handled.
    void PassHealthToDriver();

    int healthHandler_ = -1;
};

}  // namespace vc
