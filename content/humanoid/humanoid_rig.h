#pragma once
// The procedural humanoid: a model of named bones under "metarig" (the names the characters code
// looks bones up by), each drawn as a few simple shapes in the colours of a HumanoidLook, its Avatar
// and the shared AnimatorController that poses it (humanoid_controller.h). The model is 1.8 m tall,
// stands on its origin and faces +z; "metarig" rests at identity.
#include <array>
#include <memory>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/prelude.h"

namespace vc::humanoid {

inline constexpr std::string_view kMetarig = "metarig";
inline constexpr std::string_view kHips = "mixamorig:Hips";
inline constexpr std::string_view kSpine = "mixamorig:Spine";
inline constexpr std::string_view kSpine1 = "mixamorig:Spine1";
inline constexpr std::string_view kSpine2 = "mixamorig:Spine2";
inline constexpr std::string_view kNeck = "mixamorig:Neck";
inline constexpr std::string_view kHead = "mixamorig:Head";
inline constexpr std::string_view kLeftShoulder = "mixamorig:LeftShoulder";
inline constexpr std::string_view kLeftArm = "mixamorig:LeftArm";
inline constexpr std::string_view kLeftForeArm = "mixamorig:LeftForeArm";
inline constexpr std::string_view kLeftHand = "mixamorig:LeftHand";
inline constexpr std::string_view kRightShoulder = "mixamorig:RightShoulder";
inline constexpr std::string_view kRightArm = "mixamorig:RightArm";
inline constexpr std::string_view kRightForeArm = "mixamorig:RightForeArm";
inline constexpr std::string_view kRightHand = "mixamorig:RightHand";
inline constexpr std::string_view kLeftUpLeg = "mixamorig:LeftUpLeg";
inline constexpr std::string_view kLeftLeg = "mixamorig:LeftLeg";
inline constexpr std::string_view kLeftFoot = "mixamorig:LeftFoot";
inline constexpr std::string_view kRightUpLeg = "mixamorig:RightUpLeg";
inline constexpr std::string_view kRightLeg = "mixamorig:RightLeg";
inline constexpr std::string_view kRightFoot = "mixamorig:RightFoot";
inline constexpr std::string_view kLeftToeBase = "mixamorig:LeftToeBase";
inline constexpr std::string_view kRightToeBase = "mixamorig:RightToeBase";
// Empty holders under the hands, where weapons and the rope hook are attached.
inline constexpr std::string_view kWeaponsPlaceholder = "WeaponsPlaceholder";
inline constexpr std::string_view kHookPlaceholder = "HookPlaceholder";
inline constexpr std::string_view kLeftWeaponsPlaceholder = "LeftWeaponsPlaceholder";

// Paths from the model's root.
inline constexpr std::string_view kHipsPath = "metarig/mixamorig:Hips";
inline constexpr std::string_view kRightHandPath =
    "metarig/mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:RightShoulder/"
    "mixamorig:RightArm/mixamorig:RightForeArm/mixamorig:RightHand";
inline constexpr std::string_view kLeftHandPath =
    "metarig/mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:LeftShoulder/"
    "mixamorig:LeftArm/mixamorig:LeftForeArm/mixamorig:LeftHand";

// Bone names in HumanBone order.
extern const std::array<std::string_view, kHumanBoneCount> kBoneNames;

inline constexpr float kHeight = 1.8f;

struct HumanoidLook {
    Color skin{0.87f, 0.68f, 0.54f, 1.0f};
    Color hair{0.16f, 0.10f, 0.07f, 1.0f};
    Color top{0.80f, 0.13f, 0.12f, 1.0f};     // torso and upper arms
    Color bottom{0.14f, 0.18f, 0.32f, 1.0f};  // hips and legs
    Color shoes{0.10f, 0.10f, 0.11f, 1.0f};
    // Hair down to the shoulders at the back; a peaked cap in the hair's colour.
    bool longHair = false;
    bool cap = false;
};

// The hero: a red jacket over dark blue trousers.
inline HumanoidLook HeroLook() {
    return HumanoidLook{};
}

enum class ShapeKind { Box, Sphere, Capsule };

// One drawn part under 'parent': a unit mesh scaled to 'size' (a capsule's y is its whole length),
// centred at 'centre', in the shared material tinted 'color'. Props and the rig draw with it.
GameObject* DrawPart(GameObject& parent, ShapeKind shape, Vector3 centre, Vector3 size, Color color);

// The avatar mapping HumanBone to the names above; one shared instance.
std::shared_ptr<const Avatar> HumanoidAvatar();

// Builds the model as a child of 'parent' named 'name': the object holds "metarig" and the bones
// with their shapes and the three placeholders. The model's origin is at the feet, at the parent's
// origin. Every shape shares one material (the colour is each renderer's tint), so many humans cost
// few draws.
GameObject* BuildHumanoid(GameObject& parent, const HumanoidLook& look = HeroLook(),
                          std::string_view name = "Model");

// Sets the animator up to play the humanoid under its object: the shared controller and the avatar.
void SetUpHumanoidAnimator(Animator& animator);

}  // namespace vc::humanoid
