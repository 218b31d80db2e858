#pragma once
// ShopManager: the shop; here only the wipe of the saved bought items.
#include <string_view>

namespace vc {

class ShopManager {
public:
    static constexpr std::string_view BoughtItemsKeys = "BoughtItemsKeys";
    static constexpr std::string_view BoughtItemsValues = "BoughtItemsValues";
    static constexpr std::string_view GemsBoughtItemsKeys = "GemsBoughtItemsKeys";
    static constexpr std::string_view GemsBoughtItemsValues = "GemsBoughtItemsValues";

    // Clears the bought items paid with coins and, unless coinsOnly, those paid with gems. The key and
    // value arrays go together: clearing one alone would pair later purchases with old values.
    static void ClearBI(bool coinsOnly);
};

}  // namespace vc
