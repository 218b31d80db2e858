/*
 * Pairs each vehicle kind's number with its name through one compile-time table, so a kind can be
 * looked up either way.
 */
#pragma once
// VehicleType: the vehicle kinds; the input facade maps the drivable ones to their control panels.
#include <cstdint>

#include "framework/enum_member.h"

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

// A kind added above needs a row here too: Name returns its fallback for a value without one, and
// Find returns false for the missing name.
inline constexpr auto kVehicleTypeMembers = MakeEnumNames<VehicleType>({
    {"None", VehicleType::None},
    {"Car", VehicleType::Car},
    {"Any", VehicleType::Any},
    {"Motorbike", VehicleType::Motorbike},
    {"Bicycle", VehicleType::Bicycle},
    {"Tank", VehicleType::Tank},
    {"Copter", VehicleType::Copter},
    {"Boat", VehicleType::Boat},
    {"Plane", VehicleType::Plane},
    {"Mech", VehicleType::Mech},
    {"SkateBoard", VehicleType::SkateBoard},
    {"HoverBoard", VehicleType::HoverBoard},
    {"Gyro", VehicleType::Gyro},
});

}  // namespace vc
