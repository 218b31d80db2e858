#pragma once
// The humanoid's vehicle states, added to its controller (humanoid_controller.h). From any state:
// - "GetIn": the get-in clip of the vehicle kind ("VehicleType": car, motorbike, bicycle, helicopter;
//   any other kind sits down as into a helicopter) and side ("CharacterLeftFromVehicle"): a step to
//   the door, a turn and sitting down; a car's clip calls StartTweak as the rider settles (the car
//   seat adjustment), then the seat holds;
// - "GetOut" without "JumpOut": the kind's and side's exit: standing up and stepping out, back to
//   "Grounded"; out of a helicopter the rider waits at the door until "GetOutHeli", then steps down;
// - "GetOut" with "JumpOut": a dive out, landing in "Grounded" or, without "OnGround", "Airborne";
// - "StartInCar": straight into the kind's seat ("DeadInCar" slumps the rider over).
// The clips pose the body only: the player's vehicle code places the character.
#include <string_view>

#include "engine/anim/animator_controller.h"
#include "engine/prelude.h"

namespace vc::humanoid {

inline constexpr std::string_view kSitInCarState = "SitInCar";
inline constexpr std::string_view kSitOnBikeState = "SitOnBike";
inline constexpr std::string_view kJumpOutState = "JumpOutOfVehicle";
inline constexpr std::string_view kStepDownCopterState = "StepDownCopter";

// Seconds of the clips.
inline constexpr float kGetInCarLength = 1.6f;
inline constexpr float kGetInBikeLength = 1.2f;
inline constexpr float kGetInCopterLength = 1.8f;
inline constexpr float kGetOutCarLength = 1.4f;
inline constexpr float kGetOutBikeLength = 1.0f;
inline constexpr float kGetOutCopterLength = 1.5f;
inline constexpr float kStepDownCopterLength = 1.0f;
inline constexpr float kJumpOutLength = 1.05f;
inline constexpr float kSeatLength = 1.0f;

// Adds the states, clips and transitions above to a controller that holds "Grounded" and "Airborne"
// and the vehicle parameters.
void AddVehicleStates(AnimatorController& controller);

}  // namespace vc::humanoid
