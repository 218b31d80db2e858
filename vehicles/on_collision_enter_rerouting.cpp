/*
 * Forwards a collision to the linked vehicle's HandleContact; without a receiver the contact is
 * dropped.
 */
#include "vehicles/on_collision_enter_rerouting.h"

#include "vehicles/drivable_vehicle.h"

namespace vc {

void OnCollisionEnterRerouting::OnCollisionEnter(const Collision& collision) {
    if (DrivableVehicle* receiver = Reciever.get()) receiver->HandleContact(collision);
}

}  // namespace vc
