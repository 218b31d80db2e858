#include "content/humanoid/get_up_clips.h"

#include "content/humanoid/clip_angles.h"

namespace vc::humanoid {

using namespace clip_angles;

namespace {

// The hips of a body lying on the ground, and of one crouching, below their standing height.
constexpr float kLyingDrop = -0.83f;
constexpr float kCrouchDrop = -0.45f;

float Smooth(float from, float to, float t) {
    const float x = Mathf::Clamp01((t - from) / (to - from));
    return x * x * (3.0f - 2.0f * x);
}

// Lying (1) to crouching (0), then crouching (0) to standing (1): the hips' drop below standing.
float HipsDrop(float lying, float rise) {
    return (kLyingDrop * lying + kCrouchDrop * (1.0f - lying)) * (1.0f - rise);
}

}  // namespace

void GetUpFromBackClip::Sample(const Animator&, float phase, HumanPose& pose, ClipMotion& motion) const {
    const float lying = 1.0f - Smooth(0.0f, 0.45f, phase);
    const float rise = Smooth(0.45f, 1.0f, phase);
    // The knees come up while the body sits up and straighten as it rises.
    const float tuck = Smooth(0.05f, 0.4f, phase) * (1.0f - rise);
    pose.hipsOffset = {0.0f, HipsDrop(lying, rise), 0.0f};
    pose[HumanBone::Hips] = Pitch(-90.0f * lying);
    pose[HumanBone::Spine] = Pitch(35.0f * tuck);
    pose[HumanBone::Chest] = Pitch(15.0f * tuck);
    pose[HumanBone::LeftUpperLeg] = Pitch(-110.0f * tuck);
    pose[HumanBone::RightUpperLeg] = Pitch(-100.0f * tuck);
    pose[HumanBone::LeftLowerLeg] = Pitch(125.0f * tuck);
    pose[HumanBone::RightLowerLeg] = Pitch(115.0f * tuck);
    // The hands push off the ground behind the hips.
    pose[HumanBone::LeftUpperArm] = Pitch(40.0f * tuck) * Roll(-20.0f * lying);
    pose[HumanBone::RightUpperArm] = Pitch(40.0f * tuck) * Roll(20.0f * lying);
    motion = ClipMotion{};
}

void GetUpFromChestClip::Sample(const Animator&, float phase, HumanPose& pose, ClipMotion& motion) const {
    const float lying = 1.0f - Smooth(0.0f, 0.5f, phase);
    const float rise = Smooth(0.5f, 1.0f, phase);
    const float kneel = Smooth(0.1f, 0.5f, phase) * (1.0f - rise);
    const float push = lying * Smooth(0.0f, 0.2f, phase);
    pose.hipsOffset = {0.0f, HipsDrop(lying, rise), 0.0f};
    pose[HumanBone::Hips] = Pitch(90.0f * lying);
    pose[HumanBone::Spine] = Pitch(25.0f * kneel);
    pose[HumanBone::LeftUpperLeg] = Pitch(-95.0f * kneel);
    pose[HumanBone::RightUpperLeg] = Pitch(-85.0f * kneel);
    pose[HumanBone::LeftLowerLeg] = Pitch(120.0f * kneel);
    pose[HumanBone::RightLowerLeg] = Pitch(110.0f * kneel);
    // The arms reach under the chest and press the body up.
    pose[HumanBone::LeftUpperArm] = Pitch(-80.0f * push);
    pose[HumanBone::RightUpperArm] = Pitch(-80.0f * push);
    pose[HumanBone::LeftLowerArm] = Pitch(-30.0f * push);
    pose[HumanBone::RightLowerArm] = Pitch(-30.0f * push);
    motion = ClipMotion{};
}

std::shared_ptr<const AnimatorController> WakeUpController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>("WakeUpController");
        c->AddParameter(kGetUpFromBack, AnimatorControllerParameterType::Bool);
        c->AddParameter(kGetUpFromChest, AnimatorControllerParameterType::Bool);
        // Empty: the body keeps the pose it lies in until a flag picks its get-up.
        const int lying = c->AddState("Lying", 0.0f);
        const int back = c->AddState(kGetUpFromBack);
        c->SetClip(back, std::make_shared<GetUpFromBackClip>());
        const int chest = c->AddState(kGetUpFromChest);
        c->SetClip(chest, std::make_shared<GetUpFromChestClip>());
        c->SetDefaultState(lying);
        c->AddTransition(lying, back, {{AnimatorConditionMode::If, std::string(kGetUpFromBack), 0.0f}});
        c->AddTransition(lying, chest, {{AnimatorConditionMode::If, std::string(kGetUpFromChest), 0.0f}});
        return std::shared_ptr<const AnimatorController>(std::move(c));
    }();
    return controller;
}

}  // namespace vc::humanoid
