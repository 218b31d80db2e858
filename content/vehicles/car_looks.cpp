/*
 * Draws the visible parts of a car from the measures in its CarModelSpec, with y = 0 at the
 * ground. Parts that are handled later, such as painted panels, brake lights, doors and tyres,
 * come back as pointers, while fixed ones go straight to DrawPart with a flat colour. The parts
 * drawn here directly share one set of meshes and materials, made on first use. Both sets of rear
 * lamps take their positions from EachRearLamp, which keeps the lit ones in front of the unlit
 * ones.
 */
#include "content/vehicles/car_looks.h"

#include <string>

#include "content/humanoid/humanoid_rig.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace vc {

namespace {

using humanoid::DrawPart;
using humanoid::ShapeKind;

constexpr Color kGlass{0.16f, 0.22f, 0.28f, 1.0f};
constexpr Color kTyre{0.07f, 0.07f, 0.08f, 1.0f};
constexpr Color kHub{0.62f, 0.63f, 0.66f, 1.0f};
// Stands in for paint, glass, tyre and hub alike on a wreck.
constexpr Color kBurnt{0.10f, 0.09f, 0.085f, 1.0f};
constexpr Color kLampOff{0.35f, 0.05f, 0.05f, 1.0f};
constexpr Color kHeadlight{0.95f, 0.95f, 0.85f, 1.0f};

// The cylinder has diameter 1 and height 1, so a part's local scale is directly its size in
// metres.
struct Shapes {
    std::shared_ptr<Mesh> box = Mesh::Box();
    std::shared_ptr<Mesh> cylinder = Mesh::Cylinder(0.5f, 1.0f, 16);
    std::shared_ptr<Material> plain = Material::Create(Color::white());
    std::shared_ptr<Material> brake =
        Material::Create(Color{0.9f, 0.08f, 0.06f, 1.0f}, Color{0.9f, 0.1f, 0.05f, 1.0f});
};

// Built on the first call and kept for the rest of the run. A change to one of these materials
// would show on every part that wears it.
const Shapes& TheShapes() {
    static const Shapes shapes;
    return shapes;
}

MeshRenderer* Box(GameObject& parent, const char* name, Vector3 centre, Vector3 size,
                  const std::shared_ptr<Material>& material) {
    GameObject* part = GameObject::Create(name, &parent);
    // The layer is read at this moment, so the parent's layer has to be set before anything is
    // drawn under it.
    part->set_layer(parent.layer());
    part->transform().SetLocalPosition(centre);
    part->transform().SetLocalScale(size);
    return part->AddComponent<MeshRenderer>(TheShapes().box, material);
}

// The lamps at the car's back, one a side.
template <class Draw>
void EachRearLamp(const CarModelSpec& spec, Draw draw) {
    // For the Universal the lamps are at y = 0.28 + 0.68 * 0.7 = 0.756 and x = 0.9 - 0.22 = 0.68
    // to each side.
    const float y = spec.clearance + spec.bodySize.y * 0.7f;
    const float x = spec.bodySize.x * 0.5f - 0.22f;
    for (const float side : {-1.0f, 1.0f}) draw(Vector3{side * x, y, -spec.bodySize.z * 0.5f});
}

}  // namespace

// Each call makes new materials, so two calls for the same model share none.
std::vector<std::shared_ptr<Material>> CarPaints(const CarModelSpec& spec) {
    std::vector<std::shared_ptr<Material>> paints;
    for (std::size_t i = 0; i < spec.paints.size(); ++i) {
        auto paint = Material::Create(spec.paints[i]);
        // Gives names such as "UniversalPaint0#colored".
        paint->name = std::string(spec.label) + "Paint" + std::to_string(i) + "#colored";
        paints.push_back(std::move(paint));
    }
    return paints;
}

std::vector<MeshRenderer*> DrawCarBody(GameObject& parent, const CarModelSpec& spec,
                                       const std::shared_ptr<Material>& paint) {
    const Vector3 b = spec.bodySize;
    const Vector3 c = spec.cabinSize;
    // With the Universal's measures bodyY is 0.28 + 0.34 = 0.62 and roofY, the top of the car, is
    // 0.28 + 0.68 + 0.6 = 1.56.
    const float bodyY = spec.clearance + b.y * 0.5f;
    const float roofY = spec.clearance + b.y + c.y;
    const bool burnt = paint == nullptr;
    std::vector<MeshRenderer*> painted;
    // Painted panels are collected so that the caller can change their coat later. Burnt ones are
    // not, which leaves the returned list empty for a wreck.
    const auto coat = [&](const char* name, Vector3 centre, Vector3 size) {
        if (burnt) {
            DrawPart(parent, ShapeKind::Box, centre, size, kBurnt);
            return;
        }
        painted.push_back(Box(parent, name, centre, size, paint));
    };
    coat("Body", {0.0f, bodyY, 0.0f}, b);
    // The cabin: a painted roof on four pillars, glass between them.
    coat("Roof", {0.0f, roofY - 0.04f, spec.cabinOffset}, {c.x, 0.08f, c.z});
    // The insets of 0.05 and 0.06 are half a pillar's width and depth, so the outer faces end
    // flush with the roof's edges.
    for (const float x : {-1.0f, 1.0f})
        for (const float z : {-1.0f, 1.0f})
            coat("Pillar", {x * (c.x * 0.5f - 0.05f), roofY - c.y * 0.5f, spec.cabinOffset + z * (c.z * 0.5f - 0.06f)},
                 {0.1f, c.y, 0.12f});
    // Slightly smaller than the cabin: the pillars stand 4 cm proud at the sides and 5 cm at the
    // ends, so no glass face shares a plane with them.
    DrawPart(parent, ShapeKind::Box, {0.0f, roofY - c.y * 0.5f, spec.cabinOffset}, {c.x - 0.08f, c.y - 0.08f, c.z - 0.1f},
             burnt ? kBurnt : kGlass);
    // Bumpers, front and back.
    for (const float z : {-1.0f, 1.0f})
        DrawPart(parent, ShapeKind::Box, {0.0f, spec.clearance + 0.12f, z * (b.z * 0.5f + 0.04f)}, {b.x + 0.04f, 0.2f, 0.12f},
                 spec.trim);
    // A wreck gets bumpers, still in the trim colour, but no lamps.
    if (burnt) return painted;
    for (const float x : {-1.0f, 1.0f})
        DrawPart(parent, ShapeKind::Box, {x * (b.x * 0.5f - 0.22f), spec.clearance + b.y * 0.7f, b.z * 0.5f + 0.01f},
                 {0.32f, 0.14f, 0.04f}, kHeadlight);
    EachRearLamp(spec, [&](Vector3 at) { DrawPart(parent, ShapeKind::Box, at, {0.3f, 0.14f, 0.04f}, kLampOff); });
    return painted;
}

