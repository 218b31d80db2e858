#include "missions/tasks/leave_a_car_at_point_task.h"

namespace vc {

void LeaveACarAtPointTask::TaskStart() { BaseTask::TaskStart(); }

void LeaveACarAtPointTask::Finished() { BaseTask::Finished(); }

void LeaveACarAtPointTask::PlayerDeadEvent(DethType /*cause*/) { FallBack(); }

void LeaveACarAtPointTask::PointReachedByVehicleEvent(Vector3 /*position*/, BaseTask* /*task*/,
                                                      DrivableVehicle* /*vehicle*/) {}

void LeaveACarAtPointTask::GetOutVehicleEvent(DrivableVehicle* /*vehicle*/) { FallBack(); }

void LeaveACarAtPointTask::TakeVehicleAway(DrivableVehicle* /*vehicle*/) {}

}  // namespace vc
