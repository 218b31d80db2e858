/*
 * Turns a finished CityLayout into scene objects: street, sidewalk, lot and shore surfaces, boxes,
 * the water sheet, the sun and the haze. The ground is gathered first, as flat pieces merged into
 * one mesh per grid cell and surface kind, and objects are made for those meshes afterwards. Boxes
 * share one mesh and get their size from a scaled child object. Wall material and shade come from
 * hashing a building's index, so nothing here draws random numbers and the same layout gives the
 * same look.
 */
#include "content/city/city_meshes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/physics/layer_mask.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"

namespace vc {
namespace {

// Street ends closer than this meet at the same crossroad.
constexpr float kSameNode = 0.5f;
// Where the chunk grid starts (west and south of every piece of the city).
constexpr float kChunkOriginX = -1000.0f;
constexpr float kChunkOriginZ = -600.0f;

// Used for both the fog and the background, so distant geometry fades into the colour behind it.
constexpr Color kHaze{0.66f, 0.75f, 0.86f, 1.0f};

// The values index kSurfaceNames and the materials array in Emit and are the last part of the
// chunk key, so all three must keep the same order.
enum Surface { kRoad, kSidewalk, kLot, kSurfaceCount };
constexpr const char* kSurfaceNames[kSurfaceCount] = {"Roads", "Sidewalks", "Lots"};

// Mixes the bits in unsigned arithmetic, where overflow wraps, so results match on every machine.
// Each step can be undone, so different inputs never collide before the caller takes a remainder.
// Zero stays zero.
std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

int LayerOr(std::string_view name, int fallback) {
    const int layer = LayerMask::NameToLayer(name);
    return layer >= 0 ? layer : fallback;
}

// The street ends that meet at a point, as directions pointing away from it.
struct Arm {
    Vector3 direction;
    float halfWidth;
};

// Collects quads in chunks_ and turns them into objects at the end. It keeps references to the
// layout and palette, which must outlive it. chunks_ is never cleared, so one instance serves one
// Build.
class StreetSurfaces {
public:
    StreetSurfaces(const CityLayout& layout, GameObject* root, const CityMeshes::Palette& palette)
        : layout_(layout), root_(root), palette_(palette), plane_(Mesh::Plane(1.0f, 1.0f)) {}

    // Emit has to come last: a chunk may take quads from several streets and areas, and its mesh
    // is complete only when all of them have been added.
    GameObject* Build() {
        for (const CityStreet& s : layout_.streets) Street(s);
        for (const CityArea& a : layout_.land) Lots(a);
        Shore(layout_.shore);
        return Emit();
    }

private:
    // A flat rectangle centred at 'center', 'width' across and 'length' along the yaw.
    void Quad(Surface surface, Vector3 center, float yawDegrees, float width, float length) {
        // Empty pieces are normal input: a sidewalk cut back at both ends can run out of length,
        // and an area ending exactly on a grid line gives a strip of zero width.
        if (width <= 0.0f || length <= 0.0f) return;
        Append(surface, center, Quaternion::Euler(0, yawDegrees, 0), {width, 1.0f, length});
    }
    void Append(Surface surface, Vector3 center, Quaternion rotation, Vector3 scale) {
        // The centre alone picks the chunk, so a long street is not split and may reach past its
        // cell. Floor, unlike a plain cast, keeps cells below the origin distinct from cell 0.
        const int cx = static_cast<int>(std::floor((center.x - kChunkOriginX) / CityMeshes::kChunkSize));
        const int cz = static_cast<int>(std::floor((center.z - kChunkOriginZ) / CityMeshes::kChunkSize));
        std::shared_ptr<Mesh>& mesh = chunks_[{cx, cz, surface}];
        if (!mesh) mesh = std::make_shared<Mesh>();
        // Vertices are kept relative to the chunk's corner, which is where its object stands.
        const Vector3 corner = ChunkCorner(cx, cz);
        mesh->Append(*plane_, Matrix4x4::TRS(center - corner, rotation, scale));
    }
    static Vector3 ChunkCorner(int cx, int cz) {
        return {kChunkOriginX + static_cast<float>(cx) * CityMeshes::kChunkSize, 0.0f,
                kChunkOriginZ + static_cast<float>(cz) * CityMeshes::kChunkSize};
    }

