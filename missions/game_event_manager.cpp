#include "missions/game_event_manager.h"

namespace vc {

GameEventManager* GameEventManager::Instance() {
    return instance_.GetOrFind();
}

void GameEventManager::Awake() {
    instance_.KeepFirst(this);
}

void GameEventManager::OnDestroy() {
    instance_.Forget(this);
}

}  // namespace vc
