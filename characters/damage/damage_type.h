#pragma once
// DamageType (the kind of a hit, also the key of the defence table) and HitEffectType (what a hit
// shows where it lands).
#include "framework/enum_member.h"

namespace vc {

enum class DamageType : int {
    Instant = 0,
    MeleeHit = 1,
    Bullet = 2,
    Explosion = 3,
    Water = 4,
    Collision = 5,
    Energy = 6,
    Net = 7,
    Ballon = 8,
    Bubble = 9,
    Flank = 10,
};

enum class HitEffectType : int { Blood = 0, Sparks = 1 };

inline constexpr auto kDamageTypeMembers = MakeEnumNames<DamageType>({
    {"Instant", DamageType::Instant},
    {"MeleeHit", DamageType::MeleeHit},
    {"Bullet", DamageType::Bullet},
    {"Explosion", DamageType::Explosion},
    {"Water", DamageType::Water},
    {"Collision", DamageType::Collision},
    {"Energy", DamageType::Energy},
    {"Net", DamageType::Net},
    {"Ballon", DamageType::Ballon},
    {"Bubble", DamageType::Bubble},
    {"Flank", DamageType::Flank},
});

}  // namespace vc
