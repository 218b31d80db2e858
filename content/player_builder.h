#pragma once
// BuildPlayer: puts the player into a scene: the procedural hero on a 75 kg capsule body that the
// camera follows smoothly, its surface and water sensor, the locomotion controller that moves it, the
// weapon controller with its seven slots (the fists in hand; the scene links its HUD counter and
// icon), its navigation agent (off until a walk needs it), equipment points, kick and record, and
// the ragdoll it falls into. BuildSecondCharacterTemplate makes the other character the player can
// switch to, with the same parts. The player initialises itself on its first frame, once the
// camera and the managers around it are awake; then, when the scene has a catalogue, it takes up its
// guns: the saved loadout's, or on a first start the starting guns (content/weapons_builder.h), given
// and equipped into slots 2 to 4.
#include <string_view>

#include "content/humanoid/humanoid_rig.h"
#include "engine/prelude.h"

namespace vc {

class Player;
struct CityLayout;

// Where the player starts: the street piece whose middle lies nearest the city's centre, in the
// right-hand lane halfway along, looking down the street.
struct StreetSpot {
    Vector3 position;
    float yaw = 0.0f;
};
StreetSpot CentralStreetSpot(const CityLayout& layout);

struct PlayerBuildOptions {
    // The scene object the player goes under; null for a root of its own.
    GameObject* parent = nullptr;
    // Where the feet stand, and the heading in degrees.
    Vector3 position;
    float yaw = 0.0f;
    // Stand on the highest surface under (x, z) instead, found once the scene around is active.
    bool onHighestSurface = false;
};

Player* BuildPlayer(const PlayerBuildOptions& options);

// The second character the player can become: another build in green, 1.15 times the hero's size,
// with its own record and ragdoll; a template outside the scene.
inline constexpr std::string_view kSecondCharacterName = "GreenHero";
inline constexpr float kSecondCharacterSize = 1.15f;
GameObject* BuildSecondCharacterTemplate();
humanoid::HumanoidLook SecondCharacterLook();

// The highest surface under (x, z) (ground, roofs; not water or characters), or none.
bool HighestSurfaceUnder(float x, float z, float& height);

}  // namespace vc
