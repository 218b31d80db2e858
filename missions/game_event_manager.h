#pragma once
// GameEventManager: the scene's game-event manager; so far the event sink it holds.
#include <memory>

#include "engine/prelude.h"
#include "framework/i_event.h"
#include "framework/scene_instance.h"

namespace vc {

class GameEventManager : public GameBehaviour {
public:
    // The scene's manager, looked up in the scene when unset; null when there is none.
    static GameEventManager* Instance();

    // The game-wide event sink.
    std::shared_ptr<IEvent> Event = std::make_shared<IEvent>();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The sink of Instance(), for IEvent::Current.
    static IEvent* CurrentSink();

    static inline SceneInstance<GameEventManager> instance_;
};

}  // namespace vc
