/*
 * Finds slots by scanning them in order, so the lowest matching index wins. A slot counts as empty
 * when its template is null, whatever its instance holds. The slot pointers handed out point into
 * the vector and dangle once it reallocates.
 */
#include "weapons/weapon_set.h"

#include "shop_ui/game_item.h"
#include "shop_ui/shop_manager.h"
#include "weapons/weapon.h"

namespace vc {

bool WeaponSlot::Available() const {
    const GameItem* unlock = BuyToUnlock.get();
    return unlock == nullptr || ShopManager::BoughtAlredy(unlock);
}

WeaponSlot* WeaponSet::GetFirstSlotOfType(WeaponSlotTypes type) {
    const int index = FirstSlotOfType(type);
    return index < 0 ? nullptr : &Slots[static_cast<std::size_t>(index)];
}

int WeaponSet::FirstSlotOfType(WeaponSlotTypes type) const {
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        if (Slots[i].WeaponSlotType == type) return static_cast<int>(i);
    }
    return -1;
}

Weapon* WeaponSet::WeaponInSlot(int index) const {
    return Contains(index) ? Slots[static_cast<std::size_t>(index)].WeaponPrefab.get() : nullptr;
}

// Compares the exact kind only: Universal slots and locked ones get no special treatment here,
// unlike in GetEmptySlotOfTypeInt.
WeaponSlot* WeaponSet::GetEmptySlotOfType(WeaponSlotTypes type) {
    for (WeaponSlot& slot : Slots) {
        if (slot.WeaponSlotType == type && slot.WeaponPrefab == nullptr) return &slot;
    }
    return nullptr;
}

int WeaponSet::GetEmptySlotOfTypeInt(WeaponSlotTypes type) const {
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        const WeaponSlot& slot = Slots[i];
        // Universal is no last resort: with a filled Main, an empty Universal and an empty Main,
        // asking for Main gives 1, not 2.
        const bool fits = slot.WeaponSlotType == type || slot.WeaponSlotType == WeaponSlotTypes::Universal;
        if (fits && slot.Available() && slot.WeaponPrefab == nullptr) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace vc
