#include "framework/pool_event_processor.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/ref.h"

namespace vc {

namespace {
std::string NameOf(const Ref<GameObject>& object) { return object ? object->name() : std::string("a destroyed object"); }
}  // namespace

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
    // Taken out first: a callback may register again (for the next return) or return the object itself.
    std::vector<PoolEvent> running;
    running.swap(it->second);
    const Ref<GameObject> alive(object);
    for (auto e = running.rbegin(); e != running.rend(); ++e) {
        if (!alive) break;  // destroyed at once by an earlier callback
        try {
            (*e)(object);
        } catch (const std::exception& ex) {
            Log::Error(std::string(ex.what()) + "\n  in a before-return callback of " +
                       NameOf(alive));
        } catch (...) {
            Log::Error("unknown failure\n  in a before-return callback of " +
                       NameOf(alive));
        }
    }
    running.clear();
    // Keep the storage for the next return when nothing was registered meanwhile (the map's nodes
    // are stable, so 'it' still points at the entry).
    if (it->second.empty()) it->second.swap(running);
}

}  // namespace vc
