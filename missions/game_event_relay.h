#pragma once
// GameEventRelay: the event sink that hands each event at once to every registered listener (the
// quests' tasks and the achievements), in the order they registered. A listener may register or leave
// while an event is delivered: the delivery works on a copy of the list, and one that left before its
// turn is skipped.
#include <vector>

#include "framework/i_event.h"

namespace vc {

class GameEventRelay : public IEvent {
public:
    // Null or already registered: nothing.
    void AddListener(IEvent* listener);
    void RemoveListener(IEvent* listener);
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

    void PlayerDeadEvent(DethType cause) override;
    void GetLevelEvent(int level) override;
    void NpcKilledEvent(engine::Vector3 position, Faction npcFaction, HitEntity* victim,
                        HitEntity* killer) override;
    void GetIntoVehicleEvent(DrivableVehicle* vehicle) override;
    void GetOutVehicleEvent(DrivableVehicle* vehicle) override;
    void VehicleDrawingEvent(DrivableVehicle* vehicle) override;
    void PickUpCollectionEvent(std::string_view collectionName) override;
    void PickedQwestItemEvent(engine::Vector3 position, QwestPickupType pickupType,
                              BaseTask* relatedTask) override;

private:
    template <class Call>
    void Deliver(Call&& call);

    std::vector<IEvent*> listeners_;
    // Reused delivery copies, one per nesting depth, so a delivery allocates only the first time.
    std::vector<std::vector<IEvent*>> snapshots_;
    int depth_ = 0;
};

}  // namespace vc
