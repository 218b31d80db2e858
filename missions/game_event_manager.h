#pragma once
// GameEventManager: the scene's game-event manager. Its sink relays every event to the listeners
// registered with it (quest tasks, achievements).
#include <memory>

#include "characters/quest_state.h"
#include "engine/prelude.h"
#include "framework/i_event.h"
#include "framework/scene_instance.h"
#include "missions/game_event_relay.h"

namespace vc {

class GameEventManager : public GameBehaviour, public QuestState {
    // Declared first: Event starts as it.
    std::shared_ptr<GameEventRelay> relay_ = std::make_shared<GameEventRelay>();

public:
    GameEventManager() = default;
    // A copy relays to listeners of its own.
    GameEventManager(const GameEventManager& other);
    GameEventManager& operator=(const GameEventManager&) = delete;

    // The scene's manager, looked up in the scene when unset; null when there is none.
    static GameEventManager* Instance();

    // The game-wide event sink; the relay unless replaced.
    std::shared_ptr<IEvent> Event = relay_;

    // Listeners of the relay; null or already registered: nothing.
    void AddListener(IEvent* listener) { relay_->AddListener(listener); }
    void RemoveListener(IEvent* listener) { relay_->RemoveListener(listener); }

    // A massacre task runs: task dialogs, quest choice and vehicle interactions are refused.
    bool MassacreTaskActive = false;
    // The quest arrow follows the player's new state (on foot or driving); no arrow yet.
    void RefreshQwestArrow() {}

    bool IsMassacreTaskActive() const override { return MassacreTaskActive; }
    void RefreshQuestArrow() override { RefreshQwestArrow(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The sink of Instance(), for IEvent::Current.
    static IEvent* CurrentSink();

    static inline SceneInstance<GameEventManager> instance_;
};

}  // namespace vc
