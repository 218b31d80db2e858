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

    // Clears the saved keys of the items bought with coins and, unless coinsOnly, with gems. The
    // count arrays stay: without keys nothing reads them, and every save rewrites both whole.
    static void ClearBI(bool coinsOnly);
};

}  // namespace vc
