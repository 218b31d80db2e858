#include "framework/pool/pool_event_processor.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/log.h"

namespace vc {

void PoolEventProcessor::AddBeforeReturnToPoolEvent(GameObject* object, PoolEvent poolEvent) {
    if (object == nullptr || !poolEvent) return;
    std::vector<PoolEvent>& events = beforeReturnToPoolEvent[object->GetInstanceID()];
    if (std::find(events.begin(), events.end(), poolEvent) != events.end()) return;
    events.push_back(std::move(poolEvent));
}

void PoolEventProcessor::InvokeBeforeReturnToPoolEvents(GameObject* object) {
    if (object == nullptr) return;
    auto it = beforeReturnToPoolEvent.find(object->GetInstanceID());
    if (it == beforeReturnToPoolEvent.end() || it->second.empty()) return;
    // A callback that destroys the object (or this processor's owner) at once waits for the others.
    const CallbackScope scope;
    // Taken out first: a callback may register again (for the next return) or return the object itself.
    std::vector<PoolEvent> running;
    running.swap(it->second);
    for (auto e = running.rbegin(); e != running.rend(); ++e) {
        try {
            (*e)(object);
        } catch (const std::exception& ex) {
            Log::Error(std::string(ex.what()) + "\n  in a before-return callback of " + object->name());
        } catch (...) {
            Log::Error("unknown failure\n  in a before-return callback of " + object->name());
        }
    }
    running.clear();
    // Keep the storage for the next return when nothing was registered meanwhile (the map's nodes
    // are stable, so 'it' still points at the entry).
    if (it->second.empty()) it->second.swap(running);
}

}  // namespace vc
