/*
 * Gives each weapon a fixed number and pairs it with its spelled name in a constexpr table. The
 * enum and the table are two separate lists kept in step by hand: a member added to one needs its
 * line in the other, at the same place. Changing a string in the table changes the text a saved
 * key is matched by, even if the enumerator keeps its number.
 */
#pragma once
// WeaponNameList: the weapon identities shared by weapons, combos, quests and kill attribution. The
// member names are also saved keys (the old weapon flags that the progress wipe deletes).
#include <array>

#include "framework/enum_member.h"

namespace vc {

enum class WeaponNameList {
    SuperKick = -11,
    Ability = -10,
    // The negative members, this one included, cannot serve as an array index; the numbers from 0
    // to 25 run without a gap.
    Any = -2,
    None = -1,
    // Zero, so a value-initialized WeaponNameList{} is Fists and not None.
    Fists = 0,
    Baton = 1,
    Bat = 2,
    SmallKnife = 3,
    Crowbar = 4,
    GolfClub = 5,
    Knife = 6,
    Axe = 7,
    Glock = 8,
    Magnum = 9,
    DesertEagle = 10,
    Ak74 = 11,
    M4A1 = 12,
    PKM = 13,
    Shotgun = 14,
    ShortShotgun = 15,
    SPAS = 16,
    Uzi = 17,
    Launcher = 18,
    Blaster = 19,
    Lasergun = 20,
    Railgun = 21,
    FLASH = 22,
    RPG = 23,
    Minigun = 24,
    PlasmaBlades = 25,
};

// In declaration order.
inline constexpr auto kWeaponNameListMembers = MakeEnumNames<WeaponNameList>({
    {"SuperKick", WeaponNameList::SuperKick},
    {"Ability", WeaponNameList::Ability},
    {"Any", WeaponNameList::Any},
    {"None", WeaponNameList::None},
    {"Fists", WeaponNameList::Fists},
    {"Baton", WeaponNameList::Baton},
    {"Bat", WeaponNameList::Bat},
    {"SmallKnife", WeaponNameList::SmallKnife},
    {"Crowbar", WeaponNameList::Crowbar},
    {"GolfClub", WeaponNameList::GolfClub},
    {"Knife", WeaponNameList::Knife},
    {"Axe", WeaponNameList::Axe},
    {"Glock", WeaponNameList::Glock},
    {"Magnum", WeaponNameList::Magnum},
    {"DesertEagle", WeaponNameList::DesertEagle},
    {"Ak74", WeaponNameList::Ak74},
    {"M4A1", WeaponNameList::M4A1},
    {"PKM", WeaponNameList::PKM},
    {"Shotgun", WeaponNameList::Shotgun},
    {"ShortShotgun", WeaponNameList::ShortShotgun},
    {"SPAS", WeaponNameList::SPAS},
    {"Uzi", WeaponNameList::Uzi},
    {"Launcher", WeaponNameList::Launcher},
    {"Blaster", WeaponNameList::Blaster},
    {"Lasergun", WeaponNameList::Lasergun},
    {"Railgun", WeaponNameList::Railgun},
    {"FLASH", WeaponNameList::FLASH},
    {"RPG", WeaponNameList::RPG},
    {"Minigun", WeaponNameList::Minigun},
    {"PlasmaBlades", WeaponNameList::PlasmaBlades},
});

}  // namespace vc
