#include "missions/game_event_manager.h"

namespace vc {

GameEventManager::GameEventManager(const GameEventManager& other)
    : GameBehaviour(other), Event(other.Event == other.relay_ ? relay_ : other.Event) {}

GameEventManager* GameEventManager::Instance() {
    return instance_.GetOrFind();
}

IEvent* GameEventManager::CurrentSink() {
    GameEventManager* manager = Instance();
    return manager != nullptr ? manager->Event.get() : nullptr;
}

void GameEventManager::Awake() {
    instance_.KeepFirst(this);
    IEvent::SetLookup(&CurrentSink);
    if (instance_.get() == this) QuestState::Register(this);
}

void GameEventManager::OnDestroy() {
    instance_.Forget(this);
    QuestState::Leave(this);
}

}  // namespace vc
