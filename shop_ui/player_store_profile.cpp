#include "shop_ui/player_store_profile.h"

#include "framework/base_profile.h"

namespace vc {

void PlayerStoreProfile::ClearLoadout() { BaseProfile::ClearValue(loadoutSavingKey); }

}  // namespace vc
