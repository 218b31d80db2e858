#pragma once
// The game scene's weapons: the catalogue of weapon and ammunition items ("ItemsManager", the guns'
// templates behind its weapon items), the shared ammunition stores ("AmmoManager"), the muzzle flash
// and the muzzle and streak effects ("WeaponManager"), the aiming service wired to the HUD's
// crosshair ("TargetManager"), the help-offer manager, the in-game interface root when the scene has
// none, and three target crates a few metres ahead of the player's start that show every hit.
#include <array>

#include "engine/prelude.h"
#include "weapons/weapon_types.h"

namespace vc {

struct WeaponHud;

// The catalogue's fixed item IDs (they key the saved counts and the loadout).
namespace WeaponItemIds {
inline constexpr int WeaponsDivision = 2720400;
inline constexpr int AmmoDivision = 2720401;
inline constexpr int Glock = 2720408;
inline constexpr int Ak74 = 2720411;
inline constexpr int Shotgun = 2720414;
// The 9 mm rounds are the ones the built-in "Buy item" quest buys.
inline constexpr int Mm9 = -2720466;
inline constexpr int Mm762 = -2720467;
inline constexpr int Cal12 = -2720468;
}  // namespace WeaponItemIds

// The guns in the order they start in the player's slots 2, 3 and 4.
inline constexpr std::array<int, 3> kStartingGuns = {WeaponItemIds::Glock, WeaponItemIds::Ak74,
                                                     WeaponItemIds::Shotgun};

struct WeaponsBuildOptions {
    GameObject* parent = nullptr;
    // The HUD's crosshair and its home; null leaves the aiming service without them.
    const WeaponHud* hud = nullptr;
    // Where the player starts, and the heading in degrees: the crates stand ahead of it.
    Vector3 start;
    float yaw = 0.0f;
};

// Builds everything above under the parent (the crates too).
void BuildWeapons(const WeaponsBuildOptions& options);

// Where the crates stand from the start, in metres along its heading and to its right: two on the
// left across the street and one on the right on the sidewalk, leaving the lane ahead free to run
// along and the car parked at the kerb beside the start free to drive off.
namespace TargetCrates {
inline constexpr float kAhead = 4.5f;
inline constexpr std::array<float, 3> kAcross = {-4.6f, -2.3f, 5.4f};
}  // namespace TargetCrates

// The crates alone: on the shot layers, neutral, sparking when hit and taking their health back after
// every hit. Returns their common parent.
GameObject* BuildTargetCrates(GameObject* parent, Vector3 start, float yaw);

}  // namespace vc
