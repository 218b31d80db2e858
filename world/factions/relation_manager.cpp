/*
 * Holds the live relation tables, filled as copies of the default lists so that play does not
 * alter the defaults. Lookups scan the live lists and add a neutral record for whatever is
 * missing. Saving writes the player's standings as two parallel arrays, and loading lays such
 * arrays over fresh defaults, skipping entries it cannot use. The ignored factions are left out in
 * both directions.
 */
#include "world/factions/relation_manager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace vc {

namespace {

// Checks a saved number against the known members before it is cast, since a cast alone would
// accept any int.
bool IsFaction(int value) {
    for (const EnumMember<Faction>& m : kFactionMembers) {
        if (static_cast<int>(m.value) == value) return true;
    }
    return false;
}

// The live list becomes a fresh copy of the defaults (an empty list when the asset has none).
template <class List>
void ResetFromDefaults(List& live, const List& defaults) {
    // Replaces whatever the live list held, so records added by lookups vanish on a reset.
    live.m_Details.emplace();
    for (int i = 0; i < defaults.Count(); ++i) live.Add(defaults.Item(i));
}

}  // namespace

RelationManager::RelationManager() {
    Load();
}

RelationManager::RelationManager(PlayerRelationsList defaultPlayerRelations,
                                 NpcRelationsList defaultNpcRelations)
    : m_DefaultPlayerRaltions(std::move(defaultPlayerRelations)),
      m_DefaultNPCRelations(std::move(defaultNpcRelations)) {
    Load();
}

RelationManager::~RelationManager() {
    Unload();
}

void RelationManager::Load() {
    LoadDefaultPlayerRelationValues();
    LoadDefaultNPCRelationValues();
}

void RelationManager::Unload() {
    // Unloading also ends in the default state, not in empty tables.
    LoadDefaultPlayerRelationValues();
    LoadDefaultNPCRelationValues();
}

bool RelationManager::IsIgnoredToSave(Faction faction) const {
    return std::find(ignoredFactionsToSave.begin(), ignoredFactionsToSave.end(), faction) !=
           ignoredFactionsToSave.end();
}

// Returns a reference into the live list, so callers can change the standing in place. Use it at
// once: a later lookup of an unknown faction appends to the same list.
PlayerRelations& RelationManager::GetPlayerRelations(Faction faction) {
    PlayerRelationsList& live = m_PlayerRelationsListVariable;
    for (int i = 0; i < live.Count(); ++i) {
        if (live.Item(i).NpcFaction == faction) return live.Item(i);
    }
    if (!live.m_Details) live.m_Details.emplace();
    live.Add(PlayerRelations{faction, 0.0f});
    return live.Item(live.Count() - 1);
}

Relations RelationManager::GetNpcRelations(Faction firstFac, Faction secondFac) {
    NpcRelationsList& live = m_NPCRelationsListVariable;
    for (int i = 0; i < live.Count(); ++i) {
        // The first matching record wins, in either order of the two factions.
        if (live.Item(i).Joins(firstFac, secondFac)) return live.Item(i).TheirRelations;
    }
    if (!live.m_Details) live.m_Details.emplace();
    live.Add(NpcRelations{firstFac, secondFac, Relations::Neutral});
    return Relations::Neutral;
}

void RelationManager::LoadDefaultPlayerRelationValues() {
    ResetFromDefaults(m_PlayerRelationsListVariable, m_DefaultPlayerRaltions);
}

void RelationManager::LoadDefaultNPCRelationValues() {
    ResetFromDefaults(m_NPCRelationsListVariable, m_DefaultNPCRelations);
}

void RelationManager::SavePlayerRelations(std::vector<int>& factions, std::vector<float>& values) const {
    // Appends to both vectors without clearing them, so they must come in empty or equally long
    // for the indices to match.
    for (int i = 0; i < m_PlayerRelationsListVariable.Count(); ++i) {
        const PlayerRelations& r = m_PlayerRelationsListVariable.Item(i);
        if (IsIgnoredToSave(r.NpcFaction)) continue;
        factions.push_back(static_cast<int>(r.NpcFaction));
        values.push_back(r.RelationValue);
    }
}

void RelationManager::LoadPlayerRalationVariables(std::span<const int> factions,
                                                  std::span<const float> values) {
    if (factions.empty()) return;
    // Reset first, so a faction missing from the save gets its default and not the standing of the
    // running game. This also returns the ignored factions to their defaults.
    LoadDefaultPlayerRelationValues();
    for (std::size_t i = 0; i < factions.size(); ++i) {
        if (!IsFaction(factions[i])) {
            engine::Log::Error("RelationManager: saved faction " + std::to_string(factions[i]) +
                               " at index " + std::to_string(i) + " is not a faction; skipped");
            continue;
        }
        const Faction faction = static_cast<Faction>(factions[i]);
        // Checked on loading as well, so an ignored faction found in saved data does not override
        // its default.
        if (IsIgnoredToSave(faction)) continue;
        // A shorter value array leaves the rest at their defaults.
        if (i >= values.size()) continue;
        // Catches infinities as well as NaN; either would stay in the standing through every later
        // addition of a finite amount.
        if (!std::isfinite(values[i])) {
            engine::Log::Error("RelationManager: saved standing of " +
                               std::string(kFactionMembers.Name(faction)) + " at index " + std::to_string(i) +
                               " is not a number; skipped");
            continue;
        }
        // A faction saved twice ends with its last usable value: 3 and then 5 leaves 5.
        GetPlayerRelations(faction).RelationValue = values[i];
    }
}

}  // namespace vc
