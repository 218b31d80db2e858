#pragma once
// ItemsTypes: the kinds of catalogue items; the equip route picks its handling by it. The values are
// fixed.
namespace vc {

enum class ItemsTypes {
    None = -1,
    Weapon = 0,
    PatronContainer = 1,  // ammunition
    Clothes = 2,
    Accessory = 3,
    Ability = 4,
    Pack = 5,
    Bonus = 6,
    PowerUp = 7,
    Vehicle = 8,
    Money = 9,  // coin packs
};

}  // namespace vc
