#pragma once
// StatsManager: the player's upgradable stats. The level of each stat lives in the save profile (an
// int under the stat's member name, missing = 0); the value at that level comes from the UpgradeList.
// One per player character; the first one initialised is Instance.
#include "characters/damage/character_stat.h"
#include "characters/stats/upgrade_list.h"
#include "framework/save/stats_list.h"

namespace vc {

class StatsManager {
public:
    static constexpr int MaxStatLevel = StatsMas::LevelCount - 1;

    StatsManager();
    StatsManager(const StatsManager& other);
    StatsManager& operator=(const StatsManager& other);
    ~StatsManager();

    int TimeForFullStaminaRegeneration = 60;
    CharacterStat stamina{"Stamina", 100.0f, 0.0f};
    // The list the values are read from; the game's shared list unless set.
    UpgradeList* upgradeValues = nullptr;

    static StatsManager* Instance() { return instance_; }

    // The saved level of the stat, 0 to 5: a stored level outside that range is clamped (logged).
    static int GetStat(StatsList name);
    // Stores the level, then initialises Instance again.
    static void SaveStat(StatsList name, int value);

    // Becomes Instance when none is set, reloads every level, then UpdateStats(true).
    void Init();
    void UpdateSpentPoints();
    // Stamina maximum from the Stamina stat, regeneration maximum / TimeForFullStaminaRegeneration.
    void UpdateStats(bool resetCurrent);
    // The stat's current value; 0 when the list has no record of it.
    float GetPlayerStat(StatsList stat) const;

private:
    UpgradeList& List() const;

    static inline StatsManager* instance_ = nullptr;
};

}  // namespace vc
