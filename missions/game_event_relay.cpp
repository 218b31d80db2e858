/*
 * Fans each game event out to the registered listeners. Every event method wraps its arguments in
 * a lambda and passes it to Deliver, which copies listeners_ into the snapshot for the current
 * nesting depth and calls the entries still registered. The listener pointers are borrowed, so a
 * listener has to be removed before it is destroyed.
 */
#include "missions/game_event_relay.h"

#include <algorithm>

namespace vc {

void GameEventRelay::AddListener(IEvent* listener) {
    // Registering the relay with itself would make every delivery call itself without end.
    if (listener == nullptr || listener == this) return;
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void GameEventRelay::RemoveListener(IEvent* listener) {
    std::erase(listeners_, listener);
}

template <class Call>
void GameEventRelay::Deliver(Call&& call) {
    if (listeners_.empty()) return;
    // An outer delivery uses snapshot 0; an event raised by one of its listeners runs at depth 1
    // and grows the list to two, leaving the outer copy intact.
    if (static_cast<int>(snapshots_.size()) <= depth_) snapshots_.resize(depth_ + 1);
    const int level = depth_++;
    snapshots_[level] = listeners_;
    // Indexing, not a reference: a nested delivery may grow snapshots_.
    for (size_t i = 0; i < snapshots_[level].size(); ++i) {
        IEvent* listener = snapshots_[level][i];
        // Checked against the live list before the call, so a listener removed earlier in this
        // delivery is not touched. One added meanwhile is missing from the copy and first hears
        // the next event.
        if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) continue;
        call(*listener);
    }
    --depth_;
}

void GameEventRelay::PlayerDeadEvent(DethType cause) {
    Deliver([&](IEvent& e) { e.PlayerDeadEvent(cause); });
}

void GameEventRelay::GetLevelEvent(int level) {
    Deliver([&](IEvent& e) { e.GetLevelEvent(level); });
}

void GameEventRelay::NpcKilledEvent(engine::Vector3 position, Faction npcFaction, HitEntity* victim,
                                    HitEntity* killer) {
    Deliver([&](IEvent& e) { e.NpcKilledEvent(position, npcFaction, victim, killer); });
}

void GameEventRelay::GetIntoVehicleEvent(DrivableVehicle* vehicle) {
    Deliver([&](IEvent& e) { e.GetIntoVehicleEvent(vehicle); });
}

void GameEventRelay::GetOutVehicleEvent(DrivableVehicle* vehicle) {
    Deliver([&](IEvent& e) { e.GetOutVehicleEvent(vehicle); });
}

void GameEventRelay::VehicleDrawingEvent(DrivableVehicle* vehicle) {
    Deliver([&](IEvent& e) { e.VehicleDrawingEvent(vehicle); });
}

void GameEventRelay::PickUpCollectionEvent(std::string_view collectionName) {
    Deliver([&](IEvent& e) { e.PickUpCollectionEvent(collectionName); });
}

void GameEventRelay::PickedQwestItemEvent(engine::Vector3 position, QwestPickupType pickupType,
                                          BaseTask* relatedTask) {
    Deliver([&](IEvent& e) { e.PickedQwestItemEvent(position, pickupType, relatedTask); });
}

}  // namespace vc
