#include "missions/tasks/teleport_player_to_position_task.h"

namespace vc {

void TeleportPlayerToPositionTask::TaskStart() { BaseTask::TaskStart(); }

}  // namespace vc
