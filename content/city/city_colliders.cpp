/*
 * Gives city objects their physics layers and static collision shapes. Each method takes an object
 * already placed in the world and sizes its shape from the layout, so placement has to come first.
 * Layer numbers are looked up once, in the constructor, and shared by all the methods.
 */
#include "content/city/city_colliders.h"

#include <vector>

#include "camera/camera_trigger.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/mesh_collider.h"

namespace vc {
namespace {

// NameToLayer gives a negative number for an unknown name; the fallback keeps a usable layer index
// then.
int LayerOr(std::string_view name, int fallback) {
    const int layer = LayerMask::NameToLayer(name);
    return layer >= 0 ? layer : fallback;
}

constexpr float kGroundDepth = 10.0f;
constexpr float kSeabedY = -8.0f;

}  // namespace

CityColliders::CityColliders()
    : terrain_(LayerOr("Terrain", 0)), simpleStatic_(LayerOr("SimpleStaticObject", 0)), water_(LayerOr("Water", 4)) {}

void CityColliders::Ground(GameObject* object, const CityArea& area) {
    // The object stands at road height; the box hangs below it.
    object->set_layer(terrain_);
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize({area.maxX - area.minX, kGroundDepth, area.maxZ - area.minZ});
    // Half the 10 m depth downwards puts the box's top face exactly at the object's height.
    box->SetCenter({0, -kGroundDepth * 0.5f, 0});
}

void CityColliders::Shore(GameObject* object, const CityArea& area) {
    object->set_layer(terrain_);
    const Vector3 o = object->transform().position();
    const float x0 = area.minX - o.x, x1 = area.maxX - o.x;
    const float top = CityLayout::kRoadY - o.y, bottom = kSeabedY - o.y;
    const float z0 = area.minZ - o.z, z1 = area.maxZ - o.z;
    // Vertices are local, hence the subtraction of the object's position, which holds only for an
    // unrotated, unscaled object. The near edge is at road height and the far edge at the seabed;
    // the index order turns both triangles' faces upwards.
    std::vector<Vector3> vertices{{x0, top, z0}, {x1, top, z0}, {x0, bottom, z1}, {x1, bottom, z1}};
    object->AddComponent<MeshCollider>()->SetMesh(std::move(vertices), {0, 2, 1, 1, 2, 3});
}

void CityColliders::Water(GameObject* object, const CityArea& area) {
    // A trigger from the seabed up to the surface (the object's height), and the seabed itself.
    object->set_layer(water_);
    // A surface at -2 would give a depth of 6 and a centre 3 below the object, so the volume spans
    // -2 to -8.
    const float depth = object->transform().position().y - kSeabedY;
    auto* volume = object->AddComponent<BoxCollider>();
    volume->SetIsTrigger(true);
    volume->SetSize({area.maxX - area.minX, depth, area.maxZ - area.minZ});
    volume->SetCenter({0, -depth * 0.5f, 0});
    // The one volume in the city a camera can enter.
    object->AddComponent<CameraTrigger>();
    GameObject* seabed = GameObject::Create("Seabed", object);
    seabed->transform().SetPosition({object->transform().position().x, kSeabedY, object->transform().position().z});
    seabed->set_layer(terrain_);
    auto* floor = seabed->AddComponent<BoxCollider>();
    floor->SetSize({area.maxX - area.minX, 2.0f, area.maxZ - area.minZ});
    // The box is 2 m thick, so lowering its centre by 1 m leaves the top face at kSeabedY, where
    // the shore slope ends.
    floor->SetCenter({0, -1.0f, 0});
}

void CityColliders::Building(GameObject* object, const CityBox& box) {
    object->set_layer(simpleStatic_);
    // The box takes its place, yaw and pitch from the object's transform, so only the size is
    // needed.
    object->AddComponent<BoxCollider>()->SetSize(box.size);
}

void CityColliders::Ramp(GameObject* object, const CityBox& box) {
    // Ramps are driven on, like the ground.
    object->set_layer(terrain_);
    object->AddComponent<BoxCollider>()->SetSize(box.size);
}

void CityColliders::Pier(GameObject* object, const CityBox& box) {
    object->set_layer(terrain_);
    object->AddComponent<BoxCollider>()->SetSize(box.size);
}

}  // namespace vc
