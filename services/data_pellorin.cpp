#include "services/data_pellorin.h"

#include "characters/player_info_manager.h"
#include "engine/core/log.h"
#include "engine/prelude.h"
#include "engine/storage/player_prefs.h"

namespace vc {

namespace {

// The special throws' refills belong to the player's animation controller, which the characters
// work brings; until then a throw reward is logged and its flag cleared.
void RefillThrow(bool& flag, const char* name) {
    flag = false;
    Log::Warning(std::string("Data_Pellorin: no animation controller to refill the ") + name + " throw");
}

}  // namespace

void Data_Pellorin::RewardedAdWatched(int coins, int gems) {
    if (IsRewardedWatch) {
        IsRewardedWatch = false;
        PlayerInfoManager::SetMoney(PlayerInfoManager::Money() + coins);
        engine::PlayerPrefs::SetInt("Money", PlayerInfoManager::Money());
    } else if (IsFreeGem) {
        IsFreeGem = false;
        PlayerInfoManager::SetGems(PlayerInfoManager::Gems() + gems);
        engine::PlayerPrefs::SetInt("Gems", PlayerInfoManager::Gems());
    } else if (IsNetThrough) {
        RefillThrow(IsNetThrough, "net");
    } else if (IsBallonThrough) {
        RefillThrow(IsBallonThrough, "balloon");
    } else if (IsbubbleThrough) {
        RefillThrow(IsbubbleThrough, "bubble");
    } else if (IsLaserThrough) {
        RefillThrow(IsLaserThrough, "laser");
    } else if (IsFlameThrough) {
        RefillThrow(IsFlameThrough, "flame");
    }
}

}  // namespace vc
