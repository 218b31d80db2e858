#pragma once
// CityMeshes: what the city looks like. Ground, roads and sidewalks are merged per material into a
// few large chunks (static geometry: a handful of draws for the whole city); buildings, ramps and
// piers are instances of one shared box with a few shared materials, each with its own tint so the
// camera can fade a single building; plus the water, the quay slope, a sun and the scene's fog.
#include <memory>

#include "content/city/city_layout.h"
#include "engine/prelude.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace vc {

class CityMeshes {
public:
    // Side of a ground chunk: small enough to be culled, large enough to keep the draws few.
    static constexpr float kChunkSize = 320.0f;
    // The block surfaces sit a little below the roads, so the two never fight for the same depth.
    static constexpr float kLotDrop = 0.15f;
    static constexpr int kWallMaterialCount = 4;
    // Name of the child that draws a box (buildings, ramps, piers): the box object keeps its unit
    // scale, so its collider keeps the layout's size.
    static constexpr const char* kShapeName = "Mesh";

    // The shared look: one box mesh, and the materials every city piece is drawn with.
    struct Palette {
        std::shared_ptr<Mesh> box;
        std::shared_ptr<Material> walls[kWallMaterialCount];
        std::shared_ptr<Material> ramp, pier, road, sidewalk, lot, water;
    };
    static Palette MakePalette();

    // Roads, sidewalks and block surfaces under a new "Streets" object of 'root', one object per
    // chunk and material ("Roads_2_3", "Sidewalks_2_3", "Lots_2_3"). Returns the "Streets" object.
    static GameObject* BuildStreets(const CityLayout& layout, GameObject* root, const Palette& palette);
    // A shape child of 'object' drawing 'box' with the palette's box mesh.
    static MeshRenderer* AddBox(GameObject* object, const CityBox& box, const Palette& palette,
                                std::shared_ptr<Material> material, Color tint);
    // The bay's surface (over the water area and the shore's slope) on the water object, which
    // stands at the surface's height.
    static MeshRenderer* AddWater(GameObject* water, const CityArea& area, const CityArea& shore,
                                  const Palette& palette);
    // Which wall material and tint a building gets: fixed per building, so every run looks alike.
    static int WallMaterialOf(int index);
    static Color TintOf(const CityBox& building, int index);

    // The sun and the haze over the city: applied while it is enabled, the default look after.
    class Atmosphere : public GameBehaviour {
    public:
        Atmosphere() = default;
        Atmosphere(const Atmosphere& other) = default;
        Atmosphere& operator=(const Atmosphere&) = delete;
        void OnEnable() override;
        void OnDisable() override;
    };
    // The "Sun" object with its light and the atmosphere, under 'root'.
    static GameObject* AddSun(GameObject* root);
};

}  // namespace vc
