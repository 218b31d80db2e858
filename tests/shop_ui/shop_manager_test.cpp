// The bought-items stores: their saved arrays and what a damaged save reads as, granting single and
// stackable items, ownership per currency and the buy rule.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "characters/player_info_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "framework/save/base_profile.h"
#include "shop_ui/game_item.h"
#include "shop_ui/shop_manager.h"
#include "support/headless_world.h"

namespace vc {
namespace {

// Drives ShopManager's static coins and gems stores through granting, buying, clearing and
// reloading, and checks both the loaded stores and the arrays saved in the profile. CountingItem
// counts its OnBuy calls, so a test can tell a grant that ran the hook from one that was ignored.
// The stores are static and outlive a test, so the fixture makes ShopManager forget them around
// each one, and Reload does the same in mid-test to prove that a value came from the profile.
// Damaged saves, grants and the buy rule run as tables of cases.
class CountingItem : public GameItem {
public:
    int bought = 0;
    void OnBuy() override { ++bought; }
};

class ShopStores : public HeadlessWorld {
protected:
    // The stores are forgotten once the base has set up the new data folder, so the first use in
    // the test loads from that folder and not from what an earlier test left in memory.
    void SetUp() override {
        HeadlessWorld::SetUp();
        ShopManager::ForgetLoaded();
    }
    void TearDown() override {
        ShopManager::ForgetLoaded();
        HeadlessWorld::TearDown();
    }

