#pragma once
// AdRequests: what the game flow asks of the ad wrapper: the game scene's banners, interstitials
// between screens, and the menu's rewarded offers with their payouts. The wrapper of the run
// registers itself when it wakes and leaves when it goes; without one the flow shows no ads.
#include <functional>

#include "framework/registration_point.h"

namespace vc {

class AdRequests : public RegistrationPoint<AdRequests> {
public:
    // Shows the main and the second banner.
    virtual void ShowBanner() = 0;
    // Shows an interstitial when pacing allows and one is ready.
    virtual void ShowInterstitial() = 0;
    // Whether a video of the wrapper's rewarded unit is ready to show.
    virtual bool RewardedVideoReady() const = 0;
    // Shows a rewarded video when one is ready; the callback runs once when the reward is granted.
    virtual void ShowRewardedVideo(std::function<void()> onRewarded) = 0;
    // Pays a granted reward: coins to the player's money, gems to the gems.
    virtual void PayRewardedCoins(int coins) = 0;
    virtual void PayRewardedGems(int gems) = 0;

protected:
    // Never deleted through the interface: the implementing component goes with its object.
    ~AdRequests() = default;
};

}  // namespace vc
