#include "missions/game_event_manager.h"

namespace vc {

GameEventManager* GameEventManager::Instance() {
    if (instance_ == nullptr) instance_ = FindObjectOfType<GameEventManager>();
    return instance_;
}

IEvent* GameEventManager::CurrentSink() {
    GameEventManager* manager = Instance();
    return manager != nullptr ? manager->Event.get() : nullptr;
}

void GameEventManager::Awake() {
    if (instance_ == nullptr) instance_ = this;
    IEvent::SetLookup(&CurrentSink);
}

void GameEventManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace vc
