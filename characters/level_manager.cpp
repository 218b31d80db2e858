/*
 * Banks granted experience and raises the level once for each threshold the total reaches,
 * carrying the surplus into the next level. The stored experience is therefore progress within the
 * current level. The threshold is derived from the level, in Awake and again after each level-up,
 * so the player's level should be available before this object wakes.
 */
#include "characters/level_manager.h"

#include <string>

#include "characters/player_info_manager.h"
#include "engine/core/log.h"
#include "framework/flow/game_manager.h"
#include "framework/i_event.h"

namespace vc {

// Compounds the growth once per level: 1000 at 0.1 gives 1000, 1100 and 1210 for levels 0, 1 and
// 2. A lvl of 0 or below returns exp unchanged.
int LevelManager::CalculateExpForLvl(int lvl, int exp) const {
    float threshold = static_cast<float>(exp);
    for (int i = 0; i < lvl; ++i) {
        const float next = threshold * PercenOfExpForNextLevel + threshold;
        // Truncated after each step; saturates rather than overflowing on extreme tuning.
        threshold = next >= 2147483520.0f ? 2147483520.0f : static_cast<float>(static_cast<int>(next));
    }
    return static_cast<int>(threshold);
}

void LevelManager::Awake() {
    instance_.Keep(this);
    if (PlayerInfoManager::Instance() == nullptr)
        Log::Error("LevelManager: created before PlayerInfoManager");
    ExpForNextLevel = CalculateExpForLvl(PlayerInfoManager::Level(), ExpForFirstLevel);
}

void LevelManager::OnDestroy() {
    instance_.Forget(this);
}

void LevelManager::AddExperience(int exp, bool useVIPmult) {
    PlayerInfoManager* info = PlayerInfoManager::Instance();
    if (info == nullptr) {
        Log::Error("LevelManager: no PlayerInfoManager, experience not granted");
        return;
    }
    info->ChangeInfoValue(PlayerInfoType::Experience, exp, useVIPmult);
    while (PlayerInfoManager::Experience() >= ExpForNextLevel) {
        if (ExpForNextLevel <= 0) {
            // A zero threshold would level up forever.
            Log::Error("LevelManager: the experience needed for the next level is not above 0");
            return;
        }
        // Starting at level 0 with 2300 experience, the first pass leaves 1300 against 1100 and
        // the second leaves 200 against 1210.
        const int oldThreshold = ExpForNextLevel;
        LevelUp();
        const int surplus = PlayerInfoManager::Experience() - oldThreshold;
        ExpForNextLevel = CalculateExpForLvl(PlayerInfoManager::Level(), ExpForFirstLevel);
        info->SetInfoValue(PlayerInfoType::Experience, 0);
        // No VIP multiplier here: the grant above already had its chance at it.
        info->ChangeInfoValue(PlayerInfoType::Experience, surplus, false);
    }
}

void LevelManager::LevelUp() {
    PlayerInfoManager::SetUpgradePoints(PlayerInfoManager::UpgradePoints() + 1);
    PlayerInfoManager::SetLevel(PlayerInfoManager::Level() + 1);
    const int level = PlayerInfoManager::Level();
    // Listeners run with the new level set but the old threshold still in ExpForNextLevel.
    if (IEvent* events = IEvent::Current()) events->GetLevelEvent(level);
    OnLevelUpAction.Invoke();
    if (GameManager::ShowDebugs) Log::Info("new lvl: " + std::to_string(level));
}

}  // namespace vc
