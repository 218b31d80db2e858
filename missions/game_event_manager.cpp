#include "missions/game_event_manager.h"

namespace vc {

GameEventManager* GameEventManager::Instance() {
    if (instance_ == nullptr) instance_ = FindObjectOfType<GameEventManager>();
    return instance_;
}

void GameEventManager::Awake() {
    if (instance_ == nullptr) instance_ = this;
}

void GameEventManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace vc
