#include "missions/tasks/steal_a_vehicle_task.h"

namespace vc {

bool StealAVehicleTask::CheckCondition(DrivableVehicle* vehicle) const { return vehicle != nullptr; }

void StealAVehicleTask::TaskStart() { BaseTask::TaskStart(); }

void StealAVehicleTask::Finished() { BaseTask::Finished(); }

void StealAVehicleTask::GetIntoVehicleEvent(DrivableVehicle* vehicle) {
    if (CheckCondition(vehicle)) MoveOn();
}

}  // namespace vc
