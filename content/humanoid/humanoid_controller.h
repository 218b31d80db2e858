#pragma once
// The humanoid's AnimatorController, built once and shared: every animator parameter the characters
// code sets (kind and default), the base-layer states and their clips:
// - "Grounded" (the default): stands, walks and runs by "Forward", leans into "Turn", crouches on
//   "Crouch"; its root moves forward at kRunSpeed x "Forward" (a full stick, 0.8, runs 4.4 m/s), at
//   the speed of "GroundedSpeedMultiplier";
// - "Airborne" (not "OnGround"): a rising or falling pose by "Jump" (the vertical speed), the leading
//   leg by "JumpLeg"; back to "Grounded" on "OnGround";
// - "Swim" (on "IsOnWater" from either): strokes, its root forward at kSwimSpeed x "Forward";
// - "Death" (from any state on the trigger "Die"): falls and lies still; the trigger "Reset" stands
//   the body up in "Grounded";
// - "GroundedShoot" and "AirborneShoot" (on "RangedWeaponShoot" from "Grounded" and "Airborne"): the
//   same legs with the gun held out along the look; they carry the weapon controller's shooting hook
//   and play at "ShootSpeed" (one cycle per attack delay). They hold while the player keeps firing a
//   gun ("FireHeld", kept by a hook of their own) and are left once neither flag is set;
// - the vehicle states (vehicle_clips.h): getting in and out by "VehicleType" and side, the seat, the
//   jump out;
// - any set of states other content adds with AddHumanoidStates.
#include <array>
#include <memory>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/prelude.h"

namespace vc::humanoid {

inline constexpr std::string_view kGroundedState = "Grounded";
inline constexpr std::string_view kAirborneState = "Airborne";
inline constexpr std::string_view kSwimState = "Swim";
inline constexpr std::string_view kDeathState = "Death";
inline constexpr std::string_view kGroundedShootState = "GroundedShoot";
inline constexpr std::string_view kAirborneShootState = "AirborneShoot";

inline constexpr float kRunSpeed = 5.5f;         // root speed in m/s per unit of "Forward"
inline constexpr float kSwimSpeed = 2.5f;        // the same, swimming
inline constexpr float kRunCycleLength = 0.75f;  // seconds of one "Grounded" stride cycle (two steps)

struct HumanoidParameter {
    std::string_view name;
    AnimatorControllerParameterType type;
    float defaultValue;  // the float, int or bool default
    // Set only by name, never through a precomputed id.
    bool byName;
};

// Every parameter of the controller, in the order the characters code hashes them (the 41 with ids
// first), then those set by name only.
extern const std::array<HumanoidParameter, 48> kParameters;

std::shared_ptr<const AnimatorController> HumanoidController();

// A set of states a content file adds to the controller: its states, clips and transitions, built on
// the states above (found with FindState).
using HumanoidStateSet = void (*)(AnimatorController& controller);
// Adds the set to the shared controller: the next HumanoidController() is built with it (animators
// already playing the earlier one keep it), so add it before setting up the characters that need it.
// The same set twice is added once; null is refused. True when it was added.
bool AddHumanoidStates(HumanoidStateSet add);
// A fresh controller of every state above and the sets added so far.
std::shared_ptr<AnimatorController> BuildHumanoidController();

}  // namespace vc::humanoid
