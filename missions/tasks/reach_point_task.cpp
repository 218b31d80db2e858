/*
 * Runs the walk to a point on a pooled trigger: the start takes and sizes one, a matching report
 * drops the link and moves on, and the end gives back a point still held.
 */
#include "missions/tasks/reach_point_task.h"

#include "missions/game_event_manager.h"
#include "missions/points/qwest_point.h"
#include "missions/tasks/task_point.h"

namespace vc {

void ReachPointTask::TaskStart() {
    BaseTask::TaskStart();
    GameEventManager* manager = GameEventManager::Instance();
    QwestPoint* pointTemplate = manager != nullptr ? manager->QwestPointTemplate.get() : nullptr;
    QwestPoint* taken =
        TaskPoint::Take(*this, pointTemplate, point, LifeToken(), PointPosition, "quest point");
    if (taken == nullptr) return;
    // The setting adds to a base scale of 1: 0 gives 1, and 0.5 gives 1.5 on every axis.
    const float scale = AdditionalPointRadius + 1.0f;
    taken->transform().SetLocalScale({scale, scale, scale});
}

void ReachPointTask::PointReachedEvent(Vector3 /*position*/, BaseTask* task) {
    // A report that names another task is ignored, and the held point stays.
    if (task != this) return;
    // The point gives itself back once the event is delivered.
    point.Reset();
    MoveOn();
}

void ReachPointTask::Finished() {
    TaskPoint::GiveBack(point);
    BaseTask::Finished();
}

}  // namespace vc
