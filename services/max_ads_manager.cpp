#include "services/max_ads_manager.h"

#include "engine/prelude.h"

namespace vc {

void MaxAdsManager::Awake() {
    instance.KeepFirst(this);
}

void MaxAdsManager::OnDestroy() {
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

}  // namespace vc
