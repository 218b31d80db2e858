/*
 * Reports the player's arrival by car at a task's point. Being enabled makes the point the route's
 * destination, and a trigger entry that passes the checks is sent to the current event sink with
 * the point's Task.
 */
#include "missions/points/qwest_vehicle_point.h"

#include "characters/character_source.h"
#include "characters/player_interactions_manager.h"
#include "engine/physics/collider.h"
#include "engine/physics/sphere_collider.h"
#include "framework/i_event.h"
#include "missions/player_path.h"
#include "vehicles/drivable_vehicle.h"

namespace vc {

void QwestVehiclePoint::SetRadius(float radius) {
    if (auto* sphere = GetComponent<SphereCollider>()) sphere->SetRadius(radius);
}

void QwestVehiclePoint::OnEnable() {
    PlayerPath::SetDestination(&transform());
}

void QwestVehiclePoint::OnTriggerEnter(Collider* other) {
    // Colliders without the seat marker, such as a character on foot, are ignored.
    if (other == nullptr || other->GetComponent<CharacterSource>() == nullptr) return;
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    // The marker alone is not enough: the player himself must be driving.
    if (interactions == nullptr || !interactions->IsDrivingAVehicle()) return;
    // The point stays: its task gives it back once it moved on.
    if (IEvent* sink = IEvent::Current())
        sink->PointReachedByVehicleEvent(transform().position(), Task,
                                         interactions->LastDrivableVehicle.get());
}

}  // namespace vc
