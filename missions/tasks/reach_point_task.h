#pragma once
// ReachPointTask: the player walks to a point. The task places a pooled QwestPoint there (scaled by
// AdditionalPointRadius) and moves on when the point reports the player; the point gives itself back.
#include <string_view>

#include "engine/prelude.h"
#include "missions/tasks/base_task.h"

namespace vc {

class QwestPoint;

class ReachPointTask : public BaseTask {
public:
    Vector3 PointPosition;
    float AdditionalPointRadius = 0.0f;
    // The point this task placed, while it holds it.
    Ref<QwestPoint> point;

    void TaskStart() override;
    void Finished() override;
    void PointReachedEvent(Vector3 position, BaseTask* task) override;
    std::string_view KindName() const override { return "ReachPointTask"; }
};

}  // namespace vc
