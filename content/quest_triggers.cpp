/*
 * Builds three quest trigger templates, each a trigger volume with its visible shapes as children
 * and its quest component on the root. The start and the point share the same build, a capsule
 * with a column over a ring; the vehicle point has a sphere and a flat ring, which TriggerRing
 * rescales when the sphere's radius changes. The shapes share one set of meshes and materials and
 * get their size from their transforms.
 */
#include "content/quest_triggers.h"

#include <memory>
#include <string>

#include "content/physics_layers.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "missions/points/qwest_point.h"
#include "missions/points/qwest_start.h"
#include "missions/points/qwest_vehicle_point.h"

namespace vc {
namespace {

// Built into the disc mesh, so rings keep a y scale of 1 and are lifted by half of this to rest on
// the ground.
constexpr float kRingThickness = 0.06f;

// The meshes are made at unit radius, so the x and z scale of a shape is its radius.
struct Looks {
    std::shared_ptr<Mesh> column = Mesh::Cylinder(1.0f, 1.0f);
    std::shared_ptr<Mesh> disc = Mesh::Cylinder(1.0f, kRingThickness);
    // Translucent and glowing: seen from afar and at night, the street still shows through.
    std::shared_ptr<Material> warm =
        Material::Create({1.0f, 0.82f, 0.25f, 0.35f}, {0.9f, 0.65f, 0.15f}, true);
    std::shared_ptr<Material> warmRing =
        Material::Create({1.0f, 0.75f, 0.2f, 0.6f}, {0.8f, 0.55f, 0.1f}, true);
    std::shared_ptr<Material> cyan = Material::Create({0.25f, 0.9f, 1.0f, 0.35f}, {0.1f, 0.7f, 0.85f}, true);
    std::shared_ptr<Material> cyanRing =
        Material::Create({0.25f, 0.9f, 1.0f, 0.6f}, {0.1f, 0.6f, 0.8f}, true);
    std::shared_ptr<Material> green =
        Material::Create({0.3f, 1.0f, 0.4f, 0.55f}, {0.15f, 0.75f, 0.25f}, true);
};

// Made on the first call and kept until the program ends. The looks are shared, so changing a
// material would recolour each shape that uses it.
const Looks& TheLooks() {
    static const Looks looks;
    return looks;
}

void AddShape(GameObject& parent, const char* name, const std::shared_ptr<Mesh>& mesh,
              const std::shared_ptr<Material>& material, Vector3 position, Vector3 scale) {
    GameObject* shape = GameObject::Create(name, &parent);
    shape->transform().SetLocalPosition(position);
    shape->transform().SetLocalScale(scale);
    shape->AddComponent<MeshRenderer>(mesh, material);
}

// A column of `height` and `radius` standing on the ground, over a ring a little wider.
void AddColumn(GameObject& root, float height, float radius, const std::shared_ptr<Material>& column,
               const std::shared_ptr<Material>& ring) {
    const Looks& looks = TheLooks();
    // The mesh is centred on its origin, so it is raised by half its height to stand at y 0. A
    // radius of 1.5 gives a ring of radius 2.
    AddShape(root, "Column", looks.column, column, {0.0f, height * 0.5f, 0.0f}, {radius, height, radius});
    const float ringRadius = radius + 0.5f;
    AddShape(root, "Ring", looks.disc, ring, {0.0f, kRingThickness * 0.5f, 0.0f},
             {ringRadius, 1.0f, ringRadius});
}

// The volume starts half a unit below the root, so it still reaches the ground when the root
// stands slightly above it: a height of 4 would put the centre at 1.5 and the ends at -0.5 and
// 3.5.
GameObject* TriggerRoot(const char* name, float radius) {
    GameObject* root = GameObject::CreateTemplate(name);
    root->set_layer(Layers::IgnoreRaycast);
    auto* volume = root->AddComponent<CapsuleCollider>();
    volume->SetRadius(radius);
    volume->SetHeight(QuestTriggerSizes::kTriggerHeight);
    volume->SetCenter({0.0f, QuestTriggerSizes::kTriggerHeight * 0.5f - 0.5f, 0.0f});
    volume->SetIsTrigger(true);
    return root;
}

}  // namespace

QuestTriggerTemplates BuildQuestTriggerTemplates() {
    using namespace QuestTriggerSizes;
    const Looks& looks = TheLooks();
    QuestTriggerTemplates templates;

    GameObject* start = TriggerRoot("QwestStart", kStartTriggerRadius);
    AddColumn(*start, kStartColumnHeight, kStartColumnRadius, looks.warm, looks.warmRing);
    templates.start = start->AddComponent<QwestStart>();

    GameObject* point = TriggerRoot("QwestPoint", kPointTriggerRadius);
    AddColumn(*point, kPointColumnHeight, kPointColumnRadius, looks.cyan, looks.cyanRing);
    templates.point = point->AddComponent<QwestPoint>();

    GameObject* vehicle = GameObject::CreateTemplate("QwestVehiclePoint");
    vehicle->set_layer(Layers::IgnoreRaycast);
    auto* sphere = vehicle->AddComponent<SphereCollider>();
    sphere->SetRadius(kVehiclePointRadius);
    sphere->SetIsTrigger(true);
    AddShape(*vehicle, "Ring", looks.disc, looks.green, {0.0f, kRingThickness * 0.5f, 0.0f},
             {kVehiclePointRadius, 1.0f, kVehiclePointRadius});
    auto* ring = vehicle->AddComponent<TriggerRing>();
    ring->trigger = sphere;
    // AddShape returns nothing, so the child is looked up by the name given above; the two names
    // must stay the same, and the shape must be added first.
    ring->ring = vehicle->transform().Find("Ring");
    templates.vehiclePoint = vehicle->AddComponent<QwestVehiclePoint>();
    templates.vehiclePoint->aud = vehicle->AddComponent<AudioSource>();
    return templates;
}

// Fits the ring as soon as the object is enabled, without waiting for the next LateUpdate.
void TriggerRing::OnEnable() {
    Follow();
}

void TriggerRing::LateUpdate() {
    Follow();
}

// Writes the scale only when the radius differs from the last one shown, so a steady trigger costs
// one comparison a frame. When the radius goes from 3 to 5, the ring is scaled to 5, 1, 5 once and
// later calls return early. A missing sphere or shape leaves everything as it is.
void TriggerRing::Follow() {
    const SphereCollider* sphere = trigger.get();
    Transform* shape = ring.get();
    if (sphere == nullptr || shape == nullptr || sphere->radius() == shownRadius_) return;
    shownRadius_ = sphere->radius();
    shape->SetLocalScale({shownRadius_, 1.0f, shownRadius_});
}

}  // namespace vc
