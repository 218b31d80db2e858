#pragma once
// QwestStart: the pooled trigger standing at a quest's start. The player walking in (his on-foot
// sensor) starts the quest; whether the quest engine takes it or not, the trigger goes back to its
// pool. While enabled it is the route line's destination.
#include "engine/prelude.h"

namespace vc {

class Qwest;

class QwestStart : public GameBehaviour {
public:
    // The quest it starts; cleared by the taker's before-return event.
    vc::Qwest* Qwest = nullptr;

protected:
    void OnEnable() override;
    // Nothing while a time quest runs, for a collider without the player's sensor, or while the player
    // sits in a vehicle.
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace vc
