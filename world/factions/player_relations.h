#pragma once
// PlayerRelations: the player's standing with one faction. 0 is neutral, negative is bad; -10 or lower
// is Hostile and 10 or higher Friendly.
#include "world/factions/faction.h"

namespace vc {

struct PlayerRelations {
    static constexpr float HostileRelationsTreshold = -10.0f;
    static constexpr float FriendlyRelationsTreshold = 10.0f;
    // Police standing points per wanted star.
    static constexpr float OneStarWeight = 2.0f;

    Faction NpcFaction = Faction::NoneFaction;
    float RelationValue = 0.0f;

    Relations CurrentRelations() const;
    // Friendly, Neutral and Hostile set the value to 10, 0 and -10; anything else leaves it.
    void SetCurrentRelations(Relations relations);
    void ChangeRelationValue(float value) { RelationValue += value; }
};

}  // namespace vc
