#include "shop_ui/player_store_profile.h"

#include <stdexcept>

#include "framework/save/base_profile.h"

namespace vc {

PlayerStoreProfile* PlayerStoreProfile::Instance() {
    if (PlayerStoreProfile* current = instance.get()) return current;
    throw std::runtime_error("PlayerStoreProfile is not initialized");
}

void PlayerStoreProfile::Awake() { instance = Ref<PlayerStoreProfile>(this); }

void PlayerStoreProfile::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void PlayerStoreProfile::ClearLoadout() { BaseProfile::ClearValue(loadoutSavingKey); }

bool PlayerStoreProfile::GetOldWeapon(const std::string& weaponName) const {
    return BaseProfile::ResolveValue<bool>(weaponName, false);
}

}  // namespace vc
