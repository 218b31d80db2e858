#pragma once
// Player progress: money, gems, experience, levels, VIP level and upgradable stats.
namespace vc {
class PlayerInfoManager {
public:
    // Deletes the stored progress values that are not protected from clearing.
    static void ClearPlayerInfo();
};
}  // namespace vc
