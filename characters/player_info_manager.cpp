#include "characters/player_info_manager.h"

namespace vc {
void PlayerInfoManager::ClearPlayerInfo() {}
}  // namespace vc
