/*
 * Builds the humanoid body out of named bone objects with simple tinted shapes hung on them, and
 * connects an animator to it. Bones are placed by offsets from their parent, hips upward and
 * outward, standing with the arms hanging; that is the rest pose the clips rotate. BuildHumanoid
 * creates only the model, so SetUpHumanoidAnimator has to be called for the animator that drives
 * it. The avatar finds bones by name, which ties the name table to the hierarchy built here.
 */
#include "content/humanoid/humanoid_rig.h"

#include <string>

#include "content/humanoid/humanoid_controller.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace vc::humanoid {

// The position in this table decides which human bone a name stands for, as HumanoidAvatar copies
// it index by index. Swapping two entries would make clips turn the wrong limb. The toes come
// last, not after their feet.
const std::array<std::string_view, kHumanBoneCount> kBoneNames = {
    kHips,         kSpine,     kSpine1,      kSpine2,       kNeck,          kHead,
    kLeftShoulder, kLeftArm,   kLeftForeArm, kLeftHand,     kRightShoulder, kRightArm,
    kRightForeArm, kRightHand, kLeftUpLeg,   kLeftLeg,      kLeftFoot,      kRightUpLeg,
    kRightLeg,     kRightFoot, kLeftToeBase, kRightToeBase,
};

namespace {

using Shape = ShapeKind;

// Sphere and capsule are 1 m across, so a part's scale can be its size in metres. The capsule is 2
// m tall, which DrawPart allows for.
struct Meshes {
    std::shared_ptr<Mesh> box = Mesh::Box();
    std::shared_ptr<Mesh> sphere = Mesh::Sphere(0.5f, 12, 8);
    std::shared_ptr<Mesh> capsule = Mesh::Capsule(0.5f, 2.0f, 12);
    // White: each renderer's tint gives its colour, so every human shares these draws.
    std::shared_ptr<Material> material = Material::Create(Color::white());
};

// Created at the first part drawn and kept until the program ends.
const Meshes& SharedMeshes() {
    static const Meshes meshes;
    return meshes;
}

GameObject* Bone(std::string_view name, GameObject* parent, Vector3 offset) {
    GameObject* bone = GameObject::Create(std::string(name), parent);
    // The layer is copied at creation, so the parent's must be set before its children are built.
    bone->set_layer(parent->layer());
    bone->transform().SetLocalPosition(offset);
    return bone;
}

void Draw(GameObject* bone, Shape shape, Vector3 centre, Vector3 size, Color color) {
    DrawPart(*bone, shape, centre, size, color);
}

// The sign of side and the right flag must agree: -1 with false, 1 with true. Each capsule reaches
// slightly past its joints so that no gap shows: the upper one spans 0.01 to -0.29 m, with the
// elbow at -0.28.
void BuildArm(GameObject* chest, float side, const HumanoidLook& look, bool right) {
    GameObject* shoulder = Bone(right ? kRightShoulder : kLeftShoulder, chest, {0.06f * side, 0.12f, 0.0f});
    GameObject* arm = Bone(right ? kRightArm : kLeftArm, shoulder, {0.13f * side, 0.0f, 0.0f});
    Draw(arm, Shape::Sphere, {0.0f, 0.0f, 0.0f}, {0.13f, 0.13f, 0.13f}, look.top);
    Draw(arm, Shape::Capsule, {0.0f, -0.14f, 0.0f}, {0.11f, 0.30f, 0.11f}, look.top);
    GameObject* fore = Bone(right ? kRightForeArm : kLeftForeArm, arm, {0.0f, -0.28f, 0.0f});
    Draw(fore, Shape::Capsule, {0.0f, -0.12f, 0.0f}, {0.09f, 0.27f, 0.09f}, look.top);
    GameObject* hand = Bone(right ? kRightHand : kLeftHand, fore, {0.0f, -0.25f, 0.0f});
    Draw(hand, Shape::Box, {0.0f, -0.06f, 0.01f}, {0.06f, 0.12f, 0.09f}, look.skin);
    // The placeholders are empty objects that move with the hand; the right hand carries two at
    // the same spot.
    if (right) {
        Bone(kWeaponsPlaceholder, hand, {0.0f, -0.08f, 0.03f});
        Bone(kHookPlaceholder, hand, {0.0f, -0.08f, 0.03f});
    } else {
        Bone(kLeftWeaponsPlaceholder, hand, {0.0f, -0.08f, 0.03f});
    }
}

// The offsets bring the sole to the model's origin: 0.95 - 0.04 - 0.43 - 0.40 puts the foot bone
// at 0.08 m, and its box reaches 0.08 below it. A longer leg needs higher hips, or the feet sink
// into the ground.
void BuildLeg(GameObject* hips, float side, const HumanoidLook& look, bool right) {
    GameObject* up = Bone(right ? kRightUpLeg : kLeftUpLeg, hips, {0.10f * side, -0.04f, 0.0f});
    Draw(up, Shape::Capsule, {0.0f, -0.21f, 0.0f}, {0.16f, 0.48f, 0.16f}, look.bottom);
    GameObject* leg = Bone(right ? kRightLeg : kLeftLeg, up, {0.0f, -0.43f, 0.0f});
    Draw(leg, Shape::Capsule, {0.0f, -0.20f, 0.0f}, {0.12f, 0.44f, 0.12f}, look.bottom);
    GameObject* foot = Bone(right ? kRightFoot : kLeftFoot, leg, {0.0f, -0.40f, 0.0f});
    Draw(foot, Shape::Box, {0.0f, -0.04f, 0.05f}, {0.10f, 0.08f, 0.25f}, look.shoes);
    // The ball of the foot: what a body lying on the ground rests its feet on.
    Bone(right ? kRightToeBase : kLeftToeBase, foot, {0.0f, -0.06f, 0.13f});
}

}  // namespace

