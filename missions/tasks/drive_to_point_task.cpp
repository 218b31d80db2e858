#include "missions/tasks/drive_to_point_task.h"

namespace vc {

void DriveToPointTask::TaskStart() { BaseTask::TaskStart(); }

void DriveToPointTask::Finished() { BaseTask::Finished(); }

void DriveToPointTask::PlayerDeadEvent(DethType /*cause*/) { FallBack(); }

void DriveToPointTask::PointReachedByVehicleEvent(Vector3 /*position*/, BaseTask* task, DrivableVehicle* /*vehicle*/) {
    if (task == this) MoveOn();
}

void DriveToPointTask::GetOutVehicleEvent(DrivableVehicle* /*vehicle*/) { FallBack(); }

}  // namespace vc
