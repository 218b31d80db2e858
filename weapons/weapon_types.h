#pragma once
// The kinds weapons are sorted by. Their values are fixed: the shop, quests and saved data use them.
// The ranged and melee animation kinds and the readiness answer live with the attack state that
// copies them; the weapon identities are the saved WeaponNameList.
#include <array>

#include "characters/damage/attack_state.h"
#include "framework/enum_member.h"
#include "framework/save/weapon_name_list.h"

namespace vc {

// Which slot kind a weapon goes into.
enum class WeaponTypes { None = -1, Melee = 0, Pistol = 1, Rifle = 2, Heavy = 3, Shotgun = 4, SMG = 5 };

enum class WeaponArchetype { Ranged = 0, Grenade = 1, Melee = 2 };

// The muzzle effect a shot shows.
enum class ShotSFXType { None = -1, Gun = 0, Laser = 1, AlternativeLaser = 2 };

// The form of a recorded attack.
enum class AttackMethod { None = -1, Attack = 0, AttackByDirection = 1, AttackEntity = 2 };

// The shared ammunition kinds; a store under the AmmoManager holds each.
enum class AmmoTypes {
    None = -1,
    mm9 = 0,
    Magnum357 = 1,
    NATO556mm = 2,
    mm762 = 3,
    cal12 = 4,
    Rocket = 5,
    HomingRocket = 6,
    Grenade = 7,
    Battery = 8,
    HVBattery = 9,
};

// In declaration order; a new store object is named after its kind.
inline constexpr auto kAmmoTypesMembers = MakeEnumNames<AmmoTypes>({
    {"None", AmmoTypes::None},
    {"mm9", AmmoTypes::mm9},
    {"Magnum357", AmmoTypes::Magnum357},
    {"NATO556mm", AmmoTypes::NATO556mm},
    {"mm762", AmmoTypes::mm762},
    {"cal12", AmmoTypes::cal12},
    {"Rocket", AmmoTypes::Rocket},
    {"HomingRocket", AmmoTypes::HomingRocket},
    {"Grenade", AmmoTypes::Grenade},
    {"Battery", AmmoTypes::Battery},
    {"HVBattery", AmmoTypes::HVBattery},
});

}  // namespace vc
