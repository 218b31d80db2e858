/*
 * Holds how factions stand towards the player and towards each other. Two default lists are copied
 * into live lists, which lookups read and extend. Saving writes the player's live standings as two
 * parallel arrays, and loading resets them to the defaults before laying the saved values on top.
 * Relations between NPC factions are not part of that save.
 */
#include "world/relation_manager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace vc {

namespace {

// Tests the raw number against the enum table, so a saved integer is cast to Faction only when it
// matches a member.
bool IsFaction(int value) {
    for (const EnumMember<Faction>& m : kFactionMembers) {
        if (static_cast<int>(m.value) == value) return true;
    }
    return false;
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

// Puts both live lists back to their defaults, just as Load does; the lists are not left empty.
void RelationManager::Unload() {
    LoadDefaultPlayerRelationValues();
    LoadDefaultNPCRelationValues();
}

bool RelationManager::IsIgnoredToSave(Faction faction) const {
    return std::find(ignoredFactionsToSave.begin(), ignoredFactionsToSave.end(), faction) !=
           ignoredFactionsToSave.end();
}

// A faction without an entry gets one at 0. The reference points into the live list, so do not
// hold it across a call that adds or reloads entries.
PlayerRelations& RelationManager::GetPlayerRelations(Faction faction) {
    for (PlayerRelations& r : m_PlayerRelationsListVariable.m_Details) {
        if (r.NpcFaction == faction) return r;
    }
    m_PlayerRelationsListVariable.Add(PlayerRelations{faction, 0.0f});
    return m_PlayerRelationsListVariable.m_Details.back();
}

Relations RelationManager::GetNpcRelations(Faction firstFac, Faction secondFac) {
    for (const NpcRelations& r : m_NPCRelationsListVariable.m_Details) {
        if (r.Joins(firstFac, secondFac)) return r.TheirRelations;
    }
    // An unknown pair is recorded as Neutral, so even a query can grow the list.
    m_NPCRelationsListVariable.Add(NpcRelations{firstFac, secondFac, Relations::Neutral});
    return Relations::Neutral;
}

void RelationManager::LoadDefaultPlayerRelationValues() {
    m_PlayerRelationsListVariable.Clear();
    for (const PlayerRelations& r : m_DefaultPlayerRaltions.m_Details) m_PlayerRelationsListVariable.Add(r);
}

void RelationManager::LoadDefaultNPCRelationValues() {
    m_NPCRelationsListVariable.Clear();
    for (const NpcRelations& r : m_DefaultNPCRelations.m_Details) m_NPCRelationsListVariable.Add(r);
}

// Appends to both arrays without clearing them; callers pass empty ones to keep index i the same
// faction in both.
void RelationManager::SavePlayerRelations(std::vector<int>& factions, std::vector<float>& values) const {
    for (const PlayerRelations& r : m_PlayerRelationsListVariable.m_Details) {
        if (IsIgnoredToSave(r.NpcFaction)) continue;
        factions.push_back(static_cast<int>(r.NpcFaction));
        values.push_back(r.RelationValue);
    }
}

void RelationManager::LoadPlayerRalationVariables(std::span<const int> factions,
                                                  std::span<const float> values) {
    // An empty save leaves the current standings untouched instead of resetting them.
    if (factions.empty()) return;
    LoadDefaultPlayerRelationValues();
    for (std::size_t i = 0; i < factions.size(); ++i) {
        if (!IsFaction(factions[i])) {
            engine::Log::Error("RelationManager: saved faction " + std::to_string(factions[i]) +
                               " at index " + std::to_string(i) + " is not a faction; skipped");
            continue;
        }
        // With three factions and two values, the third faction keeps its default. If a faction
        // appears twice, the later finite value wins.
        const Faction faction = static_cast<Faction>(factions[i]);
        if (IsIgnoredToSave(faction)) continue;
        // A shorter value array leaves the rest at their defaults.
        if (i >= values.size()) continue;
        if (!std::isfinite(values[i])) {
            engine::Log::Error("RelationManager: saved standing of " +
                               std::string(kFactionMembers.Name(faction)) + " at index " + std::to_string(i) +
                               " is not a number; skipped");
            continue;
        }
        GetPlayerRelations(faction).RelationValue = values[i];
    }
}

}  // namespace vc
