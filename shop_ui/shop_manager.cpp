#include "shop_ui/shop_manager.h"

#include "framework/save/base_profile.h"

namespace vc {

void ShopManager::ClearBI(bool coinsOnly) {
    BaseProfile::ClearArray<int>(BoughtItemsKeys);
    if (coinsOnly) return;
    BaseProfile::ClearArray<int>(GemsBoughtItemsKeys);
}

}  // namespace vc
