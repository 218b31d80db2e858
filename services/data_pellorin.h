#pragma once
// Data_Pellorin: the rewarded-ad payout. Whoever offers a rewarded ad sets the flag of what it pays
// for; when the reward is granted, RewardedAdWatched pays the first set flag and clears it.
namespace vc {

class Data_Pellorin {
public:
    static inline bool IsRewardedWatch = false;
    static inline bool IsFreeGem = false;
    static inline bool IsNetThrough = false;
    static inline bool IsBallonThrough = false;
    static inline bool IsbubbleThrough = false;
    static inline bool IsLaserThrough = false;
    static inline bool IsFlameThrough = false;

    // Coins go to the player's money (and the raw "Money"), gems to the gems (and the raw "Gems");
    // a throw flag refills that special throw. With no flag set nothing happens.
    static void RewardedAdWatched(int coins, int gems);
};

}  // namespace vc
