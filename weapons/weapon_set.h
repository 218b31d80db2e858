#pragma once
// WeaponSet: the player's weapon slots. Each slot takes one kind of weapon, may need a bought item
// before it can be used, and holds the template of its weapon with the pooled instance in hand.
#include <vector>

#include "engine/prelude.h"

namespace vc {

class Weapon;
class GameItem;

enum class WeaponSlotTypes { None = -1, Melee = 0, Additional = 1, Main = 2, Heavy = 3, Universal = 4 };

struct WeaponSlot {
    WeaponSlotTypes WeaponSlotType = WeaponSlotTypes::None;
    // None means the slot is empty.
    Ref<Weapon> WeaponPrefab;
    // The pooled copy of the template, hanging under Placeholder and hidden until chosen.
    Ref<Weapon> WeaponInstance;
    Ref<GameObject> Placeholder;
    // Must be bought before the slot can be used; none means always usable.
    Ref<GameItem> BuyToUnlock;

    bool Available() const;
};

struct WeaponSet {
    std::vector<WeaponSlot> Slots;
    // While set, equipping, unequipping, choosing a slot and switching to fists are refused.
    bool Locked = false;

    // The first slot of that kind, or null; FirstSlotOfType gives its index, or -1.
    WeaponSlot* GetFirstSlotOfType(WeaponSlotTypes type);
    int FirstSlotOfType(WeaponSlotTypes type) const;
    // The slot's template; null for an index outside the set.
    Weapon* WeaponInSlot(int index) const;
    bool SlotIsEmpty(int index) const { return WeaponInSlot(index) == nullptr; }
    // The first slot of that kind without a template, or null.
    WeaponSlot* GetEmptySlotOfType(WeaponSlotTypes type);
    // Where the shop puts a bought weapon: the first usable empty slot of that kind or Universal; -1
    // when there is none.
    int GetEmptySlotOfTypeInt(WeaponSlotTypes type) const;
    bool Contains(int index) const { return index >= 0 && index < static_cast<int>(Slots.size()); }
};

}  // namespace vc
