#pragma once
// The NPCs' AnimatorControllers on the humanoid rig and avatar (the player's controller stays its
// own). Each NPC controller object brings one of them (BaseControllerNPC::AnimatorWithController):
// - the walk set (NpcWalkController): "Idle" (the default) and "Walk" on the bool "Walk". "Walk"
//   plays at the float "Speed" (default 1), its root moving forward kNpcWalkSpeed x "Speed" m/s; from
//   "Speed" 2 on it shows a run (longer strides, arms pumping, a forward lean). A controller that
//   moves the root itself sets the bool "InPlace": the pose stays, the root motion is zero.
// - the ride set (NpcRideController): "Ride" (the default) stands on a board or gyro with bent knees
//   and arms out, "BiCycle" on the bool "BiCycle" sits and pedals; neither moves the root (the
//   pedestrian controller glides the NPC at its own speed). "Walk" still walks, as in the walk set.
// Both carry the same four parameters, so a controller sets them whichever set is installed.
#include <memory>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/prelude.h"

namespace vc::humanoid {

inline constexpr std::string_view kNpcIdleState = "Idle";
inline constexpr std::string_view kNpcWalkState = "Walk";
inline constexpr std::string_view kNpcRideState = "Ride";
inline constexpr std::string_view kNpcBicycleState = "BiCycle";

inline constexpr std::string_view kNpcWalkParameter = "Walk";
inline constexpr std::string_view kNpcBicycleParameter = "BiCycle";
inline constexpr std::string_view kNpcSpeedParameter = "Speed";
inline constexpr std::string_view kNpcInPlaceParameter = "InPlace";

inline constexpr float kNpcWalkSpeed = 1.4f;        // root speed of "Walk" at "Speed" 1, m/s
inline constexpr float kNpcWalkCycleLength = 1.0f;  // seconds of one stride cycle (two steps)

std::shared_ptr<const AnimatorController> NpcWalkController();
std::shared_ptr<const AnimatorController> NpcRideController();

}  // namespace vc::humanoid
