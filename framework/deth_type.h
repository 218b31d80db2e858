#pragma once
// DethType: the cause of the player's death the dead-player game event carries (the achievements
// count them; the stored lists keep the values).
#include "framework/enum_member.h"

namespace vc {

enum class DethType : int {
    None = 0,
    Drowing = 1,
    Falling = 2,
    Explosion = 3,
    CarAccident = 4,
    Shooting = 5
};

inline constexpr auto kDethTypeMembers = MakeEnumNames<DethType>({
    {"None", DethType::None},
    {"Drowing", DethType::Drowing},
    {"Falling", DethType::Falling},
    {"Explosion", DethType::Explosion},
    {"CarAccident", DethType::CarAccident},
    {"Shooting", DethType::Shooting},
});

}  // namespace vc