    // Scans every street for each call. 'except' is compared by address, so it must point into
    // layout_.streets, not at a copy.
    std::vector<Arm> ArmsAt(Vector3 p, const CityStreet* except) const {
        std::vector<Arm> arms;
        for (const CityStreet& s : layout_.streets) {
            if (&s == except) continue;
            if (Vector3::Distance(s.from, p) < kSameNode) arms.push_back({(s.to - s.from).Normalized(), s.halfWidth});
            else if (Vector3::Distance(s.to, p) < kSameNode) arms.push_back({(s.from - s.to).Normalized(), s.halfWidth});
        }
        return arms;
    }

    // One street piece: the carriageway, reaching across the crossroads at its ends, and a sidewalk
    // on each side that stops at the kerb of a street leaving to that side and turns the corner
    // where a street leaves to the other side only.
    void Street(const CityStreet& s) {
        Vector3 along = s.to - s.from;
        along.y = 0.0f;
        const float length = along.Magnitude();
        // Also guards the division below against a zero length.
        if (length <= 0.01f) return;
        along = along / length;
        // The right-hand side when looking from 'from' to 'to': heading +z gives +x. Index 0 below
        // means this side, 1 the opposite one.
        const Vector3 side{along.z, 0.0f, -along.x};
        const float yaw = std::atan2(along.x, along.z) * 57.29578f;

        float extend[2] = {0.0f, 0.0f};          // road past each end
        float walk[2][2] = {{0, 0}, {0, 0}};     // sidewalk change at [end][side]: + longer, - shorter
        const Vector3 ends[2] = {s.from, s.to};
        for (int e = 0; e < 2; ++e) {
            float cross = 0.0f;
            float toSide[2] = {0.0f, 0.0f};
            for (const Arm& arm : ArmsAt(ends[e], &s)) {
                // Arms within 60 degrees of this street's line, ahead or behind, count as its
                // continuation and leave the ends alone.
                if (std::fabs(Vector3::Dot(arm.direction, along)) > 0.5f) continue;  // straight on
                cross = std::max(cross, arm.halfWidth);
                const int k = Vector3::Dot(arm.direction, side) > 0.0f ? 0 : 1;
                toSide[k] = std::max(toSide[k], arm.halfWidth);
            }
            extend[e] = cross;
            // For example, one street of half width 6 leaving to the right shortens the right
            // sidewalk by 6 and lengthens the left by 6 + 3 = 9. With nothing crossing, both stay
            // as they are.
            for (int k = 0; k < 2; ++k) {
                if (toSide[k] > 0.0f) walk[e][k] = -toSide[k];
                else if (cross > 0.0f) walk[e][k] = cross + CityLayout::kSidewalkWidth;
            }
        }
        const Vector3 mid = (s.from + s.to) * 0.5f;
        const float roadLength = length + extend[0] + extend[1];
        // Unequal extensions move the centre by half their difference. A 100 m piece extended by 6
        // at its start only is 106 long and centred at 47, so it covers -6 to 100.
        const Vector3 roadCenter = mid + along * ((extend[1] - extend[0]) * 0.5f);
        Quad(kRoad, {roadCenter.x, CityLayout::kRoadY, roadCenter.z}, yaw, s.halfWidth * 2.0f, roadLength);

        const float offset = s.halfWidth + CityLayout::kSidewalkWidth * 0.5f;
        for (int k = 0; k < 2; ++k) {
            const float sign = k == 0 ? 1.0f : -1.0f;
            const float start = walk[0][k], end = walk[1][k];
            const float walkLength = length + start + end;
            // Same shift as for the road: on 100 m, start -6 and end +9 give a length of 103
            // centred at 57.5, which covers 6 to 109.
            const Vector3 c = mid + side * (sign * offset) + along * ((end - start) * 0.5f);
            Quad(kSidewalk, {c.x, CityLayout::kSidewalkY, c.z}, yaw, CityLayout::kSidewalkWidth, walkLength);
        }
    }

