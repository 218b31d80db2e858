#pragma once
// IEvent: the game-wide event sink that hands game events to quests and achievements. The default
// sink drops every event; the mission system installs the real one. The sink sits here, below every
// subsystem that reports to it: the missions' event manager connects the scene's sink when it wakes.
#include "engine/math/vector3.h"

namespace vc {

class HitEntity;
// Declared with its fixed underlying type; world/faction.h defines it.
enum class Faction : int;

class IEvent {
public:
    virtual ~IEvent() = default;
    // Hands the new player level to every unfinished achievement.
    virtual void GetLevelEvent(int /*level*/) {}
    // A kill: where, the victim's faction, the victim and its last attacker (null for none).
    virtual void NpcKilledEvent(engine::Vector3 /*position*/, Faction /*npcFaction*/, HitEntity* /*victim*/,
                                HitEntity* /*killer*/) {}

    // The sink of the scene's event manager; null without one.
    static IEvent* Current() { return lookup_ != nullptr ? lookup_() : nullptr; }
    // How Current finds the sink; the event manager sets it.
    static void SetLookup(IEvent* (*lookup)()) { lookup_ = lookup; }

private:
    static inline IEvent* (*lookup_)() = nullptr;
};

}  // namespace vc
