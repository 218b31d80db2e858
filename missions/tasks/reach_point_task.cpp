#include "missions/tasks/reach_point_task.h"

namespace vc {

void ReachPointTask::TaskStart() { BaseTask::TaskStart(); }

void ReachPointTask::Finished() { BaseTask::Finished(); }

void ReachPointTask::PointReachedEvent(Vector3 /*position*/, BaseTask* task) {
    if (task == this) MoveOn();
}

}  // namespace vc
