#include "shop_ui/shop_manager.h"

#include "framework/base_profile.h"

namespace vc {

void ShopManager::ClearBI(bool coinsOnly) {
    BaseProfile::ClearArray<int>(BoughtItemsKeys);
    BaseProfile::ClearArray<int>(BoughtItemsValues);
    if (coinsOnly) return;
    BaseProfile::ClearArray<int>(GemsBoughtItemsKeys);
    BaseProfile::ClearArray<int>(GemsBoughtItemsValues);
}

}  // namespace vc