    // Land at road level, cut along the chunk grid.
    void Lots(const CityArea& a) {
        const int x0 = static_cast<int>(std::floor((a.minX - kChunkOriginX) / CityMeshes::kChunkSize));
        const int x1 = static_cast<int>(std::floor((a.maxX - kChunkOriginX) / CityMeshes::kChunkSize));
        const int z0 = static_cast<int>(std::floor((a.minZ - kChunkOriginZ) / CityMeshes::kChunkSize));
        const int z1 = static_cast<int>(std::floor((a.maxZ - kChunkOriginZ) / CityMeshes::kChunkSize));
        for (int cx = x0; cx <= x1; ++cx) {
            for (int cz = z0; cz <= z1; ++cz) {
                const Vector3 corner = ChunkCorner(cx, cz);
                // Clips the area to this cell, so the piece's centre lies in the cell and Append
                // files it under the same chunk.
                const float minX = std::max(a.minX, corner.x), maxX = std::min(a.maxX, corner.x + CityMeshes::kChunkSize);
                const float minZ = std::max(a.minZ, corner.z), maxZ = std::min(a.maxZ, corner.z + CityMeshes::kChunkSize);
                // Lots are not cut out around the streets. The drop keeps them under the road
                // surface, since two surfaces at one height would flicker.
                Quad(kLot, {(minX + maxX) * 0.5f, CityLayout::kRoadY - CityMeshes::kLotDrop, (minZ + maxZ) * 0.5f}, 0.0f,
                     maxX - minX, maxZ - minZ);
            }
        }
    }

    // The quay slope from the waterfront down under the water.
    void Shore(const CityArea& a) {
        // Starts at the height of the lots so the slope joins them without a step, and ends well
        // below kWaterY.
        const float top = CityLayout::kRoadY - CityMeshes::kLotDrop, bottom = -8.0f;
        const float run = a.maxZ - a.minZ, drop = top - bottom;
        // Append does not check sizes as Quad does, so an empty shore is dropped here.
        if (run <= 0.0f || a.maxX <= a.minX) return;
        // The positive pitch tips the far edge down, leaving the high edge at minZ. The plane's
        // length is the slope's, not its ground run: a run of 24 and a drop of 10 need 26.
        const float pitch = std::atan2(drop, run) * 57.29578f;
        Append(kLot, {(a.minX + a.maxX) * 0.5f, (top + bottom) * 0.5f, (a.minZ + a.maxZ) * 0.5f},
               Quaternion::Euler(pitch, 0, 0), {a.maxX - a.minX, 1.0f, std::sqrt(run * run + drop * drop)});
    }

    GameObject* Emit() {
        GameObject* streets = GameObject::Create("Streets", root_);
        const int layer = LayerOr("Terrain", 0);
        const std::shared_ptr<Material> materials[kSurfaceCount] = {palette_.road, palette_.sidewalk, palette_.lot};
        for (auto& [key, mesh] : chunks_) {
            const auto [cx, cz, surface] = key;
            GameObject* chunk = GameObject::Create(std::string(kSurfaceNames[surface]) + "_" + std::to_string(cx) + "_" +
                                                       std::to_string(cz),
                                                   streets);
            chunk->set_layer(layer);
            // Puts back the corner that Append subtracted from the vertices; both must use the
            // same ChunkCorner.
            chunk->transform().SetPosition(ChunkCorner(cx, cz));
            chunk->AddComponent<MeshRenderer>(mesh, materials[surface]);
        }
        return streets;
    }

