#pragma once
// The game's one table of physics layers (fixed numbers, names as the game code looks them up) and
// which layers collide. RegisterPhysicsLayers runs once at start-up, before any scene is built.
namespace vc {

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int Terrain = 8;
inline constexpr int TrafficPseudoObstacles = 9;
inline constexpr int CollisionSensor = 10;
inline constexpr int AmbiantSound = 11;
inline constexpr int SmallDynamic = 12;
inline constexpr int Character = 13;
inline constexpr int SimpleStaticObject = 14;
inline constexpr int BigDynamic = 15;
inline constexpr int ComplexStaticObject = 16;
// The obstacle boxes ahead of walking NPCs.
inline constexpr int NPCSensor = 17;
// The water probes of NPCs: they look for water volumes only.
inline constexpr int NPCWaterProbe = 18;
// The player's quest sensors: his on-foot sensor and the marker riding in the seat of the car he
// drives. Triggers only; no ray looks for them.
inline constexpr int PlayerSensor = 19;
inline constexpr int MiniMap = 21;
}  // namespace Layers

// Names the layers and sets the collision matrix (again from scratch when called twice).
void RegisterPhysicsLayers();

}  // namespace vc
