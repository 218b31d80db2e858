#include "vehicles/vehicle_status.h"

#include "characters/registry/entity_manager.h"
#include "vehicles/drivable_vehicle.h"

namespace vc {

DrivableVehicle* VehicleStatus::Vehicle() const {
    return GetComponentInParent<DrivableVehicle>(true);
}

void VehicleStatus::OnEnable() {
    EntityManager::Instance().Register(this);
}

HitEntity* VehicleStatus::GetVehicleDriver() const {
    const DrivableVehicle* vehicle = Vehicle();
    return vehicle != nullptr ? vehicle->CurrentDriver.get() : nullptr;
}

}  // namespace vc
