// The rewarded payout: the first set flag pays, and only that flag is cleared.
#include <gtest/gtest.h>

#include "characters/player_info_manager.h"
#include "engine/prelude.h"
#include "engine/storage/player_prefs.h"
#include "framework/flow/menu_panel_manager.h"
#include "services/data_pellorin.h"
#include "support/headless_world.h"

namespace {

using namespace vc;

// Raises chosen flags, calls RewardedAdWatched and checks the balances, the stored keys and the
// flags left over. One call uses up one flag, so two raised flags need two calls. The flags are
// static and outlive a test's world, which is why the fixture clears them both before and after
// each test. The last test reaches the flags through the menu instead.
class DataPellorinTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        GameObject::Create("PlayerInfoManager")->AddComponent<PlayerInfoManager>();
        Step();
        ClearFlags();
    }
    void TearDown() override {
        ClearFlags();
        HeadlessWorld::TearDown();
    }
    // A flag added to Data_Pellorin and used here has to be cleared here too, or it would carry
    // over into the next test.
    static void ClearFlags() {
        Data_Pellorin::IsRewardedWatch = Data_Pellorin::IsFreeGem = Data_Pellorin::IsNetThrough = false;
        Data_Pellorin::IsBallonThrough = Data_Pellorin::IsbubbleThrough = false;
        Data_Pellorin::IsLaserThrough = Data_Pellorin::IsFlameThrough = false;
    }
};

// The two amounts differ, 100 and 7, so that paying the wrong one shows. The first call adds 100
// coins and leaves the gems alone; the second finds just the gem flag and adds 7 gems.
TEST_F(DataPellorinTest, CoinsWinOverGemsAndOnlyTheirFlagIsCleared) {
    const int money = PlayerInfoManager::Money();
    const int gems = PlayerInfoManager::Gems();
    Data_Pellorin::IsRewardedWatch = true;
    Data_Pellorin::IsFreeGem = true;
    Data_Pellorin::RewardedAdWatched(100, 7);
    EXPECT_EQ(PlayerInfoManager::Money(), money + 100);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Money", 0), money + 100);
    EXPECT_EQ(PlayerInfoManager::Gems(), gems);
    EXPECT_FALSE(Data_Pellorin::IsRewardedWatch);
    EXPECT_TRUE(Data_Pellorin::IsFreeGem);

    Data_Pellorin::RewardedAdWatched(100, 7);
    EXPECT_EQ(PlayerInfoManager::Gems(), gems + 7);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Gems", 0), gems + 7);
    EXPECT_EQ(PlayerInfoManager::Money(), money + 100);
    EXPECT_FALSE(Data_Pellorin::IsFreeGem);
}

TEST_F(DataPellorinTest, WithNoFlagNothingIsPaidAndThrowFlagsGoInOrder) {
    const int money = PlayerInfoManager::Money();
    Data_Pellorin::RewardedAdWatched(100, 100);
    EXPECT_EQ(PlayerInfoManager::Money(), money);

    // The flame flag is raised first but the net flag is the one cleared, so the order comes from
    // the function's own checks and not from which flag was set earlier.
    Data_Pellorin::IsFlameThrough = true;
    Data_Pellorin::IsNetThrough = true;
    Data_Pellorin::RewardedAdWatched(100, 100);
    EXPECT_FALSE(Data_Pellorin::IsNetThrough);
    EXPECT_TRUE(Data_Pellorin::IsFlameThrough);
    EXPECT_EQ(PlayerInfoManager::Money(), money);
}

}  // namespace

namespace {

TEST_F(DataPellorinTest, FreeCashWithoutAnAdLeavesNoFlagForTheNextReward) {
    auto* menu = vc::GameObject::Create("Menu")->AddComponent<vc::MenuPanelManager>();
    Step();
    // No ad wrapper exists in this scene. A flag left raised here would make the next reward pay
    // coins, whatever it was meant for.
    menu->FreeCashWatchVedio();
    EXPECT_FALSE(vc::Data_Pellorin::IsRewardedWatch);
}

}  // namespace
