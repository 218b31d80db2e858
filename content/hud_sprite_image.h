#pragma once
// HudSpriteImage: an Image that draws the HUD's named sprites (the crosshair, the weapon icons, the
// slot marks and the vehicle kinds of the get-in button) as flat shapes, since the game has no image assets.
// Any other sprite name draws the plain image shape. A thin dark rim under every shape keeps it readable over
// a bright street.
#include <string_view>

#include "engine/prelude.h"
#include "engine/ui/image.h"

namespace vc {

namespace weapon_sprites {
inline constexpr std::string_view kCrosshair = "Crosshair";
inline constexpr std::string_view kFists = "Fists";
inline constexpr std::string_view kGlock = "Glock";
inline constexpr std::string_view kAk74 = "Ak74";
inline constexpr std::string_view kShotgun = "Shotgun";
// A slot with nothing in it, and one that must be bought first.
inline constexpr std::string_view kEmptySlot = "EmptySlot";
inline constexpr std::string_view kLockedSlot = "LockedSlot";
}  // namespace weapon_sprites

// The get-in button's icons, one per vehicle kind, seen from the side.
namespace vehicle_sprites {
inline constexpr std::string_view kCar = "CarIcon";
inline constexpr std::string_view kMotorbike = "MotorbikeIcon";
inline constexpr std::string_view kBicycle = "BicycleIcon";
inline constexpr std::string_view kTank = "TankIcon";
inline constexpr std::string_view kCopter = "CopterIcon";
inline constexpr std::string_view kMech = "MechIcon";
inline constexpr std::string_view kBoat = "BoatIcon";
}  // namespace vehicle_sprites

class HudSpriteImage : public Image {
public:
    HudSpriteImage() { raycastTarget = false; }
    HudSpriteImage(const HudSpriteImage&) = default;

    // Whether the sprite name is one this image draws as its own picture.
    static bool Draws(std::string_view sprite);

    void Populate(UiMeshBuilder& mesh, const UiFrame& frame, Color color) override;
};

}  // namespace vc
