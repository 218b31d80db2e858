#pragma once
// The stat values: StatsMas (a stat's value at each of its six levels, its current level and the
// bonus of worn items) and UpgradeList, the list asset the player's
// stats are read from. StatAttribute is one stat bonus a skin grants.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "characters/base_list_scriptable.h"
#include "framework/save/stats_list.h"

namespace vc {

struct StatsMas {
    static constexpr int LevelCount = 6;

    std::string name;
    StatsList stat = StatsList::none;
    std::array<float, LevelCount> values{};
    // The stat's level, 0 to 5.
    int SpentPoints = 0;
    float bonusvalue = 0.0f;

    // values[SpentPoints] + bonusvalue; a level outside 0..5 reads as the nearest one.
    float ActualValue() const;
};

class UpgradeList : public BaseListScriptable<StatsMas> {
public:
    // The first record of the stat; null without one.
    StatsMas* GetStatMas(StatsList typeStat);
    const StatsMas* GetStatMas(StatsList typeStat) const;
    void ResetBonusValues();

    // The player level needed to raise a stat from each level (the upgrade panel's table).
    std::vector<int> levelPerStatLevel;

    // The game's list (content/data/UpgradeList.json), read once; a file that cannot be read is
    // logged and the list stays empty (every stat reads 0).
    static UpgradeList& Shared();
    // Reads a list from its JSON text; false (with the reason in error) when it is not one.
    static bool FromJson(const std::string& text, UpgradeList& out, std::string& error);
};

struct StatAttribute {
    StatAttribute() = default;
    StatAttribute(StatsList statType, float value) : statType(statType), value(value) {}

    StatsList statType = StatsList::none;
    float value = 0.0f;

    StatsList StatType() const { return statType; }
    float GetStatValue() const { return value; }
};

}  // namespace vc
