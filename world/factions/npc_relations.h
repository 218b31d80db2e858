#pragma once
// NpcRelations: how two factions stand to each other; the pair is unordered.
#include "world/factions/faction.h"

namespace vc {

struct NpcRelations {
    Faction FirstFaction = Faction::NoneFaction;
    Faction SecondFaction = Faction::NoneFaction;
    Relations TheirRelations = Relations::Neutral;

    bool Joins(Faction a, Faction b) const {
        return (FirstFaction == a && SecondFaction == b) || (FirstFaction == b && SecondFaction == a);
    }
};

}  // namespace vc
