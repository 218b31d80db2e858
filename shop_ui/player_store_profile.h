#pragma once
// PlayerStoreProfile: the owner of the current loadout, which it loads from and saves whole to the
// profile under "Loadout"; also the wipe of the saved loadout and the old weapon flags that the save
// migration reads.
#include <string>
#include <string_view>

#include "engine/prelude.h"
#include "framework/scene_instance.h"
#include "shop_ui/loadout.h"

namespace vc {

class PlayerStoreProfile : public GameBehaviour {
public:
    static constexpr std::string_view loadoutSavingKey = "Loadout";

    // The registered component. Throws NotInitializedError "PlayerStoreProfile is not initialized"
    // when none has woken.
    static PlayerStoreProfile* Instance();

    // The loadout in use; it outlives the scene.
    static Loadout& CurrentLoadout() { return currentLoadout_; }
    // Reads the saved loadout. False, with the warning "Cant find saved loadout. Creating new one."
    // and a new loadout, when none is saved or it cannot be read; the damaged text stays saved.
    static bool LoadLoadout();
    // Writes the current loadout whole.
    static void SaveLoadout();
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
    static inline Loadout currentLoadout_;
};

}  // namespace vc
