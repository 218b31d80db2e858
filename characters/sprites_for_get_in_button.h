#pragma once
// SpritesForGetInButton: the get-in button's icon for each vehicle kind, as HUD sprite names (the
// HUD's sprite image draws them).
#include <string>

namespace vc {

struct SpritesForGetInButton {
    std::string Car = "CarIcon", Motorbike = "MotorbikeIcon", Bicycle = "BicycleIcon", Tank = "TankIcon",
                Copter = "CopterIcon", Mech = "MechIcon", Boat = "BoatIcon";
};

}  // namespace vc
