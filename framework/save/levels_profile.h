#pragma once
// LevelsProfile and LevelInfo: per level of the level mode, whether it may be played and how many
// stars the player earned in it, kept in the save profile.
#include <string>
#include <string_view>

namespace vc {

class LevelInfo {
public:
    int StarsCount() const { return _starsCount; }
    void SetStarsCount(int value) { _starsCount = value; }
    bool IsAvailable() const { return _isAvailable; }
    void SetIsAvailable(bool value) { _isAvailable = value; }

private:
    int _starsCount = 0;
    bool _isAvailable = false;
};

class LevelsProfile {
public:
    static constexpr std::string_view LevelInfo_isAvaiable = "LevelInfo.isAvaiable";
    static constexpr std::string_view LevelInfo_StarsCount = "LevelInfo.StarsCount";

    // "LevelInfo_" + level + "_" + parameter name. Levels are numbered from 1.
    static std::string GetLevelId(int level, std::string_view parameterName);
    // The stored record; a level never read before is stored as not available with 0 stars.
    static LevelInfo GetLevelInfo(int level);
    // Stores availability, then stars.
    static void SetLevelInfo(int level, const LevelInfo& info);
};

}  // namespace vc
