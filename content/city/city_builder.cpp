/*
 * Turns a city layout into a tree of scene objects in three passes. The first creates the placed,
 * named objects, the second gives them colliders and layers if asked, and the third adds render
 * meshes to the same objects. The tree stays inactive until all passes are done, so it comes to
 * life as a whole.
 */
#include "content/city/city_builder.h"

#include "content/city/city_colliders.h"
#include "content/city/city_meshes.h"
#include "world/traffic/traffic_light.h"

namespace vc {
namespace {

GameObject* Place(const std::string& name, GameObject* parent, Vector3 position, float yaw = 0, float pitch = 0) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetPositionAndRotation(position, Quaternion::Euler(pitch, yaw, 0));
    return g;
}

// The ground and water boxes are centred on their objects in X and Z, so they cover the area only
// if the object stands at this midpoint.
Vector3 AreaCenter(const CityArea& a, float y) { return {(a.minX + a.maxX) * 0.5f, y, (a.minZ + a.maxZ) * 0.5f}; }

}  // namespace

GameObject* CityBuilder::Build(const CityOptions& options) {
    // The generated layout is a temporary that lives until the inner Build returns, which is long
    // enough for the pointers that Build keeps into it.
    return Build(CityGenerator::Generate(options.seed), options);
}

GameObject* CityBuilder::Build(const CityLayout& layout, const CityOptions& options) {
    GameObject* root = GameObject::Create("City", options.parent);
    // Components added below join an inactive tree; the matching SetActive(true) at the end must
    // stay after the last of them.
    root->SetActive(false);

    GameObject* ground = GameObject::Create("Ground", root);
    std::vector<std::pair<GameObject*, CityArea>> land;
    for (size_t i = 0; i < layout.land.size(); ++i) {
        const CityArea& a = layout.land[i];
        land.emplace_back(Place("Land_" + std::to_string(i + 1), ground, AreaCenter(a, CityLayout::kRoadY)), a);
    }
    GameObject* shore = Place("Shore", ground, AreaCenter(layout.shore, CityLayout::kRoadY));
    GameObject* water = Place("Water", root, AreaCenter(layout.water, CityLayout::kWaterY));

    GameObject* buildings = GameObject::Create("Buildings", root);
    // One list holds buildings, then ramps, then piers, and firstRamp and firstPier mark where
    // each group starts. The pointers refer to the layout's own boxes, so the layout must not
    // change during the build.
    std::vector<std::pair<GameObject*, const CityBox*>> boxes;
    boxes.reserve(layout.buildings.size() + layout.ramps.size() + layout.piers.size());
    for (const CityBox& b : layout.buildings) boxes.emplace_back(Place(b.name, buildings, b.center, b.yaw, b.pitch), &b);
    GameObject* ramps = GameObject::Create("Ramps", root);
    const size_t firstRamp = boxes.size();
    for (const CityBox& b : layout.ramps) boxes.emplace_back(Place(b.name, ramps, b.center, b.yaw, b.pitch), &b);
    GameObject* port = GameObject::Create("Piers", root);
    const size_t firstPier = boxes.size();
    for (const CityBox& b : layout.piers) boxes.emplace_back(Place(b.name, port, b.center, b.yaw, b.pitch), &b);

    GameObject* lights = GameObject::Create("TrafficLights", root);
    for (size_t i = 0; i < layout.trafficLights.size(); ++i) {
        const CityTrafficLight& l = layout.trafficLights[i];
        Place("TrafficLight_" + std::to_string(i + 1), lights, l.position, l.yaw)->AddComponent<TrafficLight>();
    }

    GameObject* sites = GameObject::Create("Sites", root);
    for (const CitySite& s : layout.sites) Place(s.name, sites, s.position, s.yaw);

    if (options.colliders) {
        CityColliders colliders;
        for (const auto& [object, area] : land) colliders.Ground(object, area);
        colliders.Shore(shore, layout.shore);
        colliders.Water(water, layout.water);
        for (size_t i = 0; i < boxes.size(); ++i) {
            // With 100 buildings and 12 ramps, indices 0 to 99 are buildings, 100 to 111 ramps,
            // and the rest piers.
            if (i < firstRamp) colliders.Building(boxes[i].first, *boxes[i].second);
            else if (i < firstPier) colliders.Ramp(boxes[i].first, *boxes[i].second);
            else colliders.Pier(boxes[i].first, *boxes[i].second);
        }
    }

    // Render meshes after the colliders, so each shape takes its object's physics layer.
    const CityMeshes::Palette palette = CityMeshes::MakePalette();
    CityMeshes::BuildStreets(layout, root, palette);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const auto& [object, box] = boxes[i];
        if (i < firstRamp) {
            // Buildings come first in the list, so this index is also the building's place in the
            // layout, and its wall material and tint depend on that order.
            const int n = static_cast<int>(i);
            CityMeshes::AddBox(object, *box, palette, palette.walls[CityMeshes::WallMaterialOf(n)],
                               CityMeshes::TintOf(*box, n));
        } else {
            CityMeshes::AddBox(object, *box, palette, i < firstPier ? palette.ramp : palette.pier, Color::white());
        }
    }
    CityMeshes::AddWater(water, layout.water, layout.shore, palette);
    CityMeshes::AddSun(root);

    root->SetActive(true);
    return root;
}

}  // namespace vc
