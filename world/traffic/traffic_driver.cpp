/*
 * Removes the vehicle found among the driver's parents, or the driver's own object without one;
 * what the pool does not take is destroyed.
 */
#include "world/traffic/traffic_driver.h"

#include "framework/pool/pool_manager.h"
#include "vehicles/drivable_vehicle.h"

namespace vc {

void TrafficDriver::DestroyVehicle() {
    DrivableVehicle* vehicle = GetComponentInParent<DrivableVehicle>(true);
    GameObject* object = vehicle != nullptr ? vehicle->gameObject() : gameObject();
    if (!PoolManager::Instance()->ReturnToPool(object)) Destroy(object);
}

}  // namespace vc
