#pragma once
// HumanPose: what a procedural clip makes of a humanoid at one moment: a local rotation per body
// bone (on top of the bone's rest rotation) and an offset of the hips from their rest place, in the
// rig's axes (a crouch lowers them). HumanBone names the bones an Avatar maps to the model's own.
#include <array>
#include <cstddef>
#include <string_view>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

enum class HumanBone : int {
    Hips,
    Spine,
    Chest,
    UpperChest,
    Neck,
    Head,
    LeftShoulder,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightShoulder,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    LeftToes,
    RightToes,
    Count
};

inline constexpr int kHumanBoneCount = static_cast<int>(HumanBone::Count);

// The bone's own name ("Hips", "LeftToes", ...); "?" for Count.
std::string_view HumanBoneName(HumanBone bone);
// The bone of that name; Count when there is none.
HumanBone HumanBoneFromName(std::string_view name);
// A model without toes stands on its feet: the bone looked up in its place (the bone itself for any
// other; Count for Count).
HumanBone FallbackBone(HumanBone bone);

struct HumanPose {
    std::array<Quaternion, kHumanBoneCount> rotations;
    Vector3 hipsOffset = Vector3::zero();

    HumanPose() { Reset(); }
    void Reset() {
        rotations.fill(Quaternion::identity());
        hipsOffset = Vector3::zero();
    }
    Quaternion& operator[](HumanBone b) { return rotations[static_cast<std::size_t>(b)]; }
    const Quaternion& operator[](HumanBone b) const { return rotations[static_cast<std::size_t>(b)]; }
    // Moves this pose toward 'other' by t (0: unchanged, 1: other), bone by bone.
    void BlendToward(const HumanPose& other, float t);
};

}  // namespace engine
