#pragma once
// GameEventListener: a scene component that answers a GameEvent while it is enabled.
#include <memory>

#include "engine/prelude.h"

namespace vc {

class GameEvent;

class GameEventListener : public GameBehaviour {
public:
    std::shared_ptr<GameEvent> Event;
    engine::Event<> Response;

    void OnEventRaised() { Response.Invoke(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vc
