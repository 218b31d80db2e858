#pragma once
// Avatar: which transforms of a model are its body bones, by name. An Animator binds the names to the
// transforms under its object once (and again after Rebind, when the model is swapped). Bones rest
// facing the character's forward (+z) with up along +y; the look-at turns them from there.
#include <array>
#include <string>
#include <string_view>

#include "engine/anim/human_pose.h"

namespace engine {

class Transform;

class Avatar {
public:
    explicit Avatar(std::array<std::string, kHumanBoneCount> boneNames) : names_(std::move(boneNames)) {}

    const std::string& boneName(HumanBone bone) const { return names_[static_cast<std::size_t>(bone)]; }
    // Which body bone the model's bone of that name is; Count when none (or the name is empty).
    HumanBone FindBone(std::string_view modelBoneName) const;
    // The model's transform of the bone under 'root' (depth first), or null; missing toes give the
    // feet.
    Transform* FindBoneBelow(Transform& root, HumanBone bone) const;

private:
    std::array<std::string, kHumanBoneCount> names_;
};

}  // namespace engine
