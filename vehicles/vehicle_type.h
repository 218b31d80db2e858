#pragma once
// VehicleType: the vehicle kinds; the animator's "VehicleType" and the control panels follow it.
#include <cstdint>

namespace vc {

enum class VehicleType : std::int32_t {
    None = -1,
    Car = 0,
    Any = 1,
    Motorbike = 2,
    Bicycle = 3,
    Tank = 4,
    Copter = 5,
    Boat = 6,
    Plane = 7,
    Mech = 8,
    SkateBoard = 9,
    HoverBoard = 10,
    Gyro = 11,
};

}  // namespace vc
