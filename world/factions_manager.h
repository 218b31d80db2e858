#pragma once
// FactionsManager: the factions and the player's standing with them. A faction is friendly to itself
// and neutral to every other; the player's live standing with a faction can be changed for the run
// (it starts neutral everywhere), and the saved standings can be wiped.
#include <string_view>

#include "world/faction.h"

namespace vc {

class FactionsManager {
public:
    static constexpr std::string_view PlayerRelationsFactionsArrayName = "PlayerRelationsFactions";
    static constexpr std::string_view PlayerRelationsValuesArrayName = "PlayerRelationsValues";

    // Clears both saved arrays; the live relations of a running scene are not changed.
    static void ClearPlayerRelations();

    // How entityFaction stands towards targetFaction; with the Player faction on either side, the
    // player's live standing with the other one.
    static Relations GetRelations(Faction entityFaction, Faction targetFaction);
    static void ChangePlayerRelations(Faction faction, Relations newRelations);
    // The player's standing with every faction friendly to rootFaction.
    static void ChangeFriendlyFactionsRelation(Faction rootFaction, Relations newRelations);
    // Every live standing of the player back to neutral (a new game scene).
    static void ResetPlayerRelations();
};

}  // namespace vc
