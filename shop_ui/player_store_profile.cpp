#include "shop_ui/player_store_profile.h"

#include "framework/save/base_profile.h"

namespace vc {

PlayerStoreProfile* PlayerStoreProfile::Instance() {
    return SceneInstance<PlayerStoreProfile>::Require(instance, "PlayerStoreProfile");
}

void PlayerStoreProfile::Awake() {
    instance.Keep(this);
}

void PlayerStoreProfile::OnDestroy() {
    instance.Forget(this);
}

void PlayerStoreProfile::ClearLoadout() { BaseProfile::ClearValue(loadoutSavingKey); }

bool PlayerStoreProfile::GetOldWeapon(const std::string& weaponName) const {
    return BaseProfile::ResolveValue<bool>(weaponName, false);
}

}  // namespace vc
