#pragma once
// InputType: the kinds of player input in the input record; the value is the record's index.
#include <cstddef>

namespace vc {

// InputLast marks the end of the original list; the special throws were added after it.
enum class InputType {
    Pan = 0,
    Zoom = 1,
    Rotate = 2,
    Move = 3,
    Reset = 4,
    Aim = 5,
    Fire = 6,
    Crouch = 7,
    Walk = 8,
    Sprint = 9,
    Jump = 10,
    Die = 11,
    WaypointPos = 12,
    ShootRope = 13,
    MeleeArm = 14,
    MeleeFoot = 15,
    Fly = 16,
    Action = 17,
    InputLast = 18,
    Laser = 19,
    Flame = 20,
    Webthrow = 21,
    Ballonthrow = 22,
    Bubblethrow = 23,
};

inline constexpr std::size_t kInputTypeCount = 24;

}  // namespace vc
