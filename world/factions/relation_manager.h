#pragma once
// RelationManager: the relation tables, a data asset shared by the factions manager and the HUD. It
// holds the default and the live player standings and faction pairs; the live lists are reset from
// the defaults when the asset is loaded and when it is unloaded. Lookups of a missing faction or pair
// never fail: the record is appended (standing 0, Neutral) and kept.
#include <span>
#include <vector>

#include "world/factions/faction.h"
#include "world/factions/npc_relations_list.h"
#include "world/factions/player_relations_list.h"

namespace vc {

class RelationManager {
public:
    PlayerRelationsList m_DefaultPlayerRaltions;
    PlayerRelationsList m_PlayerRelationsListVariable;
    NpcRelationsList m_DefaultNPCRelations;
    NpcRelationsList m_NPCRelationsListVariable;

    RelationManager();
    // The asset with its defaults, loaded.
    RelationManager(PlayerRelationsList defaultPlayerRelations, NpcRelationsList defaultNpcRelations);
    ~RelationManager();
    RelationManager(const RelationManager&) = delete;
    RelationManager& operator=(const RelationManager&) = delete;

    // Both resets; the asset's load and unload steps.
    void Load();
    void Unload();

    // Never saved or loaded: [Police, Civilian].
    const std::vector<Faction>& IgnoredFactionToSave() const { return ignoredFactionsToSave; }
    bool IsIgnoredToSave(Faction faction) const;

    // The live record, appended with 0 when missing. Valid until the next record is appended.
    PlayerRelations& GetPlayerRelations(Faction faction);
    // The first live pair joining the two, in either order; a missing pair is appended as Neutral.
    // No shortcut for NoneFaction or a faction with itself.
    Relations GetNpcRelations(Faction firstFac, Faction secondFac);

    int CountNPCRelations() const { return m_NPCRelationsListVariable.Count(); }
    const NpcRelations& GetNPCRelation(int index) const { return m_NPCRelationsListVariable.Item(index); }
    int CountPlayerRelations() const { return m_PlayerRelationsListVariable.Count(); }
    PlayerRelations& GetPlayerRelation(int index) { return m_PlayerRelationsListVariable.Item(index); }

    void LoadDefaultPlayerRelationValues();
    void LoadDefaultNPCRelationValues();

    // Appends the live standings to save, in list order, the ignored factions left out.
    void SavePlayerRelations(std::vector<int>& factions, std::vector<float>& values) const;
    // Applies saved standings over the defaults. Empty factions change nothing. A faction outside the
    // enumeration or a value that is not finite is logged and skipped; a faction without a value keeps
    // its default.
    void LoadPlayerRalationVariables(std::span<const int> factions, std::span<const float> values);

private:
    std::vector<Faction> ignoredFactionsToSave{Faction::Police, Faction::Civilian};
};

}  // namespace vc
