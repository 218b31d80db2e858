#pragma once
// The kinds a weapon is sorted by: its archetype, its ammunition, the ranged kinds and the weapon
// identities the kill combos and the abilities name.
#include <cstdint>

namespace vc {

enum class WeaponArchetype { Ranged = 0, Grenade = 1, Melee = 2 };

enum class AmmoTypes { None = 0, Bullets = 1, Shells = 2, Rockets = 3, Energy = 4 };

enum class RangedWeaponType {
    None = -1,
    Pistol = 0,
    Revolver = 1,
    Shotgun = 2,
    SemiRiffle = 3,
    AssaultRifle = 4,
    Launcher = 5,
    Lasergun = 6,
    RocketLauncher = 7,
    Minigun = 8,
    FireEyes = 9,
};

enum class WeaponNameList : std::int32_t {
    SuperKick = -11,
    Ability = -10,
    Any = -2,
    None = -1,
    Fists = 0,
    PlasmaBlades = 25,
};

}  // namespace vc
