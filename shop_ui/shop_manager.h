#pragma once
// ShopManager: the shop's bought-items stores and the granting of items. Two stores map an item ID
// to the units held: one for coin-priced items (ammunition counts live here too) and one for
// gem-priced items. They are static, loaded from the profile on first use (and again when the data
// folder moves) and saved after every change as four int arrays.
#include <map>
#include <string_view>

namespace vc {

class GameItem;

class ShopManager {
public:
    static constexpr std::string_view BoughtItemsKeys = "BoughtItemsKeys";
    static constexpr std::string_view BoughtItemsValues = "BoughtItemsValues";
    static constexpr std::string_view GemsBoughtItemsKeys = "GemsBoughtItemsKeys";
    static constexpr std::string_view GemsBoughtItemsValues = "GemsBoughtItemsValues";

    using Store = std::map<int, int>;

    // Replaces both stores with what the profile holds. Arrays of unequal length are logged and read
    // pairwise up to the shorter; a negative count reads as 0. Writes nothing.
    static void LoadBI();
    // Writes both stores whole.
    static void SaveBI();
    // The stores, loaded on first use.
    static const Store& BoughtItemsCoins();
    static const Store& BoughtItemsGems();

    // The units held of id in the gems store (inGems) or the coins store; 0 when absent.
    static int GetBIValue(int id, bool inGems);
    // Sets the units of id in the coins store (adding it when missing) and saves both stores.
    static void SetBIValue(int id, int value);
    // Removes id from the chosen store and saves both stores.
    static void DeleteFromBI(int id, bool fromGems);
    // Whether the item's ID is in the store of its currency.
    static bool BoughtAlredy(const GameItem* item);
    // Grants the item without charging: a single item (MaxAmount 1) already held changes nothing;
    // otherwise one stack more. Then the item's OnBuy hook and a save.
    static void Give(GameItem* item, bool onBuy);

    // The buy rule: an owned item while its limit allows one stack more; an unowned one at the
    // player and VIP levels it needs; then the item's own rule.
    static bool ItemAvailableForBuy(const GameItem* item);
    // The price after sales (there are no sales yet).
    static int GetSalePrice(const GameItem* item);
    // Whether the player's gems (gem-priced item) or coins cover the sale price.
    static bool EnoughMoneyToBuyItem(const GameItem* item);
    // Charges the sale price, then Give(item, true). Checks neither the rule nor the money: the
    // controls that offer it do.
    static void Buy(GameItem* item);

    // Clears the saved keys of the items bought with coins and, unless coinsOnly, with gems. The
    // count arrays stay: without keys nothing reads them, and every save rewrites both whole.
    static void ClearBI(bool coinsOnly);

    // Forgets the stores in memory; the next use loads them again (a new profile, a test).
    static void ForgetLoaded();

private:
    static void EnsureLoaded();
    static Store& StoreOf(const GameItem* item);

    static inline Store coins_;
    static inline Store gems_;
    static inline bool loaded_ = false;
    // The data folder the stores were loaded from (DataFolder::Generation).
    static inline int loadedFolder_ = 0;
};

}  // namespace vc
