#pragma once
// FactionsManager: the factions and the player's standing with them; here only the wipe of the saved
// standings.
#include <string_view>

namespace vc {

class FactionsManager {
public:
    static constexpr std::string_view PlayerRelationsFactionsArrayName = "PlayerRelationsFactions";
    static constexpr std::string_view PlayerRelationsValuesArrayName = "PlayerRelationsValues";

    // Clears both saved arrays; the live relations of a running scene are not changed.
    static void ClearPlayerRelations();
};

}  // namespace vc
