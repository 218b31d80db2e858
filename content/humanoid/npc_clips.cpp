/*
 * Poses the NPC humanoid by formula: each Sample turns the phase into joint angles in degrees, a
 * hips offset in metres and a root motion. The sines run over whole turns of the phase, so a clip
 * ends in the pose it began with and loops without a jump. Only the walk reads animator parameters
 * and moves the root; the other three hand back an empty motion. The clips hold no state of a
 * single character, so one instance can serve many NPCs.
 */
#include "content/humanoid/npc_clips.h"

#include <cmath>

#include "content/humanoid/clip_angles.h"
#include "content/humanoid/npc_controller.h"

namespace vc::humanoid {

using namespace clip_angles;

// The parameter names are hashed once here, so Sample looks them up by number instead of hashing
// text on each call.
NpcWalkClip::NpcWalkClip()
    : ProceduralClip(kNpcWalkCycleLength, true),
      speed_(Animator::StringToHash(kNpcSpeedParameter)),
      inPlace_(Animator::StringToHash(kNpcInPlaceParameter)) {}

void NpcWalkClip::Sample(const Animator& animator, float phase, HumanPose& pose, ClipMotion& motion) const {
    // 0 at a walk, 1 at a full run ("Speed" 2.5 and more).
    const float run = Mathf::Clamp01((animator.GetFloat(speed_) - 1.5f) / 1.0f);
    const float a = phase * kTau;

    // Negative pitch brings the thigh forward. The cosine puts the deepest knee bend where the
    // thigh passes under the body on its way forward: at legPhase 0 the swing is 0 and the bend is
    // 8 + 38 = 46 at a walk, 8 + 83 = 91 at a full run.
    const auto leg = [&](HumanBone up, HumanBone knee, HumanBone foot, float legPhase) {
        const float swing = -(26.0f + 20.0f * run) * std::sin(legPhase);
        const float bend = 8.0f + (38.0f + 45.0f * run) * Positive(std::cos(legPhase));
        pose[up] = Pitch(swing);
        pose[knee] = Pitch(bend);
        pose[foot] = Pitch(-0.35f * bend);
    };
    leg(HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot, a);
    leg(HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot, a + Mathf::PI);

    const auto arm = [&](HumanBone upper, HumanBone lower, float armPhase, float side) {
        const float swing = (18.0f + 26.0f * run) * std::sin(armPhase);
        pose[upper] = Roll(6.0f * side) * Pitch(swing);
        pose[lower] = Pitch(-(12.0f + 70.0f * run));
    };
    // Same phase as the left leg but the opposite sign, so an arm swings against the leg on its
    // own side: at a = pi/2 a walk has the left thigh at -26 and the left arm at +18.
    arm(HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, a, -1.0f);
    arm(HumanBone::RightUpperArm, HumanBone::RightLowerArm, a + Mathf::PI, 1.0f);

    // Twice the leg frequency gives one dip of the hips per step, two per cycle.
    const float bob = 0.5f + 0.5f * std::cos(2.0f * a);
    pose.hipsOffset = {0.0f, -(0.025f + 0.03f * run) * bob, 0.0f};
    pose[HumanBone::Hips] = Yaw((5.0f + 3.0f * run) * std::sin(a));
    pose[HumanBone::Spine] = Pitch(2.0f + 12.0f * run);
    // The chest twists against the hips, which keeps the shoulders from turning with the pelvis.
    pose[HumanBone::Chest] = Yaw(-(6.0f + 3.0f * run) * std::sin(a));
    pose[HumanBone::Head] = Pitch(-2.0f - 6.0f * run);

    // "Speed" is not multiplied in here: it is already the playback rate of the walk state, and
    // would count twice.
    motion.velocity = animator.GetBool(inPlace_) ? Vector3::zero() : Vector3{0.0f, 0.0f, kNpcWalkSpeed};
    motion.turnRate = 0.0f;
}

NpcIdleClip::NpcIdleClip() : ProceduralClip(4.0f, true) {}

void NpcIdleClip::Sample(const Animator&, float phase, HumanPose& pose, ClipMotion& motion) const {
    const float a = phase * kTau;
    const float shift = std::sin(a);
    pose.hipsOffset = {0.015f * shift, -0.005f, 0.0f};
    pose[HumanBone::Hips] = Roll(2.0f * shift);
    pose[HumanBone::Spine] = Roll(-2.0f * shift) * Pitch(1.5f * std::sin(2.0f * a));
    pose[HumanBone::Head] = Yaw(12.0f * std::sin(a + 1.0f));
    pose[HumanBone::LeftUpperArm] = Roll(-5.0f);
    pose[HumanBone::RightUpperArm] = Roll(5.0f);
    pose[HumanBone::LeftLowerArm] = Pitch(-10.0f);
    pose[HumanBone::RightLowerArm] = Pitch(-10.0f);
    // The thighs take back half of the hips' roll, so the legs lean less than the pelvis.
    pose[HumanBone::LeftUpperLeg] = Roll(-2.0f - shift);
    pose[HumanBone::RightUpperLeg] = Roll(2.0f - shift);
    motion = ClipMotion{};
}

NpcRideClip::NpcRideClip() : ProceduralClip(3.0f, true) {}

void NpcRideClip::Sample(const Animator&, float phase, HumanPose& pose, ClipMotion& motion) const {
    const float sway = std::sin(phase * kTau);
    // The feet stand on a deck about 0.1 m up; the bent knees take back most of it.
    pose.hipsOffset = {0.02f * sway, 0.04f, 0.0f};
    pose[HumanBone::LeftUpperLeg] = Roll(-10.0f) * Pitch(-25.0f);
    pose[HumanBone::RightUpperLeg] = Roll(10.0f) * Pitch(-25.0f);
    pose[HumanBone::LeftLowerLeg] = Pitch(40.0f);
    pose[HumanBone::RightLowerLeg] = Pitch(40.0f);
    // Thigh, knee and foot pitch add up to -25 + 40 - 15 = 0, which keeps the soles level on the
    // deck.
    pose[HumanBone::LeftFoot] = Pitch(-15.0f);
    pose[HumanBone::RightFoot] = Pitch(-15.0f);
    pose[HumanBone::Spine] = Roll(3.0f * sway) * Pitch(10.0f);
    pose[HumanBone::LeftUpperArm] = Roll(-35.0f - 5.0f * sway) * Pitch(-10.0f);
    pose[HumanBone::RightUpperArm] = Roll(35.0f - 5.0f * sway) * Pitch(-10.0f);
    pose[HumanBone::LeftLowerArm] = Pitch(-25.0f);
    pose[HumanBone::RightLowerArm] = Pitch(-25.0f);
    pose[HumanBone::Head] = Pitch(-8.0f);
    motion = ClipMotion{};
}

NpcBicycleClip::NpcBicycleClip() : ProceduralClip(0.8f, true) {}

void NpcBicycleClip::Sample(const Animator&, float phase, HumanPose& pose, ClipMotion& motion) const {
    const float a = phase * kTau;
    // Sitting on a saddle below the standing hips; the pedals turn half a turn apart.
    pose.hipsOffset = {0.0f, -0.22f, -0.05f};
    const auto leg = [&](HumanBone up, HumanBone knee, HumanBone foot, float legPhase) {
        pose[up] = Pitch(-62.0f + 22.0f * std::sin(legPhase));
        // The knee folds as the thigh lifts: 95 with the thigh at -84, 45 with it at -40. The
        // cosine term makes the way up differ from the way down, so the foot goes round instead of
        // back and forth.
        pose[knee] = Pitch(70.0f - 25.0f * std::sin(legPhase) + 10.0f * std::cos(legPhase));
        pose[foot] = Pitch(-10.0f);
    };
    leg(HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot, a);
    leg(HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot, a + Mathf::PI);
    pose[HumanBone::Spine] = Pitch(22.0f);
    pose[HumanBone::LeftUpperArm] = Roll(-8.0f) * Pitch(-55.0f);
    pose[HumanBone::RightUpperArm] = Roll(8.0f) * Pitch(-55.0f);
    pose[HumanBone::LeftLowerArm] = Pitch(-20.0f);
    pose[HumanBone::RightLowerArm] = Pitch(-20.0f);
    pose[HumanBone::Head] = Pitch(-20.0f);
    motion = ClipMotion{};
}

}  // namespace vc::humanoid
