// The humanoid ragdoll: a copy of the rig with a body on each of eleven bones. Bodies are added
// parent first, so each step writes a parent's pose before its children's.
#include "content/ragdoll/humanoid_ragdoll.h"

#include <cmath>
#include <string>
#include <string_view>

#include "characters/ragdolls/ragdoll_status.h"
#include "characters/ragdolls/ragdoll_wake_uper.h"
#include "characters/sensors/water_sensor.h"
#include "content/humanoid/get_up_clips.h"
#include "content/humanoid/humanoid_rig.h"
#include "content/physics_layers.h"
#include "engine/anim/animator.h"
#include "engine/core/instantiate.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"

namespace vc {

namespace {

enum class Shape { Box, Capsule, Sphere };
enum class Link { None, Cone, Hinge };

struct BonePart {
    const char* bone;
    const char* towards;  // the bone its shape reaches to
    float mass;
    Shape shape;
    float thickness;  // radius, or the box's width
    Link link;
    // Cone: swing about the sideways axis, about the third axis, twist either way; hinge: bend.
    float swing1, swing2, twist;
};

// 75 kg in all; limits in degrees.
constexpr BonePart kParts[] = {
    {"mixamorig:Hips", "mixamorig:Spine", 15.0f, Shape::Box, 0.32f, Link::None, 0, 0, 0},
    {"mixamorig:Spine1", "mixamorig:Neck", 17.0f, Shape::Box, 0.34f, Link::Cone, 30, 20, 20},
    {"mixamorig:Head", "", 5.0f, Shape::Sphere, 0.11f, Link::Cone, 40, 30, 45},
    {"mixamorig:LeftArm", "mixamorig:LeftForeArm", 2.5f, Shape::Capsule, 0.05f, Link::Cone, 80, 60, 60},
    {"mixamorig:LeftForeArm", "mixamorig:LeftHand", 2.0f, Shape::Capsule, 0.045f, Link::Hinge, 140, 0, 0},
    {"mixamorig:RightArm", "mixamorig:RightForeArm", 2.5f, Shape::Capsule, 0.05f, Link::Cone, 80, 60, 60},
    {"mixamorig:RightForeArm", "mixamorig:RightHand", 2.0f, Shape::Capsule, 0.045f, Link::Hinge, 140, 0, 0},
    {"mixamorig:LeftUpLeg", "mixamorig:LeftLeg", 9.0f, Shape::Capsule, 0.08f, Link::Cone, 60, 35, 30},
    {"mixamorig:LeftLeg", "mixamorig:LeftFoot", 5.5f, Shape::Capsule, 0.06f, Link::Hinge, 140, 0, 0},
    {"mixamorig:RightUpLeg", "mixamorig:RightLeg", 9.0f, Shape::Capsule, 0.08f, Link::Cone, 60, 35, 30},
    {"mixamorig:RightLeg", "mixamorig:RightFoot", 5.5f, Shape::Capsule, 0.06f, Link::Hinge, 140, 0, 0},
};

constexpr const char* kUntweakable = "Untweakable";
constexpr float kSensorRadius = 0.15f;

Transform* FindDeep(const Transform& root, std::string_view name) {
    for (int i = 0; i < root.childCount(); ++i) {
        Transform* child = root.GetChild(i);
        if (child->name() == name) return child;
        if (Transform* t = FindDeep(*child, name)) return t;
    }
    return nullptr;
}

int DominantAxis(Vector3 v) {
    const Vector3 a{std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
    return a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
}

void SetLayerDeep(Transform& t, int layer) {
    t.gameObject()->set_layer(layer);
    for (int i = 0; i < t.childCount(); ++i) SetLayerDeep(*t.GetChild(i), layer);
}

// The bone's shape, from the bone to the one it reaches (in the bone's own axes).
void AddShape(GameObject& bone, const BonePart& part, Vector3 reach) {
    const float length = reach.Magnitude();
    switch (part.shape) {
        case Shape::Box: {
            auto* box = bone.AddComponent<BoxCollider>();
            Vector3 size{part.thickness, part.thickness, part.thickness * 0.6f};
            const int axis = DominantAxis(reach);
            size[axis] = std::max(length, 0.1f);
            box->SetSize(size);
            box->SetCenter(reach * 0.5f);
            break;
        }
        case Shape::Capsule: {
            auto* capsule = bone.AddComponent<CapsuleCollider>();
            capsule->SetRadius(part.thickness);
            capsule->SetDirection(DominantAxis(reach));
            capsule->SetHeight(length + part.thickness);
            capsule->SetCenter(reach * 0.5f);
            break;
        }
        case Shape::Sphere: {
            auto* sphere = bone.AddComponent<SphereCollider>();
            sphere->SetRadius(part.thickness);
            sphere->SetCenter(reach.Normalized() * part.thickness);
            break;
        }
    }
}

// The bone's joint to the nearest body above it; axes worked out in the world, then made local.
void AddJoint(GameObject& bone, const BonePart& part, Vector3 limbWorld, const Transform& model) {
    Transform* parent = bone.transform().parent();
    Rigidbody* above = parent != nullptr ? parent->GetComponentInParent<Rigidbody>(true) : nullptr;
    if (above == nullptr || part.link == Link::None) return;
    const Transform& t = bone.transform();
    const Vector3 limb = limbWorld.SqrMagnitude() > 1e-8f ? limbWorld.Normalized() : Vector3::up();
    if (part.link == Link::Hinge) {
        // Knees bend the foot back, elbows the hand forward: positive angles by the right hand.
        const bool leg = std::string_view(part.bone).find("Leg") != std::string_view::npos;
        const Vector3 bend = leg ? -model.forward() : model.forward();
        Vector3 axis = Vector3::Cross(limb, Vector3::ProjectOnPlane(bend, limb).Normalized());
        if (axis.SqrMagnitude() < 1e-6f) axis = model.right();
        auto* hinge = bone.AddComponent<HingeJoint>();
        hinge->SetAxis(t.InverseTransformDirection(axis));
        hinge->SetUseLimits(true);
        hinge->SetLimits({0.0f, part.swing1});
        hinge->SetConnectedBody(above);
        return;
    }
    auto* joint = bone.AddComponent<CharacterJoint>();
    joint->SetAxis(t.InverseTransformDirection(limb));
    joint->SetSwingAxis(t.InverseTransformDirection(model.right()));
    joint->SetSwingLimits(part.swing1, part.swing2);
    joint->SetTwistLimits(-part.twist, part.twist);
    joint->SetConnectedBody(above);
}

// The drawn shapes ride their bones rigidly: the get-up blend moves the bones only.
void TagShapesUntweakable(Transform& t, bool isRoot) {
    const std::string& name = t.name();
    const bool bone = isRoot || name == "metarig" || name.rfind("mixamorig:", 0) == 0;
    if (!bone) t.gameObject()->set_tag(kUntweakable);
    for (int i = 0; i < t.childCount(); ++i) TagShapesUntweakable(*t.GetChild(i), false);
}

// The sensor each knock-down places at the chest: a small trigger that tells the ragdoll it is in water.
GameObject* BoneSourceTemplate() {
    GameObject* sensor = GameObject::CreateTemplate("RagdollBoneSensor");
    sensor->set_layer(Layers::NPCWaterProbe);
    sensor->set_tag(kUntweakable);
    auto* trigger = sensor->AddComponent<SphereCollider>();
    trigger->SetRadius(kSensorRadius);
    trigger->SetIsTrigger(true);
    sensor->AddComponent<WaterSensor>();
    return sensor;
}

void CopyPose(Transform& part, const Transform& source) {
    part.SetLocalPosition(source.localPosition());
    part.SetLocalRotation(source.localRotation());
    part.SetLocalScale(source.localScale());
    for (int i = 0; i < part.childCount(); ++i) {
        Transform* child = part.GetChild(i);
        for (int j = 0; j < source.childCount(); ++j) {
            const Transform* like = source.GetChild(j);
            if (like->name() == child->name()) {
                CopyPose(*child, *like);
                break;
            }
        }
    }
}

}  // namespace

Transform* RagdollHips(const GameObject& ragdoll) {
    if (Transform* hips = ragdoll.transform().Find("metarig/mixamorig:Hips")) return hips;
    return FindDeep(ragdoll.transform(), "mixamorig:Hips");
}

GameObject* BuildHumanoidRagdoll(GameObject& model, Transform* parent) {
    if (RagdollHips(model) == nullptr && model.name() != "mixamorig:Hips") return nullptr;
    const Transform& source = model.transform();
    GameObject* ragdoll = Instantiate(&model, source.position(), source.rotation(), parent);
    if (ragdoll == nullptr) return nullptr;
    ragdoll->SetActive(false);
    ragdoll->set_name(model.name() + "Ragdoll");
    // The copy is drawn and moved by its bodies only.
    for (Animator* a : ragdoll->GetComponentsInChildren<Animator>(true)) a->SetEnabled(false);
    for (Rigidbody* rb : ragdoll->GetComponentsInChildren<Rigidbody>(true)) Object::DestroyImmediate(rb);
    for (Collider* c : ragdoll->GetComponentsInChildren<Collider>(true)) Object::DestroyImmediate(c);
    SetLayerDeep(ragdoll->transform(), Layers::SmallDynamic);

    const Transform& root = ragdoll->transform();
    for (const BonePart& part : kParts) {
        Transform* bone = FindDeep(root, part.bone);
        if (bone == nullptr) continue;
        const Transform* towards = part.towards[0] != '\0' ? FindDeep(*bone, part.towards) : nullptr;
        // The head reaches on the way up from the neck.
        Vector3 reachWorld = towards != nullptr ? towards->position() - bone->position() : Vector3::zero();
        if (towards == nullptr && bone->parent() != nullptr) {
            const Vector3 up = bone->position() - bone->parent()->position();
            reachWorld = (up.SqrMagnitude() > 1e-8f ? up.Normalized() : Vector3::up()) * 0.2f;
        }
        const Vector3 reach = Quaternion::Inverse(bone->rotation()) * reachWorld;
        auto* rb = bone->gameObject()->AddComponent<Rigidbody>();
        rb->SetMass(part.mass);
        rb->SetAngularDrag(0.5f);
        AddShape(*bone->gameObject(), part, reach);
        AddJoint(*bone->gameObject(), part, reachWorld, root);
    }
    TagShapesUntweakable(ragdoll->transform(), true);
    // The get-up is played on the ragdoll's own skeleton; the animator stays off while it lies.
    auto* animator = ragdoll->GetComponent<Animator>();
    if (animator == nullptr) animator = ragdoll->AddComponent<Animator>();
    animator->SetAvatar(humanoid::HumanoidAvatar());
    animator->SetController(nullptr);
    animator->SetEnabled(false);
    if (Transform* hips = RagdollHips(*ragdoll)) {
        GameObject* wake = GameObject::Create("RagdollWakeUper", hips->gameObject());
        wake->set_layer(Layers::SmallDynamic);
        wake->set_tag(kUntweakable);
        auto* status = wake->AddComponent<RagdollStatus>();
        status->BoneSource = BoneSourceTemplate();
        auto* wakeUper = wake->AddComponent<RagdollWakeUper>();
        wakeUper->WakeUpAnimController = humanoid::WakeUpController();
        wakeUper->WakeUpFromBackAnimationLength = humanoid::kGetUpFromBackLength;
        wakeUper->WakeUpFromChestAnimLength = humanoid::kGetUpFromChestLength;
        // The ground under a body getting up: the terrain and the static world.
        wakeUper->RayLayerMask = (1 << Layers::Default) | (1 << Layers::Terrain) |
                                 (1 << Layers::SimpleStaticObject) | (1 << Layers::ComplexStaticObject);
        // Built in the model's rest pose: the get-up clips pose from it.
        wakeUper->RememberRestPose(*animator);
    }
    return ragdoll;
}

void PoseRagdollLike(GameObject& ragdoll, const GameObject& model, Vector3 velocity) {
    Transform& root = ragdoll.transform();
    const Transform& source = model.transform();
    root.SetPositionAndRotation(source.position(), source.rotation());
    for (int i = 0; i < root.childCount(); ++i) {
        Transform* child = root.GetChild(i);
        for (int j = 0; j < source.childCount(); ++j) {
            if (source.GetChild(j)->name() == child->name()) {
                CopyPose(*child, *source.GetChild(j));
                break;
            }
        }
    }
    ragdoll.SetActive(true);
    for (Rigidbody* rb : ragdoll.GetComponentsInChildren<Rigidbody>()) {
        rb->SetIsKinematic(false);
        rb->SetVelocity(velocity);
    }
}

}  // namespace vc
