#pragma once
// PlayerStoreProfile: the owner of the current loadout; so far its registration, the wipe of the
// saved loadout and the old weapon flags that the save migration reads.
#include <string>
#include <string_view>

#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace vc {

class PlayerStoreProfile : public GameBehaviour {
public:
    static constexpr std::string_view loadoutSavingKey = "Loadout";

    // The registered component. Throws NotInitializedError "PlayerStoreProfile is not initialized"
    // when none has woken.
    static PlayerStoreProfile* Instance();

    // Deletes the saved loadout; the loadout in memory stays as it is.
    static void ClearLoadout();

    // Whether the old save format marked the weapon as owned: the profile bool under the weapon's
    // member name, false (and then stored as false) when missing.
    bool GetOldWeapon(const std::string& weaponName) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline SceneInstance<PlayerStoreProfile> instance;
};

}  // namespace vc