    // A gemPrice other than zero puts the item in the gems store; here it is only a marker, as the
    // amount charged is ShopVariables.price. A maxAmount of 0 means no limit.
    static CountingItem* MakeItem(int id, int maxAmount, int perStack, bool inGems = false) {
        auto* item = GameObject::Create("Item" + std::to_string(id))->AddComponent<CountingItem>();
        item->ID = id;
        item->ShopVariables.Name = "Item" + std::to_string(id);
        item->ShopVariables.MaxAmount = maxAmount;
        item->ShopVariables.PerStackAmount = perStack;
        item->ShopVariables.gemPrice = inGems ? 1 : 0;
        return item;
    }
    // An array that was never saved reads as an empty one, so a check for empty cannot tell the
    // two apart.
    static std::vector<int> Saved(std::string_view key) {
        return BaseProfile::ResolveArray<int>(key).value_or(std::vector<int>{});
    }
    // Forgets the stores and reads them back from the profile.
    static void Reload() {
        ShopManager::ForgetLoaded();
        ShopManager::LoadBI();
    }
};

// Item 40 is set before item 7, yet 7 is expected first: the arrays are written in key order, with
// each count at the index of its key. Nothing here asks for a save, so each change must write
// itself.
TEST_F(ShopStores, BothStoresRoundTripThroughTheirFourArrays) {
    ShopManager::SetBIValue(40, 120);
    ShopManager::SetBIValue(7, 3);
    ShopManager::Give(MakeItem(9, 1, 1, true), false);

    EXPECT_EQ(Saved(ShopManager::BoughtItemsKeys), (std::vector<int>{7, 40}));
    EXPECT_EQ(Saved(ShopManager::BoughtItemsValues), (std::vector<int>{3, 120}));
    EXPECT_EQ(Saved(ShopManager::GemsBoughtItemsKeys), (std::vector<int>{9}));
    EXPECT_EQ(Saved(ShopManager::GemsBoughtItemsValues), (std::vector<int>{1}));

    Reload();
    EXPECT_EQ(ShopManager::BoughtItemsCoins(), (ShopManager::Store{{7, 3}, {40, 120}}));
    EXPECT_EQ(ShopManager::BoughtItemsGems(), (ShopManager::Store{{9, 1}}));
    EXPECT_EQ(ShopManager::GetBIValue(9, true), 1);
    EXPECT_EQ(ShopManager::GetBIValue(9, false), 0) << "a gem item's count is not in the coins store";
    EXPECT_EQ(ShopManager::GetBIValue(41, false), 0);
}

// The arrays are written directly to the profile and LoadBI is never called, so the read itself
// has to trigger the load.
TEST_F(ShopStores, FirstUseLoadsTheSavedStores) {
    BaseProfile::StoreArray(std::vector<int>{5}, ShopManager::BoughtItemsKeys);
    BaseProfile::StoreArray(std::vector<int>{60}, ShopManager::BoughtItemsValues);
    EXPECT_EQ(ShopManager::GetBIValue(5, false), 60);
}

// Only the path changes and ForgetLoaded is not called, so the stores must notice the new folder
// by themselves. Back in the first folder the store holds {1, 5} alone: item 2 was neither carried
// over nor saved there.
TEST_F(ShopStores, AnotherDataFolderHasItsOwnStores) {
    ShopManager::SetBIValue(1, 5);
    const std::string other = dataDir + "/other";
    engine::DataFolder::SetPath(other);
    EXPECT_EQ(ShopManager::GetBIValue(1, false), 0);
    ShopManager::SetBIValue(2, 7);
    EXPECT_EQ(Saved(ShopManager::BoughtItemsKeys), (std::vector<int>{2}));

    engine::DataFolder::SetPath(dataDir);
    EXPECT_EQ(ShopManager::BoughtItemsCoins(), (ShopManager::Store{{1, 5}}));
}

// An array given as nullopt is not written at all, which differs from saving an empty one. The
// expected store is the coins store right after loading, before any change.
struct DamagedStoreCase {
    const char* name;
    std::optional<std::vector<int>> keys;
    std::optional<std::vector<int>> values;
    ShopManager::Store expected;
    // Whether loading logs a message that mentions BoughtItemsKeys. The cases expect one for keys
    // without a matching count and the reverse, and for a repeated key, but not for a negative
    // count, a key of 0, or counts with no keys saved.
    bool logged;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure in place of its raw bytes.
void PrintTo(const DamagedStoreCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedStore : public ShopStores, public ::testing::WithParamInterface<DamagedStoreCase> {};

TEST_P(DamagedStore, ReadsWhatItCanAndRewritesNothing) {
    const DamagedStoreCase& c = GetParam();
    if (c.keys) BaseProfile::StoreArray(*c.keys, ShopManager::BoughtItemsKeys);
    if (c.values) BaseProfile::StoreArray(*c.values, ShopManager::BoughtItemsValues);
    const std::vector<int> keysBefore = Saved(ShopManager::BoughtItemsKeys);
    const std::vector<int> valuesBefore = Saved(ShopManager::BoughtItemsValues);

    // The capture starts after the damaged arrays are stored, so it counts only what the load
    // logs.
    engine::LogCapture log;
    ShopManager::LoadBI();
    EXPECT_EQ(ShopManager::BoughtItemsCoins(), c.expected);
    EXPECT_EQ(log.Count("BoughtItemsKeys") > 0, c.logged);
    EXPECT_EQ(Saved(ShopManager::BoughtItemsKeys), keysBefore) << "the damaged save stays until a change";
    EXPECT_EQ(Saved(ShopManager::BoughtItemsValues), valuesBefore);

    // A change writes the store as read, with both arrays of one length again.
    ShopManager::SetBIValue(99, 1);
    // In the MoreKeysThanCounts case the store was read as two items, so adding 99 leaves three
    // keys and three counts where the save had three and two.
    EXPECT_EQ(Saved(ShopManager::BoughtItemsKeys).size(), Saved(ShopManager::BoughtItemsValues).size());
}

// Pairs are read up to the shorter array: keys 1, 2, 3 with counts 10, 20 give items 1 and 2. A
// count of -5 becomes 0 and its item stays in the store, key 0 is dropped together with its count
// of 5, and of two entries for key 1 the first wins, giving 3 and not 4.
INSTANTIATE_TEST_SUITE_P(
    ShopStores, DamagedStore,
    ::testing::Values(
        DamagedStoreCase{"MoreKeysThanCounts",
                         std::vector<int>{1, 2, 3},
                         std::vector<int>{10, 20},
                         {{1, 10}, {2, 20}},
                         true},
        DamagedStoreCase{
            "MoreCountsThanKeys", std::vector<int>{1}, std::vector<int>{10, 20}, {{1, 10}}, true},
        DamagedStoreCase{"KeysWithoutCounts", std::vector<int>{1, 2}, std::nullopt, {}, true},
        DamagedStoreCase{"CountsWithoutKeys", std::nullopt, std::vector<int>{10}, {}, false},
        DamagedStoreCase{"NothingSaved", std::nullopt, std::nullopt, {}, false},
        DamagedStoreCase{
            "NegativeCounts", std::vector<int>{1, 2}, std::vector<int>{-5, 4}, {{1, 0}, {2, 4}}, false},
        DamagedStoreCase{"NoItemKey", std::vector<int>{0, 3}, std::vector<int>{5, 6}, {{3, 6}}, false},
        DamagedStoreCase{"RepeatedKey", std::vector<int>{1, 1}, std::vector<int>{3, 4}, {{1, 3}}, true}),
    [](const ::testing::TestParamInfo<DamagedStoreCase>& info) { return std::string(info.param.name); });

// One coin item and one gem item are stored first, so the test shows that a single ClearBI call
// clears both currencies.
TEST_F(ShopStores, ClearedKeysLeaveEmptyStoresAfterAReload) {
    ShopManager::SetBIValue(3, 30);
    ShopManager::Give(MakeItem(4, 1, 1, true), false);
    ShopManager::ClearBI(false);
    Reload();
    EXPECT_TRUE(ShopManager::BoughtItemsCoins().empty());
    EXPECT_TRUE(ShopManager::BoughtItemsGems().empty());
}

// The count is in units held, not in grants, so a stack of 30 granted three times expects 90 units
// but only three hook calls.
struct GrantCase {
    const char* name;
    int maxAmount;
    int perStack;
    int grants;
    int count;
    int onBuyCalls;
};

void PrintTo(const GrantCase& c, std::ostream* os) {
    *os << c.name;
}

class Grants : public ShopStores, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(Grants, AddStacksAndRunTheBuyHook) {
    const GrantCase& c = GetParam();
    CountingItem* item = MakeItem(12, c.maxAmount, c.perStack);
    // The flag is true for the first grant and false for the later ones, and the expected count is
    // the same sum either way.
    for (int i = 0; i < c.grants; ++i) ShopManager::Give(item, i == 0);
    EXPECT_EQ(ShopManager::GetBIValue(12, false), c.count);
    EXPECT_EQ(item->bought, c.onBuyCalls);
    Reload();
    EXPECT_EQ(ShopManager::GetBIValue(12, false), c.count) << "every counted grant is saved";
}

// With MaxAmount 1, a second grant neither adds to the count nor runs the hook, so two grants give
// 1 and 1. A larger or unlimited amount adds PerStackAmount each time.
INSTANTIATE_TEST_SUITE_P(ShopStores, Grants,
                         ::testing::Values(GrantCase{"SingleItemTwice", 1, 1, 2, 1, 1},
                                           GrantCase{"SingleItemOnce", 1, 1, 1, 1, 1},
                                           // Only buying is limited: grants pass MaxAmount.
                                           GrantCase{"LimitedStackPastItsLimit", 2, 1, 3, 3, 3},
                                           GrantCase{"UnlimitedAmmunition", 0, 30, 3, 90, 3}),
                         [](const ::testing::TestParamInfo<GrantCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique within the suite.
                             return std::string(info.param.name);
                         });

// The check relies on ClearBI(true) emptying the saved arrays while item 8 still counts as owned.
// A save by the second grant would then show up as a key in the array.
TEST_F(ShopStores, SecondGrantOfASingleItemSavesNothing) {
    CountingItem* item = MakeItem(8, 1, 1);
    ShopManager::Give(item, true);
    ShopManager::ClearBI(true);
    ShopManager::Give(item, false);
    EXPECT_TRUE(Saved(ShopManager::BoughtItemsKeys).empty());
}

// Both items have ID 20 and differ only in gemPrice, so the currency alone decides which store
// answers. A null item reads as not owned.
TEST_F(ShopStores, OwnershipIsReadInTheStoreOfTheItemsCurrency) {
    CountingItem* gemItem = MakeItem(20, 1, 1, true);
    CountingItem* coinItem = MakeItem(20, 1, 1, false);
    EXPECT_FALSE(ShopManager::BoughtAlredy(gemItem));
    ShopManager::Give(gemItem, true);
    EXPECT_TRUE(ShopManager::BoughtAlredy(gemItem));
    EXPECT_FALSE(ShopManager::BoughtAlredy(coinItem)) << "the same ID bought with gems is not owned in coins";
    ShopManager::SetBIValue(20, 1);
    EXPECT_TRUE(ShopManager::BoughtAlredy(coinItem));
    EXPECT_FALSE(ShopManager::BoughtAlredy(nullptr));
}

TEST_F(ShopStores, PurchasesChargeTheirCurrencyAndGrantTheItem) {
    GameObject::Create("Info")->AddComponent<PlayerInfoManager>();
    PlayerInfoManager::SetMoney(1000);
    PlayerInfoManager::SetGems(40);
    // The total is compared with its value before the purchases. The coin purchase moves it by
    // 350, and the gem purchase must leave it alone.
    const int spentBefore = PlayerInfoManager::TotalSpentMoney();
    CountingItem* coinItem = MakeItem(50, 1, 1);
    coinItem->ShopVariables.price = 350;
    CountingItem* gemItem = MakeItem(51, 1, 1, true);
    gemItem->ShopVariables.price = 15;

    ShopManager::Buy(coinItem);
    ShopManager::Buy(gemItem);
    EXPECT_EQ(PlayerInfoManager::Money(), 650);
    EXPECT_EQ(PlayerInfoManager::Gems(), 25);
    // The lifetime spent total runs negative.
    EXPECT_EQ(PlayerInfoManager::TotalSpentMoney(), spentBefore - 350);
    EXPECT_TRUE(ShopManager::BoughtAlredy(coinItem));
    EXPECT_TRUE(ShopManager::BoughtAlredy(gemItem));
    EXPECT_EQ(coinItem->bought + gemItem->bought, 2);
}

// The playerLvl here is the level the item asks for; the player's own level is fixed at 3 in the
// test.
struct BuyRuleCase {
    const char* name;
    int maxAmount;
    int perStack;
    std::optional<int> held;  // none: not owned
    int playerLvl;
    bool buyable;
};

void PrintTo(const BuyRuleCase& c, std::ostream* os) {
    *os << c.name;
}

class BuyRule : public ShopStores, public ::testing::WithParamInterface<BuyRuleCase> {};

TEST_P(BuyRule, FollowsLimitsAndLevels) {
    const BuyRuleCase& c = GetParam();
    auto* info = GameObject::Create("Info")->AddComponent<PlayerInfoManager>();
    (void)info;
    PlayerInfoManager::SetLevel(3);
    CountingItem* item = MakeItem(30, c.maxAmount, c.perStack);
    item->ShopVariables.playerLvl = c.playerLvl;
    if (c.held) ShopManager::SetBIValue(30, *c.held);
    EXPECT_EQ(ShopManager::ItemAvailableForBuy(item), c.buyable);
}

// For an owned item the count held plus one stack must stay below MaxAmount: 8 + 1 is under 10, 9
// + 1 is not. An unowned single item can be bought although 0 + 1 reaches its limit of 1, so the
// limit counts only once something is held. The level works the other way round: level 4 stops an
// unowned item for a level 3 player, while level 9 does not stop one already owned.
INSTANTIATE_TEST_SUITE_P(ShopStores, BuyRule,
                         ::testing::Values(BuyRuleCase{"UnownedAtItsLevel", 1, 1, std::nullopt, 3, true},
                                           BuyRuleCase{"UnownedBelowItsLevel", 1, 1, std::nullopt, 4, false},
                                           BuyRuleCase{"OwnedSingleItem", 1, 1, 1, 0, false},
                                           BuyRuleCase{"OwnedBelowTheLastStack", 10, 1, 8, 0, true},
                                           // A purchase that would reach the limit exactly is refused.
                                           BuyRuleCase{"OwnedAtTheLastStack", 10, 1, 9, 0, false},
                                           BuyRuleCase{"OwnedUnlimitedAboveItsLevel", 0, 1, 500, 9, true}),
                         [](const ::testing::TestParamInfo<BuyRuleCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vc
