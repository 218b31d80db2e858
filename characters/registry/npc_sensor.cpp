/*
 * Turns trigger contacts into target changes on an NPC's controller: what enters is added, and the
 * hit entity of what leaves is removed. Contacts are ignored until the controller exists and is
 * initialised. Vehicles are looked up through a replaceable function; while it is unset, only hit
 * entities above the collider are noticed.
 */
#include "characters/registry/npc_sensor.h"

#include "characters/damage/hit_entity.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "framework/flow/game_manager.h"
#include "world/npc/smart_humanoid_controller.h"

namespace vc {

void NPCSensor::OnTriggerEnter(Collider* other) {
    SmartHumanoidController* controller = SmartNpcController.get();
    if (controller == nullptr || !controller->IsInited() || other == nullptr) return;
    if (HitEntity* entity = other->GetComponentInParent<HitEntity>()) controller->AddTarget(entity, false);
    if (FindVehicle == nullptr) return;
    const VehicleOnCollider vehicle = FindVehicle(other);
    if (!vehicle.found) return;
    // A driver who can be hurt becomes the target himself; for one who cannot, the vehicle's
    // status takes his place.
    if (vehicle.driver != nullptr) {
        if (vehicle.driverIsVulnerable)
            controller->AddTarget(vehicle.driver, true);
        else
            controller->AddTarget(vehicle.status, false);
    }
    if (controller->VehiclesAsTargets) {
        if (vehicle.status == nullptr && GameManager::ShowDebugs) Log::Info("Какая-то херь");
        controller->AddTarget(vehicle.status, true);
    }
}

void NPCSensor::OnTriggerExit(Collider* other) {
    SmartHumanoidController* controller = SmartNpcController.get();
    if (controller == nullptr || !controller->IsInited() || other == nullptr) return;
    // The collider may sit on a child object, so the entity is searched for up the hierarchy.
    HitEntity* entity = other->GetComponentInParent<HitEntity>();
    if (entity == nullptr) return;
    controller->RemoveTarget(entity, true);
    if (DebugLog && GameManager::ShowDebugs) Log::Info(entity->gameObject()->name());
}

}  // namespace vc
