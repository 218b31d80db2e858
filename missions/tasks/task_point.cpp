/*
 * Finds the vehicle point template and leaves the pooling and linking to Take, then sizes the
 * trigger.
 */
#include "missions/tasks/task_point.h"

#include "missions/game_event_manager.h"
#include "missions/points/qwest_vehicle_point.h"

namespace vc {

QwestVehiclePoint* TaskPoint::TakeVehiclePoint(BaseTask& task, Ref<QwestVehiclePoint>& held,
                                               std::weak_ptr<void> life, Vector3 position, float radius) {
    GameEventManager* manager = GameEventManager::Instance();
    QwestVehiclePoint* pointTemplate =
        manager != nullptr ? manager->QwestVehiclePointTemplate.get() : nullptr;
    // Without a manager the template is null; Take logs that and returns null, so no radius is
    // set.
    QwestVehiclePoint* taken =
        Take(task, pointTemplate, held, std::move(life), position, "quest vehicle point");
    if (taken != nullptr) taken->SetRadius(radius);
    return taken;
}

}  // namespace vc
