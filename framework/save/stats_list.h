/*
 * Pairs each stat's number with the text used as its saved key. The progress wipes walk this table
 * and clear a key for each name, so the table decides which stats are wiped. A new stat therefore
 * needs an entry in both the enumeration and the table, and changing a name's text leaves values
 * saved under the old one behind.
 */
#pragma once
// StatsList: the player's upgradable stats; the member names are the stats' saved keys.
#include <array>

#include "framework/enum_member.h"

namespace vc {

enum class StatsList {
    // Lies below the range 0 to 20, so it must not be used as an array index. It is still in the
    // table, so a wipe also clears "v1_3_none".
    none = -1,
    Health = 0,
    HealthRegeneration = 1,
    Stamina = 2,
    StaminaRegeneration = 3,
    DrivingMaxSpeed = 4,
    CarAcceleration = 5,
    MeleeWeaponDamage = 6,
    MeleeWeaponAttackSpeed = 7,
    ScatterBullets = 8,
    SpecialWeaponDamage = 9,
    SpecialWeaponStaminaCost = 10,
    SuperFlySpeedMult = 11,
    SuperFlySprintStaminaCost = 12,
    ExplosionDamageMult = 13,
    ExplosionForceMult = 14,
    BulletsDefence = 15,
    EnergyDefence = 16,
    ExplosionsDefence = 17,
    SpecialStat1 = 18,
    SpecialStat2 = 19,
    SpecialStat3 = 20,
};

// In declaration order.
inline constexpr auto kStatsListMembers = MakeEnumNames<StatsList>({
    {"none", StatsList::none},
    {"Health", StatsList::Health},
    {"HealthRegeneration", StatsList::HealthRegeneration},
    {"Stamina", StatsList::Stamina},
    {"StaminaRegeneration", StatsList::StaminaRegeneration},
    {"DrivingMaxSpeed", StatsList::DrivingMaxSpeed},
    {"CarAcceleration", StatsList::CarAcceleration},
    {"MeleeWeaponDamage", StatsList::MeleeWeaponDamage},
    {"MeleeWeaponAttackSpeed", StatsList::MeleeWeaponAttackSpeed},
    {"ScatterBullets", StatsList::ScatterBullets},
    {"SpecialWeaponDamage", StatsList::SpecialWeaponDamage},
    {"SpecialWeaponStaminaCost", StatsList::SpecialWeaponStaminaCost},
    {"SuperFlySpeedMult", StatsList::SuperFlySpeedMult},
    {"SuperFlySprintStaminaCost", StatsList::SuperFlySprintStaminaCost},
    {"ExplosionDamageMult", StatsList::ExplosionDamageMult},
    {"ExplosionForceMult", StatsList::ExplosionForceMult},
    {"BulletsDefence", StatsList::BulletsDefence},
    {"EnergyDefence", StatsList::EnergyDefence},
    {"ExplosionsDefence", StatsList::ExplosionsDefence},
    {"SpecialStat1", StatsList::SpecialStat1},
    {"SpecialStat2", StatsList::SpecialStat2},
    {"SpecialStat3", StatsList::SpecialStat3},
});

}  // namespace vc