// Size is the full extent in metres and centre is relative to the parent. The part is a child of
// its own, so its scale does not stretch the bones further down the limb.
GameObject* DrawPart(GameObject& parent, ShapeKind shape, Vector3 centre, Vector3 size, Color color) {
    const Meshes& m = SharedMeshes();
    GameObject* part = GameObject::Create("Shape", &parent);
    part->set_layer(parent.layer());
    part->transform().SetLocalPosition(centre);
    const std::shared_ptr<Mesh>* mesh = &m.box;
    Vector3 scale = size;
    if (shape == Shape::Sphere) mesh = &m.sphere;
    if (shape == Shape::Capsule) {
        mesh = &m.capsule;
        // Halved because the mesh is 2 m tall: a thigh of 0.48 gets scale 0.24 and comes out at
        // 0.48.
        scale = {size.x, size.y * 0.5f, size.z};
    }
    part->transform().SetLocalScale(scale);
    // The colour goes on the renderer. Setting it on the material would tint every human, since
    // they all share that one.
    part->AddComponent<MeshRenderer>(*mesh, m.material)->color = color;
    return part;
}

std::shared_ptr<const Avatar> HumanoidAvatar() {
    static const std::shared_ptr<const Avatar> avatar = [] {
        std::array<std::string, kHumanBoneCount> names;
        for (std::size_t i = 0; i < names.size(); ++i) names[i] = std::string(kBoneNames[i]);
        return std::make_shared<const Avatar>(std::move(names));
    }();
    return avatar;
}

// Spine, neck and head stack up from the hips: the head bone sits at 1.56 m and the hair tops out
// at 1.80.
GameObject* BuildHumanoid(GameObject& parent, const HumanoidLook& look, std::string_view name) {
    GameObject* model = GameObject::Create(std::string(name), &parent);
    model->set_layer(parent.layer());
    GameObject* metarig = Bone(kMetarig, model, Vector3::zero());
    GameObject* hips = Bone(kHips, metarig, {0.0f, 0.95f, 0.0f});
    Draw(hips, Shape::Box, {0.0f, -0.02f, 0.0f}, {0.34f, 0.18f, 0.20f}, look.bottom);
    GameObject* spine = Bone(kSpine, hips, {0.0f, 0.10f, 0.0f});
    Draw(spine, Shape::Box, {0.0f, 0.07f, 0.0f}, {0.32f, 0.15f, 0.19f}, look.top);
    GameObject* spine1 = Bone(kSpine1, spine, {0.0f, 0.13f, 0.0f});
    Draw(spine1, Shape::Box, {0.0f, 0.07f, 0.0f}, {0.35f, 0.15f, 0.20f}, look.top);
    GameObject* spine2 = Bone(kSpine2, spine1, {0.0f, 0.13f, 0.0f});
    Draw(spine2, Shape::Box, {0.0f, 0.08f, 0.0f}, {0.42f, 0.17f, 0.22f}, look.top);
    GameObject* neck = Bone(kNeck, spine2, {0.0f, 0.16f, 0.0f});
    Draw(neck, Shape::Capsule, {0.0f, 0.04f, 0.0f}, {0.09f, 0.12f, 0.09f}, look.skin);
    GameObject* head = Bone(kHead, neck, {0.0f, 0.09f, 0.0f});
    Draw(head, Shape::Sphere, {0.0f, 0.11f, 0.01f}, {0.22f, 0.25f, 0.23f}, look.skin);
    // Wider than the head and set higher and further back, so it covers the crown and leaves the
    // face free.
    Draw(head, Shape::Sphere, {0.0f, 0.16f, -0.01f}, {0.235f, 0.16f, 0.24f}, look.hair);
    if (look.longHair) Draw(head, Shape::Box, {0.0f, 0.02f, -0.09f}, {0.22f, 0.26f, 0.08f}, look.hair);
    if (look.cap) Draw(head, Shape::Box, {0.0f, 0.2f, 0.14f}, {0.2f, 0.025f, 0.12f}, look.hair);
    // The nose shows which way the head faces.
    Draw(head, Shape::Box, {0.0f, 0.10f, 0.12f}, {0.035f, 0.05f, 0.04f}, look.skin);
    // Arms hang from the upper spine and legs from the hips, so leaning the spine carries the arms
    // along and leaves the feet in place.
    BuildArm(spine2, -1.0f, look, false);
    BuildArm(spine2, 1.0f, look, true);
    BuildLeg(hips, -1.0f, look, false);
    BuildLeg(hips, 1.0f, look, true);
    return model;
}

// Takes the shared controller as it is now; sets added afterwards do not reach this animator.
void SetUpHumanoidAnimator(Animator& animator) {
    animator.SetAvatar(HumanoidAvatar());
    animator.SetController(HumanoidController());
}

}  // namespace vc::humanoid
