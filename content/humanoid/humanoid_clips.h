#pragma once
// The humanoid's procedural clips: limbs swung by phase and by the animator's parameters, the root
// moved as the controller's states promise (humanoid_controller.h).
#include <memory>
#include <string_view>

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

// A gun held out along the look over another clip's legs and body: the right arm straight forward
// with a kick at the start of each cycle, the left hand across to the grip. Its state plays at
// "ShootSpeed" (one cycle per attack delay), so the base clip's stride and root speed are taken back
// to their own pace (the base's own speed parameter, if any, still applies).
class ShootClip : public ProceduralClip {
public:
    ShootClip(std::shared_ptr<const ProceduralClip> base, std::string_view stateName,
              std::string_view baseSpeedParameter = {});
    void Sample(const Animator& animator, float phase, HumanPose& pose, ClipMotion& motion) const override;

private:
    std::shared_ptr<const ProceduralClip> base_;
    int state_, shootSpeed_, baseSpeed_;
};

// Falls backward once and lies still.
class DeathClip : public ProceduralClip {
public:
    DeathClip();
    void Sample(const Animator& animator, float phase, HumanPose& pose, ClipMotion& motion) const override;
};

}  // namespace vc::humanoid
