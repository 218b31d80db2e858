#pragma once
// RagdollState: the phase of a knocked-down body.
namespace vc {

enum class RagdollState { Animated = 0, Ragdolled = 1, BlendToAnim = 2 };

}  // namespace vc
