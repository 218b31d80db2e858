/*
 * Draws each ride prop from boxes and spheres, and wraps the same drawing in two forms: an
 * inactive child for a rider to use, and a separate physical template for the prop left behind.
 * Both go through Draw, so a change to a shape shows in both. Draw also places the limb targets,
 * for the gyro and the bicycle only, and the loose form discards them.
 */
#include "content/npc/ride_props.h"

#include <string>

#include "content/humanoid/humanoid_rig.h"
#include "content/physics_layers.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"

namespace vc {

namespace {

using humanoid::DrawPart;
using humanoid::ShapeKind;

constexpr Color kSkateDeck{0.85f, 0.45f, 0.10f, 1.0f};
constexpr Color kWheel{0.12f, 0.12f, 0.13f, 1.0f};
constexpr Color kHoverDeck{0.15f, 0.80f, 0.95f, 1.0f};
constexpr Color kGyroBody{0.92f, 0.92f, 0.95f, 1.0f};
constexpr Color kFrame{0.85f, 0.12f, 0.55f, 1.0f};
constexpr Color kSeat{0.10f, 0.10f, 0.10f, 1.0f};

// Indexed by the value of RidePropKind, so the order must follow the enum; the gyro's loose
// template is named "LooseGyro".
constexpr const char* kNames[] = {"SkateBoard", "HoverBoard", "Gyro", "SmallBicycle"};

// The returned transform belongs to a child of the prop, so it is valid only as long as the prop
// exists.
Transform* Target(GameObject& prop, const char* name, Vector3 at) {
    GameObject* target = GameObject::Create(name, &prop);
    target->transform().SetLocalPosition(at);
    return &target->transform();
}

// Hands on the bar at (handY, handZ), feet side by side on the deck at footY.
void LimbTargets(GameObject& prop, float handY, float handZ, float footY, RidePropTargets& targets) {
    targets.leftHand = Target(prop, "LeftHandTarget", {-0.22f, handY, handZ});
    targets.rightHand = Target(prop, "RightHandTarget", {0.22f, handY, handZ});
    targets.leftFoot = Target(prop, "LeftFootTarget", {-0.12f, footY, 0.0f});
    targets.rightFoot = Target(prop, "RightFootTarget", {0.12f, footY, 0.0f});
    targets.footRotation = Target(prop, "FootRotation", {0.0f, footY, 0.0f});
}

// Two wheels across the heading at the deck's ends.
void SideWheels(GameObject& prop, float halfSpan) {
    for (const float side : {-1.0f, 1.0f})
        DrawPart(prop, ShapeKind::Sphere, {side * halfSpan, 0.11f, 0.0f}, {0.07f, 0.22f, 0.22f}, kWheel);
}

// Leaves 'targets' untouched for the skateboard and the hoverboard, so their pointers keep the
// null they started with.
void Draw(GameObject& prop, RidePropKind kind, RidePropTargets& targets) {
    switch (kind) {
        case RidePropKind::SkateBoard:
            DrawPart(prop, ShapeKind::Box, {0.0f, 0.09f, 0.0f}, {0.22f, 0.03f, 0.80f}, kSkateDeck);
            // Each wheel spans 0.005 to 0.065 in height, just under the deck, whose underside is
            // at 0.09 - 0.015 = 0.075.
            for (const float x : {-0.08f, 0.08f})
                for (const float z : {-0.28f, 0.28f})
                    DrawPart(prop, ShapeKind::Box, {x, 0.035f, z}, {0.05f, 0.06f, 0.06f}, kWheel);
            break;
        case RidePropKind::HoverBoard:
            DrawPart(prop, ShapeKind::Box, {0.0f, 0.1f, 0.0f}, {0.56f, 0.06f, 0.2f}, kHoverDeck);
            SideWheels(prop, 0.32f);
            break;
        case RidePropKind::Gyro:
            DrawPart(prop, ShapeKind::Box, {0.0f, 0.1f, 0.0f}, {0.5f, 0.06f, 0.26f}, kGyroBody);
            SideWheels(prop, 0.3f);
            DrawPart(prop, ShapeKind::Box, {0.0f, 0.6f, 0.16f}, {0.04f, 1.0f, 0.04f}, kGyroBody);
            DrawPart(prop, ShapeKind::Box, {0.0f, 1.1f, 0.16f}, {0.5f, 0.04f, 0.04f}, kWheel);
            // Hands share the bar's height and depth (1.1 and 0.16), and feet rest just above the
            // deck's top at 0.13. Move the bar or deck and these must follow.
            LimbTargets(prop, 1.1f, 0.16f, 0.14f, targets);
            break;
        case RidePropKind::SmallBicycle:
            for (const float z : {-0.42f, 0.42f})
                DrawPart(prop, ShapeKind::Sphere, {0.0f, 0.25f, z}, {0.05f, 0.5f, 0.5f}, kWheel);
            DrawPart(prop, ShapeKind::Box, {0.0f, 0.42f, 0.0f}, {0.05f, 0.05f, 0.8f}, kFrame);
            DrawPart(prop, ShapeKind::Box, {0.0f, 0.55f, -0.12f}, {0.05f, 0.35f, 0.05f}, kFrame);
            DrawPart(prop, ShapeKind::Box, {0.0f, 0.73f, -0.14f}, {0.14f, 0.04f, 0.22f}, kSeat);
            DrawPart(prop, ShapeKind::Box, {0.0f, 0.68f, 0.4f}, {0.05f, 0.55f, 0.05f}, kFrame);
            DrawPart(prop, ShapeKind::Box, {0.0f, 0.95f, 0.4f}, {0.5f, 0.04f, 0.04f}, kWheel);
            // Hands again match the bar, at 0.95 and 0.4; the feet are level with the wheel
            // centres at 0.25.
            LimbTargets(prop, 0.95f, 0.4f, 0.25f, targets);
            break;
    }
}

}  // namespace

GameObject* BuildRideProp(GameObject& parent, RidePropKind kind, RidePropTargets* targets) {
    GameObject* prop = GameObject::Create("RideProp", &parent);
    prop->set_layer(parent.layer());
    // Gives Draw somewhere to write when the caller wants no targets; the target children are
    // still created under the prop.
    RidePropTargets ignored;
    Draw(*prop, kind, targets != nullptr ? *targets : ignored);
    prop->SetActive(false);
    return prop;
}

// Unlike the rider's prop, this one is not switched off here and has its own layer, body and
// collider.
GameObject* BuildLoosePropTemplate(RidePropKind kind) {
    GameObject* prop = GameObject::CreateTemplate(std::string("Loose") + kNames[static_cast<int>(kind)]);
    prop->set_layer(Layers::SmallDynamic);
    RidePropTargets ignored;
    Draw(*prop, kind, ignored);
    const bool bicycle = kind == RidePropKind::SmallBicycle;
    auto* body = prop->AddComponent<Rigidbody>();
    body->SetMass(bicycle ? 8.0f : 3.0f);
    auto* box = prop->AddComponent<BoxCollider>();
    box->SetSize(bicycle ? Vector3{0.3f, 1.0f, 1.3f} : Vector3{0.6f, 0.2f, 0.8f});
    // The centre is half the box's height, so the box starts at the prop's origin: 0 to 1.0 for
    // the bicycle, 0 to 0.2 for the others.
    box->SetCenter({0.0f, bicycle ? 0.5f : 0.1f, 0.0f});
    return prop;
}

}  // namespace vc
