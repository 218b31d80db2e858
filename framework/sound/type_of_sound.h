#pragma once
// TypeOfSound: the kinds of point sound the game asks for by kind rather than by clip (explosions,
// hits, landings, rewards); scene data maps each to one or more clips.
#include <cstdint>

namespace vc {

enum class TypeOfSound : std::int32_t {
    None = -1,
    Explosion = 0,
    hit = 1,
    CarHit = 2,
    CarHitHuman = 3,
    CarHitCar = 4,
    Klaxon = 5,
    StrongCarHit = 6,
    KickHumen = 7,
    KickCar = 8,
    KickObj = 9,
    NormalLanding = 10,
    HardLanding = 11,
    RopeShoot = 12,
    Mech = 13,
    TransformationMain = 14,
    GetAchievment = 15,
    GetCollectionItem = 16,
    Fail = 17,
};

}  // namespace vc