// 'side' multiplies the hinge's x, so it has to be exactly -1 or +1. The hinge's name matters too:
// DoorAvatar in car_parts.cpp finds the door by it.
GameObject* DrawCarDoor(GameObject& parent, const CarModelSpec& spec, float side) {
    const float length = spec.cabinSize.z * 0.45f;
    const float height = spec.cabinSize.y - 0.12f;
    GameObject* hinge = GameObject::Create(side < 0.0f ? kLeftDoorName : kRightDoorName, &parent);
    hinge->set_layer(parent.layer());
    // For the Universal the hinge is at z = -0.45 + 1.3 - 0.12 = 0.73, and the 1.17 long panel
    // reaches back to -0.44.
    const float front = spec.cabinOffset + spec.cabinSize.z * 0.5f - 0.12f;
    hinge->transform().SetLocalPosition(
        {side * (spec.cabinSize.x * 0.5f + 0.02f), spec.clearance + spec.bodySize.y, front});
    // Centred half its length behind the hinge, so turning the hinge about y swings the rear edge
    // out and keeps the front edge in place.
    DrawPart(*hinge, ShapeKind::Box, {0.0f, height * 0.5f, -length * 0.5f}, {0.04f, height, length}, kGlass);
    DrawPart(*hinge, ShapeKind::Box, {0.0f, height, -length * 0.5f}, {0.05f, 0.04f, length}, spec.trim);
    return hinge;
}

std::vector<GameObject*> DrawTaillights(GameObject& parent, const CarModelSpec& spec) {
    std::vector<GameObject*> lights;
    EachRearLamp(spec, [&](Vector3 at) {
        // Larger than the unlit lamp by 1 cm on each edge and 1.5 cm further back, so it hides
        // that lamp without flickering against it.
        MeshRenderer* lamp = Box(parent, "Taillight", at - Vector3{0.0f, 0.0f, 0.015f}, {0.32f, 0.16f, 0.04f},
                                 TheShapes().brake);
        lights.push_back(lamp->gameObject());
    });
    return lights;
}

// The hub hangs on 'parent', not on the returned tyre, so it is 'parent' that has to turn for both
// to spin together.
GameObject* DrawWheel(GameObject& parent, const CarModelSpec& spec, bool burnt) {
    // The tyre's cylinder stands along y; the turned child lays its axle along x.
    GameObject* tyre = GameObject::Create("Tyre", &parent);
    tyre->set_layer(parent.layer());
    tyre->transform().SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
    const float d = spec.wheelRadius * 2.0f;
    // Scale applies before the rotation, so the wheel's width goes on y, the cylinder's own axis.
    tyre->transform().SetLocalScale({d, spec.wheelWidth, d});
    // The colour is set on the renderer because the plain material is shared by burnt and whole
    // tyres.
    tyre->AddComponent<MeshRenderer>(TheShapes().cylinder, TheShapes().plain)->color = burnt ? kBurnt : kTyre;
    // The hub is off the axis, so a turning wheel shows it turn.
    DrawPart(parent, ShapeKind::Box, {0.0f, spec.wheelRadius * 0.35f, 0.0f},
             {spec.wheelWidth + 0.02f, spec.wheelRadius * 0.5f, spec.wheelRadius * 0.5f}, burnt ? kBurnt : kHub);
    return tyre;
}

// The centre is one radius up, so the tyre just touches y = 0. The Universal's wheels stand at x =
// -0.78 and 0.78, y = 0.34.
std::vector<Vector3> WheelCentres(const CarModelSpec& spec) {
    const float x = spec.track * 0.5f;
    const float y = spec.wheelRadius;
    return {{-x, y, spec.frontAxle}, {x, y, spec.frontAxle}, {-x, y, spec.rearAxle}, {x, y, spec.rearAxle}};
}

}  // namespace vc
