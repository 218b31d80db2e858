/*
 * Moves the shared current loadout to and from the profile under a single key. The loadout
 * functions are static and work without a component; only the old weapon flags are read through
 * one.
 */
#include "shop_ui/player_store_profile.h"

#include <optional>

#include "engine/core/log.h"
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

bool PlayerStoreProfile::LoadLoadout() {
    // Read without a default: a damaged loadout stays saved until the player changes something.
    std::optional<Loadout> saved =
        BaseProfile::ResolveValueWitoutDefault<std::optional<Loadout>>(loadoutSavingKey);
    if (!saved.has_value()) {
        engine::Log::Warning("Cant find saved loadout. Creating new one.");
        // Replaces the loadout in memory too, so changes not yet saved are lost.
        currentLoadout_ = Loadout{};
        return false;
    }
    currentLoadout_ = std::move(*saved);
    return true;
}

void PlayerStoreProfile::SaveLoadout() {
    BaseProfile::StoreValue(currentLoadout_, loadoutSavingKey);
}

void PlayerStoreProfile::ClearLoadout() {
    // A later SaveLoadout writes the loadout in memory back under the key.
    BaseProfile::ClearValue(loadoutSavingKey);
}

bool PlayerStoreProfile::GetOldWeapon(const std::string& weaponName) const {
    return BaseProfile::ResolveValue<bool>(weaponName, false);
}

}  // namespace vc
