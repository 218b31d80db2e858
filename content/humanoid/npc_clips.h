#pragma once
// The NPCs' procedural clips (npc_controller.h): a calm walk that turns into a run with its speed,
// standing idle, the stance on a board and the seat on a small bicycle.
#include "engine/anim/animator.h"
#include "engine/anim/procedural_clip.h"
#include "engine/prelude.h"

namespace vc::humanoid {

// A walk at kNpcWalkSpeed, a run from "Speed" 2; no root motion while "InPlace".
class NpcWalkClip : public ProceduralClip {
public:
    NpcWalkClip();
    void Sample(const Animator& animator, float phase, HumanPose& pose, ClipMotion& motion) const override;

private:
    int speed_, inPlace_;
};

// Standing, breathing, the weight shifting now and then.
class NpcIdleClip : public ProceduralClip {
public:
    NpcIdleClip();
    void Sample(const Animator& animator, float phase, HumanPose& pose, ClipMotion& motion) const override;
};

// Knees bent, arms a little out, a slow balancing sway.
class NpcRideClip : public ProceduralClip {
public:
    NpcRideClip();
    void Sample(const Animator& animator, float phase, HumanPose& pose, ClipMotion& motion) const override;
};

// Seated, leaning to the bars, the feet going round.
class NpcBicycleClip : public ProceduralClip {
public:
    NpcBicycleClip();
    void Sample(const Animator& animator, float phase, HumanPose& pose, ClipMotion& motion) const override;
};

}  // namespace vc::humanoid
