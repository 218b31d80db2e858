/*
 * Keeps a list of listeners without duplicates and calls them from a copy, newest first. The live
 * list is checked again before each call, so changes made by one listener count for those still
 * waiting.
 */
#include "world/factions/game_event.h"

#include <algorithm>

#include "world/factions/game_event_listener.h"

namespace vc {

bool GameEvent::IsListed(const GameEventListener* listener) const {
    return std::any_of(eventListeners.begin(), eventListeners.end(),
                       [listener](const Ref<GameEventListener>& r) { return r.get() == listener; });
}

void GameEvent::RegisterListener(GameEventListener* listener) {
    if (listener == nullptr || IsListed(listener)) return;
    eventListeners.emplace_back(listener);
}

void GameEvent::UnregisterListener(GameEventListener* listener) {
    if (listener == nullptr) return;
    std::erase_if(eventListeners,
                  [listener](const Ref<GameEventListener>& r) { return r.get() == listener; });
}

void GameEvent::Raise() {
    // A snapshot, so listeners may (un)register while they answer; a nested raise takes its own.
    std::vector<Ref<GameEventListener>> nested;
    // A nested raise must not refill raising_, as the outer loop is still walking it.
    std::vector<Ref<GameEventListener>>& snapshot = raiseDepth_ == 0 ? raising_ : nested;
    snapshot.assign(eventListeners.begin(), eventListeners.end());
    // Restores the depth even when a listener throws; the outermost exit empties the shared buffer
    // but keeps its capacity.
    struct Depth {
        GameEvent& event;
        explicit Depth(GameEvent& e) : event(e) { ++event.raiseDepth_; }
        ~Depth() {
            if (--event.raiseDepth_ == 0) event.raising_.clear();
        }
    } depth(*this);
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        GameEventListener* listener = it->get();
        if (listener != nullptr && IsListed(listener)) listener->OnEventRaised();
    }
}

}  // namespace vc
