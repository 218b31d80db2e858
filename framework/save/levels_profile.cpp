/*
 * Keeps each level's availability and stars as two separate profile values whose keys are built
 * from the level number.
 */
#include "framework/save/levels_profile.h"

#include "framework/save/base_profile.h"

namespace vc {

std::string LevelsProfile::GetLevelId(int level, std::string_view parameterName) {
    // Level 3's stars end up under "LevelInfo_3_LevelInfo.StarsCount", before BaseProfile adds its
    // prefix.
    std::string id = "LevelInfo_";
    id += std::to_string(level);
    id += '_';
    id += parameterName;
    return id;
}

LevelInfo LevelsProfile::GetLevelInfo(int level) {
    LevelInfo info;
    info.SetIsAvailable(BaseProfile::ResolveValue<bool>(GetLevelId(level, LevelInfo_isAvaiable), false));
    info.SetStarsCount(BaseProfile::ResolveValue<int>(GetLevelId(level, LevelInfo_StarsCount), 0));
    return info;
}

void LevelsProfile::SetLevelInfo(int level, const LevelInfo& info) {
    // Each store flushes separately unless the caller holds a FlushBatch.
    BaseProfile::StoreValue<bool>(info.IsAvailable(), GetLevelId(level, LevelInfo_isAvaiable));
    BaseProfile::StoreValue<int>(info.StarsCount(), GetLevelId(level, LevelInfo_StarsCount));
}

}  // namespace vc
