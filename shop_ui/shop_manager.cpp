/*
 * Keeps what the player owns in two stores of item ID to count, one for coin items and one for gem
 * items, each saved as two parallel arrays. The stores are loaded on first use and again when the
 * data folder changes. A purchase runs from Buy, which takes the price, to Give, which raises the
 * count, calls the item's hook and saves. Buy checks neither the limits nor the balance, so
 * ItemAvailableForBuy and EnoughMoneyToBuyItem have to be asked first.
 */
#include "shop_ui/shop_manager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "characters/player_info_manager.h"
#include "engine/core/log.h"
#include "engine/storage/data_folder.h"
#include "framework/save/base_profile.h"
#include "shop_ui/game_item.h"

namespace vc {

namespace {

ShopManager::Store ReadStore(std::string_view keysKey, std::string_view valuesKey) {
    ShopManager::Store store;
    const std::optional<std::vector<int>> keys = BaseProfile::ResolveArray<int>(keysKey);
    // No keys (a first start, or cleared): an empty store, whatever counts are left.
    if (!keys.has_value()) return store;
    // Missing counts become an empty list, which leaves no pairs to read.
    const std::vector<int> values = BaseProfile::ResolveArray<int>(valuesKey).value_or(std::vector<int>{});
    if (keys->size() != values.size())
        engine::Log::Error(std::string(keysKey) + " holds " + std::to_string(keys->size()) + " items but " +
                           std::string(valuesKey) + " " + std::to_string(values.size()) +
                           " counts; reading the pairs both hold");
    const size_t pairs = std::min(keys->size(), values.size());
    // Keys [5, 0, 8, 6] with counts [2, 1, -3] give item 5 with 2 and item 8 with 0: the 0 key is
    // skipped, the negative count is raised to 0 and item 6 has no count.
    for (size_t i = 0; i < pairs; ++i) {
        // 0 is no item: what a damaged key element reads as.
        if ((*keys)[i] == 0) continue;
        const int count = values[i] < 0 ? 0 : values[i];
        if (!store.try_emplace((*keys)[i], count).second)
            engine::Log::Error(std::string(keysKey) + " holds item " + std::to_string((*keys)[i]) +
                               " twice; the first count is kept");
    }
    return store;
}

void WriteStore(const ShopManager::Store& store, std::string_view keysKey, std::string_view valuesKey) {
    std::vector<int> keys;
    std::vector<int> values;
    keys.reserve(store.size());
    values.reserve(store.size());
    // One pass fills both lists, so the same index names the same item in each; ReadStore depends
    // on that.
    for (const auto& [id, count] : store) {
        keys.push_back(id);
        values.push_back(count);
    }
    BaseProfile::StoreArray(keys, keysKey);
    BaseProfile::StoreArray(values, valuesKey);
}

bool InGems(const GameItem* item) {
    return item->ShopVariables.gemPrice > 0;
}

}  // namespace

void ShopManager::LoadBI() {
    coins_ = ReadStore(BoughtItemsKeys, BoughtItemsValues);
    gems_ = ReadStore(GemsBoughtItemsKeys, GemsBoughtItemsValues);
    loaded_ = true;
    loadedFolder_ = engine::DataFolder::Generation();
}

void ShopManager::SaveBI() {
    // Loading first keeps a save made before any read from replacing the saved stores with empty
    // ones.
    EnsureLoaded();
    // One commit for the four arrays: they are read as pairs, so they land together.
    BaseProfile::FlushBatch batch;
    WriteStore(coins_, BoughtItemsKeys, BoughtItemsValues);
    WriteStore(gems_, GemsBoughtItemsKeys, GemsBoughtItemsValues);
}

void ShopManager::EnsureLoaded() {
    // A moved data folder is another profile: its stores are its own.
    if (!loaded_ || loadedFolder_ != engine::DataFolder::Generation()) LoadBI();
}

void ShopManager::ForgetLoaded() {
    coins_.clear();
    gems_.clear();
    // Makes the next access read the profile again.
    loaded_ = false;
}

const ShopManager::Store& ShopManager::BoughtItemsCoins() {
    EnsureLoaded();
    return coins_;
}

const ShopManager::Store& ShopManager::BoughtItemsGems() {
    EnsureLoaded();
    return gems_;
}

ShopManager::Store& ShopManager::StoreOf(const GameItem* item) {
    // The item must not be null here; BoughtAlredy and Give test it before they call.
    EnsureLoaded();
    return InGems(item) ? gems_ : coins_;
}

int ShopManager::GetBIValue(int id, bool inGems) {
    const Store& store = inGems ? BoughtItemsGems() : BoughtItemsCoins();
    auto it = store.find(id);
    return it == store.end() ? 0 : it->second;
}

void ShopManager::SetBIValue(int id, int value) {
    EnsureLoaded();
    // Creates the entry when there is none, so even a value of 0 makes the item count as bought.
    // DeleteFromBI is what ends ownership.
    coins_[id] = value;
    SaveBI();
}

void ShopManager::DeleteFromBI(int id, bool fromGems) {
    EnsureLoaded();
    (fromGems ? gems_ : coins_).erase(id);
    SaveBI();
}

bool ShopManager::BoughtAlredy(const GameItem* item) {
    // The entry itself is the proof of ownership; its count is not looked at.
    return item != nullptr && StoreOf(item).contains(item->ID);
}

void ShopManager::Give(GameItem* item, bool onBuy) {
    (void)onBuy;  // equipping at once waits for the equipment manager
    if (item == nullptr) return;
    Store& store = StoreOf(item);
    const vc::ShopVariables& shop = item->ShopVariables;
    // A first grant creates the entry with one stack and a repeat adds another: with a
    // PerStackAmount of 30, two grants leave 60.
    auto [it, added] = store.try_emplace(item->ID, shop.PerStackAmount);
    if (!added) {
        // A second grant of a single item changes nothing, not even the save.
        if (shop.MaxAmount == 1) return;
        it->second += shop.PerStackAmount;
    }
    // Runs between the count change and the save, so the hook finds the new count in the store.
    item->OnBuy();
    SaveBI();
}

bool ShopManager::ItemAvailableForBuy(const GameItem* item) {
    if (item == nullptr) return false;
    const vc::ShopVariables& shop = item->ShopVariables;
    // The player and VIP levels matter only for a first purchase. For an owned item the limit
    // decides: a MaxAmount of 0 means no limit and 1 means it cannot be bought again.
    if (BoughtAlredy(item)) {
        if (shop.MaxAmount != 0) {
            if (shop.MaxAmount < 2) return false;
            // The coins store is the one the ammunition stores keep current, gem-priced items too.
            const int held = GetBIValue(item->ID, false);
            // A stack that would just reach the limit is refused too: with a limit of 100 and
            // stacks of 20, 79 held passes and 80 does not.
            if (held + shop.PerStackAmount >= shop.MaxAmount) return false;
        }
    } else if (PlayerInfoManager::Level() < shop.playerLvl || PlayerInfoManager::VipLevel() < shop.VipLvl) {
        return false;
    }
    return item->CanBeBought();
}

int ShopManager::GetSalePrice(const GameItem* item) {
    return item == nullptr ? 0 : item->ShopVariables.price;
}

bool ShopManager::EnoughMoneyToBuyItem(const GameItem* item) {
    if (item == nullptr) return false;
    const int price = GetSalePrice(item);
    // A balance equal to the price is enough.
    return (InGems(item) ? PlayerInfoManager::Gems() : PlayerInfoManager::Money()) >= price;
}

void ShopManager::Buy(GameItem* item) {
    if (item == nullptr) return;
    const int price = GetSalePrice(item);
    if (InGems(item)) {
        PlayerInfoManager::SetGems(PlayerInfoManager::Gems() - price);
    } else {
        PlayerInfoManager::SetMoney(PlayerInfoManager::Money() - price);
        // The lifetime spent total is a negative running sum.
        if (PlayerInfoManager* info = PlayerInfoManager::Instance()) info->AddSpendMoney(-price);
    }
    Give(item, true);
}

void ShopManager::ClearBI(bool coinsOnly) {
    // Clearing the keys is enough, because ReadStore takes absent keys as an empty store whatever
    // the counts hold. The stores in memory stay as they are until the next load.
    BaseProfile::ClearArray<int>(BoughtItemsKeys);
    if (coinsOnly) return;
    BaseProfile::ClearArray<int>(GemsBoughtItemsKeys);
}

}  // namespace vc
