/*
 * Holds a vehicle point from the start of the task until it is reached or the task finishes. The
 * event handlers only choose between moving on and falling back; TaskPoint handles taking and
 * returning the point.
 */
#include "missions/tasks/drive_to_point_task.h"

#include "characters/player_interactions_manager.h"
#include "missions/points/qwest_vehicle_point.h"
#include "missions/tasks/task_point.h"
#include "vehicles/drivable_vehicle.h"

namespace vc {

void DriveToPointTask::TaskStart() {
    const PlayerInteractionsManager* facade = PlayerInteractionsManager::Instance();
    if (facade == nullptr || !facade->IsDrivingAVehicle()) {
        // On foot: back to the task that gets him a vehicle, with no dialog and no point.
        FallBack();
        return;
    }
    BaseTask::TaskStart();
    TaskPoint::TakeVehiclePoint(*this, point, LifeToken(), PointPosition, PointRadius);
}

void DriveToPointTask::PointReachedByVehicleEvent(Vector3 /*position*/, BaseTask* task,
                                                  DrivableVehicle* vehicle) {
    // The event names the task the point belongs to, so points of other tasks are ignored.
    if (task != this || vehicle == nullptr) return;
    // A wrong vehicle leaves the point in place, so a matching one can still reach it.
    if (!ModelMatches(SpecificVehicleName, *vehicle) || !KindMatches(VehicleType, *vehicle)) return;
    TaskPoint::GiveBack(point);
    MoveOn();
}

void DriveToPointTask::GetOutVehicleEvent(DrivableVehicle* /*vehicle*/) {
    FallBack();
}

void DriveToPointTask::PlayerDeadEvent(DethType /*cause*/) {
    FallBack();
}

void DriveToPointTask::Finished() {
    TaskPoint::GiveBack(point);
    BaseTask::Finished();
}

}  // namespace vc
