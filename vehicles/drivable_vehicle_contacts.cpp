#include "vehicles/drivable_vehicle.h"

#include "engine/physics/collision.h"

namespace vc {

void DrivableVehicle::HandleContact(const Collision& collision) {
    (void)collision;
}

}  // namespace vc
