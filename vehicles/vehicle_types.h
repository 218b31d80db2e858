/*
 * Pairs each enum with a compile-time table of its names, which other code uses to turn a value
 * into text, as VehicleTrace does for the model. The enum and its table are written separately and
 * must be changed together.
 */
#pragma once
// The vehicle model identifiers (quests and achievements test them, so the values never change) and
// the two doors.
#include "framework/enum_member.h"

namespace vc {

// None is zero, so a value-initialised VehicleList names no model. The numbers run from 0 to 29
// without gaps; a new model takes 30, since inserting one in the middle would renumber those after
// it.
enum class VehicleList : int {
    None = 0,
    F80Guard = 1,
    Pregunta = 2,
    Alpine = 3,
    SteelSnake = 4,
    ZBird = 5,
    Arancione = 6,
    SkyRay = 7,
    Cervo = 8,
    Bike = 9,
    MamasCar = 10,
    Jeep = 11,
    Van = 12,
    Universal = 13,
    Ambulance = 14,
    Police = 15,
    Helicopter = 16,
    MotoCrosser = 17,
    ShadowFighter = 18,
    RateSpacer = 19,
    Avalanche = 20,
    Longcarr = 21,
    Hammster = 22,
    Taxi = 23,
    Bigfoot = 24,
    Spider = 25,
    Steam = 26,
    Skull = 27,
    NimbusOver9K = 28,
    HoneyBadger = 29,
};

enum class VehicleDoor : int { LeftDoor = 0, RightDoor = 1 };

// Holds one row for each of the 30 enumerators, spelled exactly like them. A new enumerator
// without a row here would have no name to look up. Being inline, the table is one object shared
// by every source file that includes it.
inline constexpr auto kVehicleListMembers = MakeEnumNames<VehicleList>({
    {"None", VehicleList::None},
    {"F80Guard", VehicleList::F80Guard},
    {"Pregunta", VehicleList::Pregunta},
    {"Alpine", VehicleList::Alpine},
    {"SteelSnake", VehicleList::SteelSnake},
    {"ZBird", VehicleList::ZBird},
    {"Arancione", VehicleList::Arancione},
    {"SkyRay", VehicleList::SkyRay},
    {"Cervo", VehicleList::Cervo},
    {"Bike", VehicleList::Bike},
    {"MamasCar", VehicleList::MamasCar},
    {"Jeep", VehicleList::Jeep},
    {"Van", VehicleList::Van},
    {"Universal", VehicleList::Universal},
    {"Ambulance", VehicleList::Ambulance},
    {"Police", VehicleList::Police},
    {"Helicopter", VehicleList::Helicopter},
    {"MotoCrosser", VehicleList::MotoCrosser},
    {"ShadowFighter", VehicleList::ShadowFighter},
    {"RateSpacer", VehicleList::RateSpacer},
    {"Avalanche", VehicleList::Avalanche},
    {"Longcarr", VehicleList::Longcarr},
    {"Hammster", VehicleList::Hammster},
    {"Taxi", VehicleList::Taxi},
    {"Bigfoot", VehicleList::Bigfoot},
    {"Spider", VehicleList::Spider},
    {"Steam", VehicleList::Steam},
    {"Skull", VehicleList::Skull},
    {"NimbusOver9K", VehicleList::NimbusOver9K},
    {"HoneyBadger", VehicleList::HoneyBadger},
});

inline constexpr auto kVehicleDoorMembers = MakeEnumNames<VehicleDoor>({
    {"LeftDoor", VehicleDoor::LeftDoor},
    {"RightDoor", VehicleDoor::RightDoor},
});

}  // namespace vc
