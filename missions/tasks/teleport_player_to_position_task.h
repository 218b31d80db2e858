#pragma once
// TeleportPlayerToPositionTask: moves the player to a place and moves on at once. Without a player the
// move is refused and the task stays current.
#include <string_view>

#include "engine/prelude.h"
#include "missions/tasks/base_task.h"

namespace vc {

class TeleportPlayerToPositionTask : public BaseTask {
public:
    Vector3 targetPosition;
    Quaternion targetRotarion = Quaternion::identity();

    void TaskStart() override;
    std::string_view KindName() const override { return "TeleportPlayerToPositionTask"; }
};

}  // namespace vc
