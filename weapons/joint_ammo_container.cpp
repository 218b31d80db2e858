/*
 * Moves one ammunition count between memory and the shop's saved values. Start writes the starting
 * amount only while the grant mark is unset; later starts leave ammoCount as it is, and UpdateAmmo
 * loads the saved value.
 */
#include "weapons/joint_ammo_container.h"

#include <string>

#include "engine/storage/player_prefs.h"
#include "shop_ui/game_item_ammo.h"
#include "shop_ui/shop_manager.h"
#include "weapons/ammo_manager.h"

namespace vc {

int JointAmmoContainer::ItemId() const {
    const vc::GameItemAmmo* item = GameItemAmmo.get();
    return item != nullptr ? item->ID : 0;
}

void JointAmmoContainer::SaveAmmo() {
    if (GameItemAmmo.get() == nullptr) return;
    ShopManager::SetBIValue(ItemId(), GetAmmoCount());
}

void JointAmmoContainer::UpdateAmmo() {
    const vc::GameItemAmmo* item = GameItemAmmo.get();
    if (item == nullptr) return;
    ammoCount = ShopManager::GetBIValue(item->ID, false);
    AmmoManager::RefreshPlayerAmmoText(item->AmmoType, this);
}

void JointAmmoContainer::Start() {
    if (GameItemAmmo.get() == nullptr) return;
    // Marks that the starting ammunition was granted once, ever.
    const std::string grantKey = std::to_string(ItemId());
    if (PlayerPrefs::GetInt(grantKey) != 0) return;
    ammoCount = Starting_DefaultAmmo;
    ShopManager::SetBIValue(ItemId(), ammoCount);
    PlayerPrefs::SetInt(grantKey, 1);
    // Stores the virtual GetAmmoCount(), so an override's count replaces the plain one written
    // above.
    SaveAmmo();
}

}  // namespace vc
