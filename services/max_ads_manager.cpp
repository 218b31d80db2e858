/*
 * Answers ad requests without an ad network: each one is counted and logged, nothing is displayed
 * and no reward callback runs. The first component to wake registers with AdRequests; a later one
 * stays unregistered, and its OnDestroy changes nothing.
 */
#include "services/max_ads_manager.h"

#include "engine/core/log.h"
#include "engine/prelude.h"
#include "services/data_pellorin.h"

namespace vc {

void MaxAdsManager::Awake() {
    if (instance != nullptr) return;
    instance.Keep(this);
    AdRequests::Register(this);
}

void MaxAdsManager::OnDestroy() {
    if (instance != this) return;
    // Undoes Awake in reverse, leaving AdRequests while this is still the instance.
    AdRequests::Leave(this);
    instance.Forget(this);
}

void MaxAdsManager::ShowBanner() {
    ++bannerRequests;
    bannerVisible = true;
    Log::Info("ads: would show the main and the second banner");
}

void MaxAdsManager::ShowInterstitial() {
    ++interstitialRequests;
    Log::Info("ads: would show an interstitial; none is ready offline");
}

void MaxAdsManager::ShowRewardedVideo(std::function<void()> onRewarded) {
    ++rewardedRequests;
    // Nothing is ready, so the callback is dropped and no reward is granted.
    (void)onRewarded;
    Log::Info("ads: would show a rewarded video; none is ready offline");
}

bool MaxAdsManager::IsRewardedAdReady(const std::string& unitId) const {
    (void)unitId;
    return false;
}

void MaxAdsManager::PayRewardedCoins(int coins) {
    // The flag is raised first, so it is already set while RewardedAdWatched runs.
    Data_Pellorin::IsRewardedWatch = true;
    Data_Pellorin::RewardedAdWatched(coins, 0);
}

void MaxAdsManager::PayRewardedGems(int gems) {
    Data_Pellorin::IsFreeGem = true;
    Data_Pellorin::RewardedAdWatched(0, gems);
}

}  // namespace vc
