/*
 * Registers with the event on enable and leaves on disable, when one is set.
 */
#include "world/factions/game_event_listener.h"

#include "world/factions/game_event.h"

namespace vc {

void GameEventListener::OnEnable() {
    if (Event) Event->RegisterListener(this);
}

void GameEventListener::OnDisable() {
    if (Event) Event->UnregisterListener(this);
}

}  // namespace vc
