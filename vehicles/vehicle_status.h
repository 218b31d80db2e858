#pragma once
// VehicleStatus: a vehicle's hit entity, on a child of the vehicle. It names the driver as the
// attacker when the vehicle runs a human over.
#include "characters/damage/hit_entity.h"

namespace vc {

class DrivableVehicle;

class VehicleStatus : public HitEntity {
public:
    VehicleStatus() { SetEntityKind(EntityKind::VehicleStatus); }

    // The vehicle's current driver, or none.
    HitEntity* GetVehicleDriver() const;
    DrivableVehicle* Vehicle() const;

protected:
    void OnEnable() override;
};

}  // namespace vc
