#pragma once
// MaxAdsManager: the ad wrapper, kept for the whole run, and the game flow's AdRequests. There is no
// ad network in this build: each request is logged with what it would show and counted, and no
// advertisement is ever ready.
#include <functional>
#include <string>

#include "engine/core/game_behaviour.h"
#include "framework/flow/ad_requests.h"
#include "framework/scene_instance.h"

namespace vc {

class MaxAdsManager : public engine::GameBehaviour, public AdRequests {
public:
    // The wrapper of the run: the first one that woke.
    static inline SceneInstance<MaxAdsManager> instance;

    std::string RewardedVideo_id = "rewarded";

    // What was asked of the wrapper, for tests and the log.
    int bannerRequests = 0;
    int interstitialRequests = 0;
    int rewardedRequests = 0;
    bool bannerVisible = false;

    void Awake() override;
    void OnDestroy() override;

    // Shows the main and the second banner.
    void ShowBanner() override;
    // Shows an interstitial when pacing allows and one is ready (never, without a network).
    void ShowInterstitial() override;
    // Shows a rewarded video when one is ready; the callback runs once when the reward is granted.
    void ShowRewardedVideo(std::function<void()> onRewarded) override;
    // Whether a rewarded video of the unit is ready to show.
    bool IsRewardedAdReady(const std::string& unitId) const;
    bool RewardedVideoReady() const override { return IsRewardedAdReady(RewardedVideo_id); }
    // Through the rewarded payout (Data_Pellorin), as the flag of the reward.
    void PayRewardedCoins(int coins) override;
    void PayRewardedGems(int gems) override;
};

}  // namespace vc
