/*
 * Computes body poses from a phase and the animator's parameters, with no keyframes stored.
 * Constructors hash the parameter names once, and each Sample then writes bone rotations in
 * degrees into the pose and the root's movement into the motion. Samples are const and keep
 * nothing between calls, so one clip object can serve several states. ShootClip builds on this: it
 * samples another clip at a corrected phase, then overwrites the arms. A negative pitch swings a
 * hanging limb forward.
 */
#include "content/humanoid/humanoid_clips.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/humanoid/clip_angles.h"
#include "content/humanoid/humanoid_controller.h"

namespace vc::humanoid {

using namespace clip_angles;

GroundedClip::GroundedClip()
    : ProceduralClip(kRunCycleLength, true),
      forward_(Animator::StringToHash("Forward")),
      turn_(Animator::StringToHash("Turn")),
      crouch_(Animator::StringToHash("Crouch")) {}

// Everything scales with s, the size of "Forward" capped at 1, so at 0 the limbs settle and only
// the breathing is left. At "Forward" 0.25 the stride is 0.5 and the thighs swing 19 degrees each
// way; at 1 they swing 38.
void GroundedClip::Sample(const Animator& animator, float phase, HumanPose& pose, ClipMotion& motion) const {
    const float forward = animator.GetFloat(forward_);
    const float turn = Mathf::Clamp(animator.GetFloat(turn_), -1.0f, 1.0f);
    const bool crouch = animator.GetBool(crouch_);
    const float s = Mathf::Clamp01(std::fabs(forward));
    const float dir = forward < 0.0f ? -1.0f : 1.0f;
    const float a = phase * kTau;
    // Slow steps are shorter but at the same cadence: the reach grows faster than the speed, so
    // the feet slide less at a walk.
    const float stride = std::sqrt(s) * (crouch ? 0.5f : 1.0f);

    const auto leg = [&](HumanBone up, HumanBone knee, HumanBone foot, float legPhase) {
        const float swing = -38.0f * stride * dir * std::sin(legPhase);
        const float bend = s * (8.0f + 62.0f * Positive(std::cos(legPhase) * dir));
        // The crouch offsets of thigh, knee and foot add up to zero (-75 + 105 - 30), so a
        // crouching foot stays level while standing. Change one and another has to make up for it.
        pose[up] = Pitch(swing + (crouch ? -75.0f : 0.0f));
        pose[knee] = Pitch(bend + (crouch ? 105.0f : 0.0f));
        pose[foot] = Pitch(-0.4f * bend + (crouch ? -30.0f : 0.0f));
    };
    leg(HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot, a);
    // Half a cycle behind the left leg, which makes two steps per cycle.
    leg(HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot, a + Mathf::PI);

    const auto arm = [&](HumanBone upper, HumanBone lower, float armPhase, float side) {
        // The sign is opposite to the leg's at the same phase, so each arm swings back while the
        // leg on its side swings forward.
        const float swing = 32.0f * stride * dir * std::sin(armPhase);
        pose[upper] = Roll(8.0f * side) * Pitch(swing + (crouch ? -20.0f : 0.0f));
        pose[lower] = Pitch(-(12.0f + 55.0f * s));
    };
    arm(HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, a, -1.0f);
    arm(HumanBone::RightUpperArm, HumanBone::RightLowerArm, a + Mathf::PI, 1.0f);

    // Two steps a cycle: the hips dip at each, twist with the legs, and the spine twists back.
    const float bob = 0.5f + 0.5f * std::cos(2.0f * a);
    // The crouch drop follows from the leg angles: with the rig's 0.43 m thigh and 0.40 m shin, a
    // crouched leg spans about 0.46 m instead of 0.83, so hips 0.36 m lower keep the feet near the
    // ground.
    pose.hipsOffset = {0.0f, -0.045f * s * bob - (crouch ? 0.36f : 0.0f), crouch ? -0.12f : 0.0f};
    const float breathe = 1.5f * (1.0f - s) * std::sin(a);
    pose[HumanBone::Hips] = Yaw(7.0f * s * std::sin(a));
    // The lean into a turn is scaled by s, so a standing body does not tilt; the head below turns
    // even at rest.
    pose[HumanBone::Spine] = Roll(-10.0f * turn * s) * Pitch(6.0f * s + breathe + (crouch ? 30.0f : 0.0f));
    pose[HumanBone::Chest] = Yaw(-9.0f * s * std::sin(a));
    pose[HumanBone::Head] = Yaw(15.0f * turn) * Pitch(crouch ? -20.0f : -3.0f * s);

    // Uses the signed, uncapped value: a negative "Forward" moves the root backward, and a value
    // above 1 moves it faster although the limbs swing no wider.
    motion.velocity = {0.0f, 0.0f, kRunSpeed * forward};
    motion.turnRate = 0.0f;
}

AirborneClip::AirborneClip()
    : ProceduralClip(1.0f, true),
      jump_(Animator::StringToHash("Jump")),
      jumpLeg_(Animator::StringToHash("JumpLeg")) {}

void AirborneClip::Sample(const Animator& animator, float phase, HumanPose& pose, ClipMotion& motion) const {
    const float vertical = animator.GetFloat(jump_);
    // Zero counts as positive, so the left leg leads until "JumpLeg" goes negative.
    const float lead = animator.GetFloat(jumpLeg_) < 0.0f ? -1.0f : 1.0f;
    // At most one of rising and falling is above zero. Rising is full at 6 m/s up, falling at 10
    // m/s down: at 3 m/s up, rising is 0.5 and the front thigh stands at -57.5 degrees.
    const float rising = Mathf::Clamp01(vertical / 6.0f);
    const float falling = Mathf::Clamp01(-vertical / 10.0f);
    // Three whole waves per cycle, so the loop closes without a jump; a fraction would make the
    // arms snap at the wrap.
    const float flail = 6.0f * falling * std::sin(phase * kTau * 3.0f);

    // The leading leg reaches forward, the other trails; rising tucks both.
    const float front = -45.0f - 25.0f * rising + 15.0f * falling;
    const float back = 20.0f - 10.0f * rising;
    const bool leftLeads = lead > 0.0f;
    pose[HumanBone::LeftUpperLeg] = Pitch(leftLeads ? front : back);
    pose[HumanBone::RightUpperLeg] = Pitch(leftLeads ? back : front);
    pose[HumanBone::LeftLowerLeg] = Pitch(leftLeads ? 35.0f + 40.0f * rising : 60.0f);
    pose[HumanBone::RightLowerLeg] = Pitch(leftLeads ? 60.0f : 35.0f + 40.0f * rising);

    const float raise = 35.0f + 60.0f * falling;
    pose[HumanBone::LeftUpperArm] = Roll(-raise - flail) * Pitch(-25.0f * rising);
    pose[HumanBone::RightUpperArm] = Roll(raise + flail) * Pitch(-25.0f * rising);
    pose[HumanBone::LeftLowerArm] = Pitch(-30.0f);
    pose[HumanBone::RightLowerArm] = Pitch(-30.0f);
    pose[HumanBone::Spine] = Pitch(10.0f * rising - 8.0f * falling);
    pose[HumanBone::Head] = Pitch(12.0f * falling);
    // The vertical speed shapes the pose alone; no root movement is derived from it.
    motion = ClipMotion{};
}

SwimClip::SwimClip() : ProceduralClip(1.4f, true), forward_(Animator::StringToHash("Forward")) {}

void SwimClip::Sample(const Animator& animator, float phase, HumanPose& pose, ClipMotion& motion) const {
    const float forward = animator.GetFloat(forward_);
    const float a = phase * kTau;
    // The arms circle half a turn apart; the legs flutter four times a stroke.
    pose[HumanBone::Hips] = Pitch(50.0f);
    // Nearly undoes the 50 degree tilt of the hips, so the face looks ahead instead of down.
    pose[HumanBone::Head] = Pitch(-45.0f);
    // One full turn per cycle, so the arm is back where it began when the phase wraps. The strokes
    // keep their rhythm at any "Forward"; that value changes the root speed alone.
    pose[HumanBone::LeftUpperArm] = Roll(-15.0f) * Pitch(-phase * 360.0f);
    pose[HumanBone::RightUpperArm] = Roll(15.0f) * Pitch(-phase * 360.0f - 180.0f);
    pose[HumanBone::LeftLowerArm] = Pitch(-20.0f);
    pose[HumanBone::RightLowerArm] = Pitch(-20.0f);
    const float kick = 14.0f * std::sin(4.0f * a);
    pose[HumanBone::LeftUpperLeg] = Pitch(kick);
    pose[HumanBone::RightUpperLeg] = Pitch(-kick);
    // The knee bends beyond its 10 degrees while the thigh is behind the body and stays at 10
    // while it is in front.
    pose[HumanBone::LeftLowerLeg] = Pitch(10.0f + Positive(kick));
    pose[HumanBone::RightLowerLeg] = Pitch(10.0f + Positive(-kick));
    pose[HumanBone::LeftFoot] = Pitch(40.0f);
    pose[HumanBone::RightFoot] = Pitch(40.0f);
    motion.velocity = {0.0f, 0.0f, kSwimSpeed * forward};
    motion.turnRate = 0.0f;
}

// The state name must be that of the state this clip is set on, as Sample compares it with the
// current state. The base must not be null. A baseSpeed_ of 0 marks a base without a speed
// parameter, which then runs at 1.
ShootClip::ShootClip(std::shared_ptr<const ProceduralClip> base, std::string_view stateName,
                     std::string_view baseSpeedParameter)
    : ProceduralClip(1.0f, true),
      base_(std::move(base)),
      state_(Animator::StringToHash(stateName)),
      shootSpeed_(Animator::StringToHash("ShootSpeed")),
      baseSpeed_(baseSpeedParameter.empty() ? 0 : Animator::StringToHash(baseSpeedParameter)) {}

void ShootClip::Sample(const Animator& animator, float phase, HumanPose& pose, ClipMotion& motion) const {
    // The floor keeps the division for the pace finite when "ShootSpeed" is zero or negative.
    const float shootSpeed = std::max(animator.GetFloat(shootSpeed_), 1e-3f);
    const float baseSpeed = baseSpeed_ != 0 ? animator.GetFloat(baseSpeed_) : 1.0f;
    const float pace = baseSpeed / shootSpeed;
    // The base's phase from the seconds spent in this state; blending out of it, the own phase is
    // all there is, and the short blend hides the step.
    const AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    const float plays = info.shortNameHash == state_ ? info.normalizedTime : phase;
    // Plays times length over "ShootSpeed" is the real time in the state, which the base's own
    // speed and length turn into base cycles. With "ShootSpeed" 2, 2.5 plays of 1 s last 1.25 s;
    // over a 0.75 s stride that is 1.67 cycles, so phase 0.67. The whole plays must be counted, or
    // the stride would restart at every shot.
    float basePhase = plays * length * pace / std::max(base_->length, 1e-3f);
    basePhase = base_->loop ? Mathf::Repeat(basePhase, 1.0f) : Mathf::Clamp01(basePhase);
    base_->Sample(animator, basePhase, pose, motion);
    // Cancels the state's playback speed: at "ShootSpeed" 4 the pace is 0.25, so 4.4 m/s is handed
    // on as 1.1 and played four times as fast.
    motion.velocity = motion.velocity * pace;
    motion.turnRate *= pace;

    // The kick fades over the first tenth of the cycle; the shot leaves at its start.
    const float kick = 10.0f * Positive(1.0f - phase * 10.0f);
    // From here the arms replace what the base wrote, so this has to follow its Sample. The
    // shoulders are reset too, as a base may have turned them.
    pose[HumanBone::RightShoulder] = Quaternion::identity();
    pose[HumanBone::RightUpperArm] = Yaw(-4.0f) * Pitch(-88.0f - kick);
    pose[HumanBone::RightLowerArm] = Pitch(-4.0f - 0.5f * kick);
    pose[HumanBone::RightHand] = Pitch(-2.0f);
    pose[HumanBone::LeftShoulder] = Quaternion::identity();
    pose[HumanBone::LeftUpperArm] = Yaw(38.0f) * Pitch(-72.0f - 0.6f * kick);
    pose[HumanBone::LeftLowerArm] = Yaw(22.0f) * Pitch(-30.0f);
    pose[HumanBone::LeftHand] = Quaternion::identity();
}

DeathClip::DeathClip() : ProceduralClip(1.2f, false) {}

void DeathClip::Sample(const Animator&, float phase, HumanPose& pose, ClipMotion& motion) const {
    // The fall is over at phase 0.71, about 0.86 s into the 1.2 s clip; the clamp holds the lying
    // pose for the rest.
    const float t = Mathf::Clamp01(phase * 1.4f);
    // Eases in and out, so the body neither starts nor stops with a jerk.
    const float fall = t * t * (3.0f - 2.0f * t);
    // The knees give first, then the body tips over backward and straightens on the ground.
    const float buckle = std::sin(fall * Mathf::PI);
    // The buckle is back at zero when the fall ends, which leaves the legs straight. The hips,
    // 0.95 m up in the rig, end 0.17 m above the root.
    pose.hipsOffset = {0.0f, -0.78f * fall, -0.25f * fall};
    pose[HumanBone::Hips] = Pitch(-85.0f * fall);
    pose[HumanBone::LeftUpperLeg] = Pitch(-50.0f * buckle);
    pose[HumanBone::RightUpperLeg] = Pitch(-40.0f * buckle);
    pose[HumanBone::LeftLowerLeg] = Pitch(80.0f * buckle);
    pose[HumanBone::RightLowerLeg] = Pitch(70.0f * buckle);
    pose[HumanBone::LeftUpperArm] = Roll(-70.0f * fall);
    pose[HumanBone::RightUpperArm] = Roll(75.0f * fall);
    pose[HumanBone::Head] = Yaw(20.0f * fall);
    motion = ClipMotion{};
}

}  // namespace vc::humanoid
