/*
 * Looks up the marker's box and its vehicle on demand and keeps both, searching again only while
 * the kept reference is empty.
 */
#include "vehicles/vehicle_source.h"

#include "vehicles/drivable_vehicle.h"

namespace vc {

BoxCollider* VehicleSource::SourceCollider() {
    if (sourceCollider.get() == nullptr) sourceCollider = GetComponent<BoxCollider>();
    return sourceCollider.get();
}

DrivableVehicle* VehicleSource::RootVehicle() {
    if (owner.get() == nullptr) owner = GetComponentInParent<DrivableVehicle>(true);
    return owner.get();
}

}  // namespace vc
