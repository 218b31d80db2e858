#include "missions/tasks/teleport_player_to_position_task.h"

#include "characters/player_interactions_manager.h"

namespace vc {

void TeleportPlayerToPositionTask::TaskStart() {
    BaseTask::TaskStart();
    PlayerInteractionsManager* facade = PlayerInteractionsManager::Instance();
    // Refused without a player: the task waits as it is.
    if (facade != nullptr && facade->TeleportPlayerToPosition(targetPosition, targetRotarion)) MoveOn();
}

}  // namespace vc
