#pragma once
// IEvent: the game-wide event sink that hands game events to quests and achievements. This base drops
// every event; the missions' event manager hands them on to the running quests' tasks and the
// unfinished achievements. The sink sits here, below every subsystem that reports to it: the event
// manager connects the scene's sink when it wakes. The twelve events keep this order everywhere (the
// sink, the task and achievement handlers).
#include <string_view>

#include "engine/math/vector3.h"

namespace vc {

class BaseTask;
class DrivableVehicle;
class HitEntity;
class GameItem;
// Declared with their fixed underlying types; world/faction.h, framework/qwest_pickup_type.h and
// framework/deth_type.h define them.
enum class Faction : int;
enum class QwestPickupType : int;
enum class DethType : int;

class IEvent {
public:
    virtual ~IEvent() = default;
    // 1. The player's death handling is over; the cause of the death.
    virtual void PlayerDeadEvent(DethType /*cause*/) {}
    // 2. A kill: where, the victim's faction, the victim and its last attacker (null for none).
    virtual void NpcKilledEvent(engine::Vector3 /*position*/, Faction /*npcFaction*/, HitEntity* /*victim*/,
                                HitEntity* /*killer*/) {}
    // 3. A quest item of the kind was picked up for the quest task.
    virtual void PickedQwestItemEvent(engine::Vector3 /*position*/, QwestPickupType /*pickupType*/,
                                      BaseTask* /*relatedTask*/) {}
    // 4. The player walked into a quest point placed for the task.
    virtual void PointReachedEvent(engine::Vector3 /*position*/, BaseTask* /*task*/) {}
    // 5. The player drove the vehicle into a quest vehicle point placed for the task.
    virtual void PointReachedByVehicleEvent(engine::Vector3 /*position*/, BaseTask* /*task*/,
                                            DrivableVehicle* /*vehicle*/) {}
    // 6, 7. The player got into or out of a drivable vehicle.
    virtual void GetIntoVehicleEvent(DrivableVehicle* /*vehicle*/) {}
    virtual void GetOutVehicleEvent(DrivableVehicle* /*vehicle*/) {}
    // 8. Achievements only: a collectible set was completed.
    virtual void PickUpCollectionEvent(std::string_view /*collectionName*/) {}
    // 9. Achievements only: the new player level.
    virtual void GetLevelEvent(int /*level*/) {}
    // 10. Achievements only: a shop purchase, paid and not yet granted.
    virtual void GetShopEvent() {}
    // 11. Achievements only: each physics step while the driver of a vehicle deep in water drowns.
    virtual void VehicleDrawingEvent(DrivableVehicle* /*vehicle*/) {}
    // 12. Quests only: the item just bought, right after GetShopEvent.
    virtual void BuyItemEvent(GameItem* /*item*/) {}

    // The sink of the scene's event manager; null without one.
    static IEvent* Current() { return lookup_ != nullptr ? lookup_() : nullptr; }
    // How Current finds the sink; the event manager sets it.
    static void SetLookup(IEvent* (*lookup)()) { lookup_ = lookup; }

private:
    static inline IEvent* (*lookup_)() = nullptr;
};

}  // namespace vc
