#pragma once
// IEvent: the game-wide event sink that hands game events to quests and achievements. This base drops
// every event; the missions' event manager relays them to its listeners. The sink sits here, below every
// subsystem that reports to it: the missions' event manager connects the scene's sink when it wakes.
#include <string_view>

#include "engine/math/vector3.h"

namespace vc {

class BaseTask;
class DrivableVehicle;
class HitEntity;
// Declared with their fixed underlying types; world/faction.h, the quest pickups and
// framework/deth_type.h define them.
enum class Faction : int;
enum class QwestPickupType : int;
enum class DethType : int;

class IEvent {
public:
    virtual ~IEvent() = default;
    // The player's death handling is over; the cause of the death.
    virtual void PlayerDeadEvent(DethType /*cause*/) {}
    // Hands the new player level to every unfinished achievement.
    virtual void GetLevelEvent(int /*level*/) {}
    // A kill: where, the victim's faction, the victim and its last attacker (null for none).
    virtual void NpcKilledEvent(engine::Vector3 /*position*/, Faction /*npcFaction*/, HitEntity* /*victim*/,
                                HitEntity* /*killer*/) {}
    // The player got into or out of a drivable vehicle.
    virtual void GetIntoVehicleEvent(DrivableVehicle* /*vehicle*/) {}
    virtual void GetOutVehicleEvent(DrivableVehicle* /*vehicle*/) {}
    // Achievements only: each physics step while the driver of a vehicle deep in water drowns.
    virtual void VehicleDrawingEvent(DrivableVehicle* /*vehicle*/) {}
    // Achievements only: a collectible set was completed.
    virtual void PickUpCollectionEvent(std::string_view /*collectionName*/) {}
    // A quest item of the kind was picked up for the quest task.
    virtual void PickedQwestItemEvent(engine::Vector3 /*position*/, QwestPickupType /*pickupType*/,
                                      BaseTask* /*relatedTask*/) {}

    // The sink of the scene's event manager; null without one.
    static IEvent* Current() { return lookup_ != nullptr ? lookup_() : nullptr; }
    // How Current finds the sink; the event manager sets it.
    static void SetLookup(IEvent* (*lookup)()) { lookup_ = lookup; }

private:
    static inline IEvent* (*lookup_)() = nullptr;
};

}  // namespace vc
