#pragma once
// The get-up a ragdoll plays while it stands up again: its own small AnimatorController (the wake-up
// controller) with the states "GetUpFromBack" and "GetUpFromChest", entered from the empty default
// state when the bool flag of the same name is set, each playing once a procedural clip that starts
// lying (face up or face down, the hips low over the root) and ends standing in the rest pose.
#include <memory>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/anim/procedural_clip.h"
#include "engine/prelude.h"

namespace vc::humanoid {

inline constexpr std::string_view kGetUpFromBack = "GetUpFromBack";
inline constexpr std::string_view kGetUpFromChest = "GetUpFromChest";
inline constexpr float kGetUpFromBackLength = 1.4f;
inline constexpr float kGetUpFromChestLength = 1.2f;

// Face up: sits up, draws the legs in, rises from the crouch.
class GetUpFromBackClip : public ProceduralClip {
public:
    GetUpFromBackClip() : ProceduralClip(kGetUpFromBackLength, false) {}
    void Sample(const Animator& animator, float phase, HumanPose& pose, ClipMotion& motion) const override;
};

// Face down: pushes up on the arms onto the knees, then stands.
class GetUpFromChestClip : public ProceduralClip {
public:
    GetUpFromChestClip() : ProceduralClip(kGetUpFromChestLength, false) {}
    void Sample(const Animator& animator, float phase, HumanPose& pose, ClipMotion& motion) const override;
};

// Built once and shared.
std::shared_ptr<const AnimatorController> WakeUpController();

}  // namespace vc::humanoid
