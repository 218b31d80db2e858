#pragma once
// The humanoid's procedural clips: limbs swung by phase and by the animator's parameters, the root
// moved as the controller's states promise (humanoid_controller.h).
#include "engine/anim/animator.h"
#include "engine/anim/procedural_clip.h"
#include "engine/prelude.h"

namespace vc::humanoid {

// Stands, walks and runs on "Forward", leans on "Turn", crouches on "Crouch".
class GroundedClip : public ProceduralClip {
public:
    GroundedClip();
    void Sample(const Animator& animator, float phase, HumanPose& pose, ClipMotion& motion) const override;

private:
    int forward_, turn_, crouch_;
};

// Rising tucks the legs and falling spreads the arms, by "Jump"; "JumpLeg" picks the leading leg.
class AirborneClip : public ProceduralClip {
public:
    AirborneClip();
    void Sample(const Animator& animator, float phase, HumanPose& pose, ClipMotion& motion) const override;

private:
    int jump_, jumpLeg_;
};

// A crawl: the body leans into the water, the arms circle, the legs kick; forward on "Forward".
class SwimClip : public ProceduralClip {
public:
    SwimClip();
    void Sample(const Animator& animator, float phase, HumanPose& pose, ClipMotion& motion) const override;

private:
    int forward_;
};

// Falls backward once and lies still.
class DeathClip : public ProceduralClip {
public:
    DeathClip();
    void Sample(const Animator& animator, float phase, HumanPose& pose, ClipMotion& motion) const override;
};

}  // namespace vc::humanoid
