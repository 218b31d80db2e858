#pragma once
// PlayerStoreProfile: the owner of the current loadout; here only the wipe of the saved loadout.
#include <string_view>

namespace vc {

class PlayerStoreProfile {
public:
    static constexpr std::string_view loadoutSavingKey = "Loadout";

    // Deletes the saved loadout; the loadout in memory stays as it is.
    static void ClearLoadout();
};

}  // namespace vc
