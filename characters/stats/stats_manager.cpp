/*
 * Joins the saved levels with the upgrade list's values to give the player's stats. Init copies
 * the saved level of each listed stat into the list's records and then works out stamina; the
 * order matters, since ActualValue reads the level just copied. The levels sit in the list's
 * records, so managers using the same list share them.
 */
#include "characters/stats/stats_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "framework/save/base_profile.h"

namespace vc {

StatsManager::StatsManager() = default;

// Leaves instance_ alone: a copy reads the same list but does not become Instance.
StatsManager::StatsManager(const StatsManager& other)
    : TimeForFullStaminaRegeneration(other.TimeForFullStaminaRegeneration),
      stamina(other.stamina),
      upgradeValues(other.upgradeValues) {}

StatsManager& StatsManager::operator=(const StatsManager& other) {
    TimeForFullStaminaRegeneration = other.TimeForFullStaminaRegeneration;
    stamina = other.stamina;
    upgradeValues = other.upgradeValues;
    return *this;
}

StatsManager::~StatsManager() {
    // Only the current Instance clears the pointer; the next manager to run Init then takes its
    // place.
    if (instance_ == this) instance_ = nullptr;
}

int StatsManager::GetStat(StatsList name) {
    const std::string_view key = kStatsListMembers.Name(name);
    if (key.empty() || !BaseProfile::HasKey(key)) return 0;
    const int stored = BaseProfile::ResolveValueWitoutDefault<int>(key);
    const int level = std::clamp(stored, 0, MaxStatLevel);
    if (level != stored)
        Log::Error("StatsManager: the saved level " + std::to_string(stored) + " of \"" + std::string(key) +
                   "\" is outside 0.." + std::to_string(MaxStatLevel) + "; read as " + std::to_string(level));
    return level;
}

void StatsManager::SaveStat(StatsList name, int value) {
    const std::string_view key = kStatsListMembers.Name(name);
    if (key.empty()) return;
    // Stored as given; the clamp to the level range happens on reading, in GetStat.
    BaseProfile::StoreValue(value, key);
    // Besides reloading the levels, this sets stamina back to its maximum.
    if (instance_ != nullptr) instance_->Init();
}

void StatsManager::Init() {
    if (instance_ == nullptr) instance_ = this;
    UpdateSpentPoints();
    UpdateStats(true);
}

void StatsManager::UpdateSpentPoints() {
    UpgradeList& list = List();
    if (!list.m_Details) return;
    for (StatsMas& record : *list.m_Details) record.SpentPoints = GetStat(record.stat);
}

void StatsManager::UpdateStats(bool resetCurrent) {
    const float max = GetPlayerStat(StatsList::Stamina);
    stamina.Setup(resetCurrent ? max : stamina.Current, max);
    // A maximum of 120 over 60 s gives 2 per second; a time of 0 means no regeneration rather than
    // a division by zero.
    stamina.RegenPerSecond = TimeForFullStaminaRegeneration != 0
                                 ? stamina.Max / static_cast<float>(TimeForFullStaminaRegeneration)
                                 : 0.0f;
}

float StatsManager::GetPlayerStat(StatsList stat) const {
    const StatsMas* record = List().GetStatMas(stat);
    return record != nullptr ? record->ActualValue() : 0.0f;
}

UpgradeList& StatsManager::List() const {
    return upgradeValues != nullptr ? *upgradeValues : UpgradeList::Shared();
}

}  // namespace vc
