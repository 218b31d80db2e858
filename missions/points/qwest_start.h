#pragma once
// QwestStart: the pooled trigger standing at a quest's start. The player walking in (his on-foot
// sensor) starts the quest; whether the quest engine takes it or not, the trigger goes back to its
// pool. While enabled it is the route line's destination. A trigger placed again for a failed quest
// can ignore a player already standing in it until he has left it, so a quest that fails as it
// starts does not start again at once, over and over.
#include "engine/prelude.h"

namespace vc {

class Qwest;

class QwestStart : public GameBehaviour {
public:
    // The quest it starts; cleared by the taker's before-return event.
    vc::Qwest* Qwest = nullptr;
    // Set by the taker right after placing it: the player's sensor found inside at the first physics
    // step does not start the quest; walking out and in again does. Cleared when it goes back.
    bool IgnoreWhoIsInside = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Nothing while a time quest runs, for a collider without the player's sensor, or while the player
    // sits in a vehicle.
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    // Fixed time when it was placed: an entry reported within a step of it was already inside.
    float placedAt_ = 0.0f;
};

}  // namespace vc
