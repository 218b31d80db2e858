// The ad wrapper as the game flow reaches it: the wrapper of the run serves the flow's requests until
// it goes, and the menu's rewarded offers pay through it.
#include <gtest/gtest.h>

#include "characters/player_info_manager.h"
#include "engine/prelude.h"
#include "engine/storage/player_prefs.h"
#include "framework/flow/ad_requests.h"
#include "framework/flow/menu_panel_manager.h"
#include "services/data_pellorin.h"
#include "services/max_ads_manager.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Checks which ad wrapper answers the game flow and that the menu's reward handlers pay through
// it. The first wrapper created takes the AdRequests place, and a later one neither replaces it
// nor frees the place when destroyed. A reward goes from the menu handler through the wrapper to
// the player's balance and the stored key, with a Data_Pellorin flag choosing the currency.
class AdWrapper : public HeadlessWorld {};

TEST_F(AdWrapper, TheFirstWrapperServesTheFlowUntilItGoes) {
    EXPECT_EQ(AdRequests::Current(), nullptr);
    auto* first = GameObject::Create("Ads")->AddComponent<MaxAdsManager>();
    auto* duplicate = GameObject::Create("More ads")->AddComponent<MaxAdsManager>();
    ASSERT_EQ(AdRequests::Current(), first);
    // Each wrapper counts its own requests, so 1 and 0 show that the call reached the first one
    // alone.
    AdRequests::Current()->ShowInterstitial();
    EXPECT_EQ(first->interstitialRequests, 1);
    EXPECT_EQ(duplicate->interstitialRequests, 0);
    Object::DestroyImmediate(duplicate->gameObject());
    EXPECT_EQ(AdRequests::Current(), first) << "a duplicate going away leaves the wrapper in place";
    Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(AdRequests::Current(), nullptr);
}

TEST_F(AdWrapper, TheMenusRewardsArePaidThroughTheWrapper) {
    GameObject::Create("PlayerInfoManager")->AddComponent<PlayerInfoManager>();
    GameObject::Create("Ads")->AddComponent<MaxAdsManager>();
    auto* menu = GameObject::Create("Menu")->AddComponent<MenuPanelManager>();
    Step();
    const int money = PlayerInfoManager::Money();
    const int gems = PlayerInfoManager::Gems();
    menu->OnCoinsRewardSuccess();
    EXPECT_EQ(PlayerInfoManager::Money(), money + 100);
    EXPECT_EQ(PlayerPrefs::GetInt("Money", 0), money + 100);
    menu->OnDiamondsRewardSuccess();
    EXPECT_EQ(PlayerInfoManager::Gems(), gems + 100);
    EXPECT_EQ(PlayerPrefs::GetInt("Gems", 0), gems + 100);
    // The money is checked again after the gem reward: a coin flag still raised from the first
    // press would have paid another 100 coins instead of gems.
    EXPECT_EQ(PlayerInfoManager::Money(), money + 100);
    EXPECT_FALSE(Data_Pellorin::IsRewardedWatch);
    EXPECT_FALSE(Data_Pellorin::IsFreeGem);
}

}  // namespace
}  // namespace vc