    const CityLayout& layout_;
    GameObject* root_;
    const CityMeshes::Palette& palette_;
    std::shared_ptr<Mesh> plane_;
    // Keyed by cell x, cell z and surface. The ordered map makes Emit create the chunks in the
    // same sequence every time.
    std::map<std::tuple<int, int, int>, std::shared_ptr<Mesh>> chunks_;
};

}  // namespace

CityMeshes::Palette CityMeshes::MakePalette() {
    Palette p;
    p.box = Mesh::Box();
    // Plaster, stone, brick and glass-grey; each building shades its own material a little.
    p.walls[0] = Material::Create({0.86f, 0.82f, 0.74f});
    p.walls[1] = Material::Create({0.62f, 0.66f, 0.72f});
    p.walls[2] = Material::Create({0.72f, 0.52f, 0.42f});
    p.walls[3] = Material::Create({0.92f, 0.92f, 0.90f});
    p.ramp = Material::Create({0.90f, 0.62f, 0.18f});
    p.pier = Material::Create({0.48f, 0.38f, 0.28f});
    p.road = Material::Create({0.23f, 0.24f, 0.26f});
    p.sidewalk = Material::Create({0.66f, 0.65f, 0.62f});
    p.lot = Material::Create({0.42f, 0.52f, 0.34f});
    p.water = Material::Create({0.16f, 0.36f, 0.52f});
    return p;
}

GameObject* CityMeshes::BuildStreets(const CityLayout& layout, GameObject* root, const Palette& palette) {
    return StreetSurfaces(layout, root, palette).Build();
}

// Applies only the size. The box's centre, yaw and pitch are not read here, so the caller has to
// place 'object' itself.
MeshRenderer* CityMeshes::AddBox(GameObject* object, const CityBox& box, const Palette& palette,
                                 std::shared_ptr<Material> material, Color tint) {
    GameObject* shape = GameObject::Create(kShapeName, object);
    // Copied once, so the object's layer must be set before this call.
    shape->set_layer(object->layer());
    // The scale sits on a child so that it does not stretch the object itself or anything else
    // attached to it.
    shape->transform().SetLocalScale(box.size);
    auto* renderer = shape->AddComponent<MeshRenderer>(palette.box, std::move(material));
    renderer->color = tint;
    return renderer;
}

MeshRenderer* CityMeshes::AddWater(GameObject* water, const CityArea& area, const CityArea& shore,
                                   const Palette& palette) {
    // The surface also covers the drowned part of the quay slope.
    const float minX = std::min(area.minX, shore.minX), maxX = std::max(area.maxX, shore.maxX);
    const float minZ = std::min(area.minZ, shore.minZ), maxZ = std::max(area.maxZ, shore.maxZ);
    // Vertices are made relative to the object in x and z, while its own y sets the water height.
    // Place the object before calling, without rotation or scale.
    const Vector3 o = water->transform().position();
    auto surface = std::make_shared<Mesh>();
    surface->Append(*Mesh::Plane(1.0f, 1.0f),
                    Matrix4x4::TRS({(minX + maxX) * 0.5f - o.x, 0.0f, (minZ + maxZ) * 0.5f - o.z}, Quaternion::identity(),
                                   {maxX - minX, 1.0f, maxZ - minZ}));
    return water->AddComponent<MeshRenderer>(std::move(surface), palette.water);
}

// The input is always odd, so it is never the zero that Hash leaves unchanged. The remainder is
// taken unsigned, which keeps the result within 0 to kWallMaterialCount - 1.
int CityMeshes::WallMaterialOf(int index) {
    return static_cast<int>(Hash(static_cast<std::uint32_t>(index) * 2u + 1u) % kWallMaterialCount);
}

Color CityMeshes::TintOf(const CityBox& building, int index) {
    // The landmarks stand out by colour: the hospital white, the police point blue.
    if (building.name == "Hospital") return {1.0f, 1.0f, 1.0f, 1.0f};
    if (building.name == "PolicePoint") return {0.55f, 0.68f, 1.0f, 1.0f};
    // Gives a grey from 0.82 to just under 1.0: a remainder of 500 yields 0.91.
    const float shade = 0.82f + static_cast<float>(Hash(static_cast<std::uint32_t>(index) + 7919u) % 1000u) * 0.00018f;
    return {shade, shade, shade, 1.0f};
}

// These settings are global, not tied to this object. With linear fog, a point 875 m away is
// halfway into the haze.
void CityMeshes::Atmosphere::OnEnable() {
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogColor(kHaze);
    RenderSettings::SetFogStartDistance(350.0f);
    RenderSettings::SetFogEndDistance(1400.0f);
    RenderSettings::SetBackgroundColor(kHaze);
    RenderSettings::SetAmbientLight({0.42f, 0.44f, 0.50f, 1.0f});
}

// OnEnable stores no earlier values, so this resets the settings instead of restoring what was
// there before.
void CityMeshes::Atmosphere::OnDisable() { RenderSettings::Reset(); }

GameObject* CityMeshes::AddSun(GameObject* root) {
    GameObject* sun = GameObject::Create("Sun", root);
    // High in the south-west, so streets running either way get light and shade.
    sun->transform().SetRotation(Quaternion::Euler(52.0f, 35.0f, 0.0f));
    auto* light = sun->AddComponent<Light>();
    light->color = {1.0f, 0.96f, 0.88f, 1.0f};
    light->intensity = 0.85f;
    // Ties the haze and ambient light to the sun object: they are set when it is enabled and reset
    // when it is disabled.
    sun->AddComponent<Atmosphere>();
    return sun;
}

}  // namespace vc
