// The soup a nav mesh is built from: gathered from the colliders on the main thread, checked, hashed
// for the run's cache, and laid out in tiles for the workers.
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_surface_state.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

constexpr std::uint64_t kFnvOffset = 1469598103934665603ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;
// Bumped when the build changes what a soup makes, so no stale entry matches.
constexpr std::uint32_t kBuildVersion = 1;

// FNV-1a steps: each byte is xored in before the multiply, so the order of bytes counts. The
// running value is passed in and out, which chains many ranges into one key.
void HashBytes(std::uint64_t& h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= kFnvPrime;
    }
}

// Hashes the object's raw bytes, so it suits plain numbers without padding. 0.0f and -0.0f give
// different keys, which at worst costs an extra build.
template <class T>
void HashValue(std::uint64_t& h, const T& value) {
    HashBytes(h, &value, sizeof(value));
}

Vector3 Cross(Vector3 a, Vector3 b) {
    return Vector3::Cross(a, b);
}
float Dot(Vector3 a, Vector3 b) {
    return Vector3::Dot(a, b);
}

// A box's 12 triangles in world space, each wound so its normal points out of the box (the winding
// the walkable-slope test reads), whatever the transform's handedness.
void AppendBox(NavMeshSoup& soup, const Transform& t, Vector3 center, Vector3 half, bool walkable) {
    // Corners are numbered by bits: 1 is +x, 2 is +y and 4 is +z, so corner 5 is +x, -y, +z.
    // Indices are offset by the vertices already in the soup.
    const int base = static_cast<int>(soup.vertices.size());
    for (int i = 0; i < 8; ++i) {
        const Vector3 local{center.x + ((i & 1) ? half.x : -half.x), center.y + ((i & 2) ? half.y : -half.y),
                            center.z + ((i & 4) ? half.z : -half.z)};
        soup.vertices.push_back(t.TransformPoint(local));
    }
    static constexpr std::array<std::array<int, 4>, 6> kFaces{{
        {0, 2, 6, 4},  // -x
        {1, 5, 7, 3},  // +x
        {0, 4, 5, 1},  // -y
        {2, 3, 7, 6},  // +y
        {0, 1, 3, 2},  // -z
        {4, 6, 7, 5},  // +z
    }};
    const Vector3 middle = t.TransformPoint(center);
    // The half axes go through the transform as vectors, so the solid keeps the box's rotation and
    // scale but not its position, which is in middle.
    soup.solids.push_back({middle, t.TransformVector({half.x, 0, 0}), t.TransformVector({0, half.y, 0}),
                           t.TransformVector({0, 0, half.z})});
    for (const auto& face : kFaces) {
        const Vector3 a = soup.vertices[static_cast<std::size_t>(base + face[0])];
        const Vector3 c = soup.vertices[static_cast<std::size_t>(base + face[2])];
        // Corners 0 and 2 of a face lie across from each other, so their midpoint is the middle of
        // the face, and the line to it from the box's middle points outward.
        const Vector3 faceMiddle{(a.x + c.x) * 0.5f, (a.y + c.y) * 0.5f, (a.z + c.z) * 0.5f};
        const Vector3 out = faceMiddle - middle;
        for (int tri = 0; tri < 2; ++tri) {
            // Splits the face into a fan from its first corner: corners 0, 1, 2 and then 0, 2, 3.
            int i0 = base + face[0], i1 = base + face[tri + 1], i2 = base + face[tri + 2];
            const Vector3 v0 = soup.vertices[static_cast<std::size_t>(i0)];
            const Vector3 n = Cross(soup.vertices[static_cast<std::size_t>(i1)] - v0,
                                    soup.vertices[static_cast<std::size_t>(i2)] - v0);
            // A mirroring scale turns the normals inward; swapping two corners turns this one
            // back. Without it the top of a mirrored box would read as facing down and not be
            // walkable.
            if (Dot(n, out) < 0.0f) std::swap(i1, i2);
            soup.triangles.insert(soup.triangles.end(), {i0, i1, i2});
            soup.walkable.push_back(walkable ? 1 : 0);
        }
    }
}

// Copies the mesh with its own winding and adds no solid, so it reaches the tiles only as
// triangles. All vertices are copied, even unused ones, and so they count towards the grid's
// bounds.
void AppendMesh(NavMeshSoup& soup, const Transform& t, const MeshCollider& mesh, bool walkable) {
    const int base = static_cast<int>(soup.vertices.size());
    for (const Vector3& v : mesh.vertices()) soup.vertices.push_back(t.TransformPoint(v));
    const std::vector<int>& indices = mesh.indices();
    const int count = static_cast<int>(mesh.vertices().size());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Tested before base is added, as a bad index could otherwise land on another collider's
        // vertices. The triangle is skipped together with its flag, which keeps the two lists
        // matched.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        soup.triangles.insert(soup.triangles.end(), {base + a, base + b, base + c});
        soup.walkable.push_back(walkable ? 1 : 0);
    }
}

// A kinematic body counts as static, so its collider is baked in at the pose it has when the soup
// is gathered.
bool IsStatic(const Collider& collider) {
    const Rigidbody* body = collider.attachedRigidbody();
    return body == nullptr || body->isKinematic();
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// Each list is preceded by its length, so bytes cannot slide from one list to the next and give
// the same key. Only the settings named here take part: one that changes the tiles must be added,
// or a mesh built with another value would be reused. The worker count is left out.
std::uint64_t NavMeshSoup::Hash(const NavMeshBuildSettings& s) const {
    std::uint64_t h = kFnvOffset;
    HashValue(h, kBuildVersion);
    HashValue(h, vertices.size());
    if (!vertices.empty()) HashBytes(h, vertices.data(), vertices.size() * sizeof(Vector3));
    HashValue(h, triangles.size());
    if (!triangles.empty()) HashBytes(h, triangles.data(), triangles.size() * sizeof(int));
    HashValue(h, walkable.size());
    if (!walkable.empty()) HashBytes(h, walkable.data(), walkable.size());
    HashValue(h, solids.size());
    if (!solids.empty()) HashBytes(h, solids.data(), solids.size() * sizeof(SolidBox));
    for (float f : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight})
        HashValue(h, f);
    HashValue(h, s.tileSize);
    return h;
}

// Reads live colliders and transforms, so it belongs on the main thread; the result holds plain
// copies that no longer depend on them.
NavMeshSoup NavMeshSurface::CollectSoup(const Transform& root, int walkableLayer) {
    NavMeshSoup soup;
    for (const Collider* collider : root.gameObject()->GetComponentsInChildren<Collider>()) {
        if (!collider->enabled() || collider->isTrigger() || !IsStatic(*collider)) continue;
        const Transform& t = collider->transform();
        // The layer of the collider's own object decides, not that of the root or a parent.
        const bool walkable = collider->gameObject()->layer() == walkableLayer;
        detail::ShapeDesc desc;
        collider->Describe(desc);
        switch (desc.kind) {
            case detail::ShapeDesc::Box:
                AppendBox(soup, t, desc.center, desc.size * 0.5f, walkable);
                break;
            case detail::ShapeDesc::Sphere:
                AppendBox(soup, t, desc.center, Vector3{desc.radius, desc.radius, desc.radius}, walkable);
                break;
            case detail::ShapeDesc::Capsule: {
                Vector3 half{desc.radius, desc.radius, desc.radius};
                // Half the full length, but never less than the radius: height 2 and radius 0.5
                // give 1, while height 0.6 and radius 0.5 give 0.5, the box of a sphere.
                const float along = std::max(desc.height * 0.5f, desc.radius);
                if (desc.direction == 0)
                    half.x = along;
                else if (desc.direction == 2)
                    half.z = along;
                else
                    half.y = along;
                AppendBox(soup, t, desc.center, half, walkable);
                break;
            }
            case detail::ShapeDesc::Mesh:
                // The cast relies on Describe reporting the Mesh kind only for a MeshCollider.
                AppendMesh(soup, t, static_cast<const MeshCollider&>(*collider), walkable);
                break;
        }
    }
    return soup;
}

namespace detail {

// Stops at the first problem and logs it. BuildAsync calls it before hashing and PrepareNavJob,
// which uses the triangle indices without testing them again.
bool CheckNavSoup(const NavMeshSoup& soup) {
    if (soup.vertices.empty() || soup.triangles.empty()) {
        Log::Error("nav mesh: the source soup is empty, no mesh built");
        return false;
    }
    // One flag per triangle: 6 indices need exactly 2 flags.
    if (soup.triangles.size() % 3 != 0 || soup.walkable.size() != soup.triangles.size() / 3) {
        Log::Error("nav mesh: the soup's triangle list and walkable flags do not match, no mesh built");
        return false;
    }
    for (std::size_t i = 0; i < soup.vertices.size(); ++i) {
        // One infinite or NaN coordinate would spoil the bounds, and with them the size of the
        // grid.
        if (!Finite(soup.vertices[i])) {
            Log::Error(
                {"nav mesh: soup vertex ", std::to_string(i), " is not a finite point, no mesh built"});
            return false;
        }
    }
    for (std::size_t i = 0; i < soup.solids.size(); ++i) {
        const NavMeshSoup::SolidBox& b = soup.solids[i];
        if (!Finite(b.center) || !Finite(b.halfX) || !Finite(b.halfY) || !Finite(b.halfZ)) {
            Log::Error({"nav mesh: soup box ", std::to_string(i), " is not finite, no mesh built"});
            return false;
        }
    }
    const int count = static_cast<int>(soup.vertices.size());
    for (std::size_t i = 0; i < soup.triangles.size(); ++i) {
        if (soup.triangles[i] < 0 || soup.triangles[i] >= count) {
            Log::Error({"nav mesh: soup triangle ", std::to_string(i / 3),
                        " has a vertex index out of range, no mesh built"});
            return false;
        }
    }
    return true;
}

// Works out the whole job before any thread starts: flat vertices, bounds and grid, solids, an
// area for each triangle and a triangle list for each tile. job.settings must be set first. On
// false the grid was too large and the job must not be run.
bool PrepareNavJob(NavBuildJob& job, const NavMeshSoup& soup) {
    const NavMeshBuildSettings& s = job.settings;
    job.vertices.resize(soup.vertices.size() * 3);
    float* bmin = job.grid.bmin;
    float* bmax = job.grid.bmax;
    // Starts inside out, so the first vertex sets both ends.
    for (int k = 0; k < 3; ++k) {
        bmin[k] = 1e30f;
        bmax[k] = -1e30f;
    }
    for (std::size_t i = 0; i < soup.vertices.size(); ++i) {
        const float v[3] = {soup.vertices[i].x, soup.vertices[i].y, soup.vertices[i].z};
        for (int k = 0; k < 3; ++k) {
            job.vertices[i * 3 + static_cast<std::size_t>(k)] = v[k];
            bmin[k] = std::min(bmin[k], v[k]);
            bmax[k] = std::max(bmax[k], v[k]);
        }
    }
    // Headroom above the highest surface, so the agent's height is measured there too.
    bmax[1] += s.agentHeight;
    const float tileWorld = static_cast<float>(s.tileSize) * s.cellSize;
    // Rounded up, so a part tile at the far edge counts: tiles of 48 cells of 0.25 m are 12 m
    // wide, and 100 m needs 9. Kept as double until the limit is checked, since a huge span would
    // overflow an int.
    const double across = std::ceil((static_cast<double>(bmax[0]) - bmin[0]) / tileWorld);
    const double along = std::ceil((static_cast<double>(bmax[2]) - bmin[2]) / tileWorld);
    if (std::max(1.0, across) * std::max(1.0, along) > kNavMaxGridTiles) {
        Log::Error({"nav mesh: the soup spans ", std::to_string(static_cast<long long>(across)), " x ",
                    std::to_string(static_cast<long long>(along)), " tiles, more than ",
                    std::to_string(kNavMaxGridTiles), ", no mesh built"});
        return false;
    }
    // A soup with no extent along an axis gives 0 here and still gets one tile.
    job.grid.tilesX = std::max(1, static_cast<int>(across));
    job.grid.tilesY = std::max(1, static_cast<int>(along));
    // The full list is kept, including triangles that solids will replace, because the tile lists
    // refer to triangles by their index.
    job.triangles = soup.triangles;
    // Walkable triangles that are too steep only block.
    const float minUp = std::cos(s.agentMaxSlope * 3.14159265f / 180.0f);
    job.minUp = minUp;
    const std::size_t triCount = soup.triangles.size() / 3;
    // A box at least two cells thick every way is drawn by its filled columns alone; thinner ones
    // keep their triangles too, which never miss a cell they touch.
    std::vector<unsigned char> filled(triCount, 0);
    job.solids.reserve(soup.solids.size());
    for (const NavMeshSoup::SolidBox& b : soup.solids) {
        NavSolid solid;
        solid.box = b;
        // Summing the absolute parts of the three half axes gives the half size of the upright box
        // around a turned one: half axes (1, 0, 1), (0, 1, 0) and (-1, 0, 1) reach 2 along x and
        // z.
        const Vector3 reach{std::fabs(b.halfX.x) + std::fabs(b.halfY.x) + std::fabs(b.halfZ.x), 0,
                            std::fabs(b.halfX.z) + std::fabs(b.halfY.z) + std::fabs(b.halfZ.z)};
        solid.minX = b.center.x - reach.x;
        solid.maxX = b.center.x + reach.x;
        solid.minZ = b.center.z - reach.z;
        solid.maxZ = b.center.z + reach.z;
        if (b.firstTriangle >= 0) {
            solid.walkable = soup.walkable[static_cast<std::size_t>(b.firstTriangle)] != 0;
            // These are half lengths, so one cell here means two cells of thickness. With 0.25 m
            // cells a 0.5 m slab passes, while a 0.2 m wall keeps its triangles.
            const float thin = std::min({b.halfX.Magnitude(), b.halfY.Magnitude(), b.halfZ.Magnitude()});
            if (thin >= s.cellSize) {
                solid.drawsItself = true;
                // Counts on the box's 12 triangles lying in a row from firstTriangle; any other
                // layout would hide triangles of something else.
                for (int k = 0; k < 12; ++k) filled[static_cast<std::size_t>(b.firstTriangle + k)] = 1;
            }
        }
        job.solids.push_back(solid);
    }

    // Everything starts as blocking, and only flagged triangles that are flat enough are raised to
    // walkable.
    job.areas.assign(triCount, RC_NULL_AREA);
    for (std::size_t t = 0; t < triCount; ++t) {
        if (soup.walkable[t] == 0) continue;
        const Vector3 a = soup.vertices[static_cast<std::size_t>(soup.triangles[t * 3])];
        const Vector3 n = Cross(soup.vertices[static_cast<std::size_t>(soup.triangles[t * 3 + 1])] - a,
                                soup.vertices[static_cast<std::size_t>(soup.triangles[t * 3 + 2])] - a);
        const float length = std::sqrt(Dot(n, n));
        // The length test keeps a triangle with no area from dividing by zero. A normal pointing
        // down gives a negative value, so undersides are not walkable at limits up to 90 degrees.
        if (length > 0.0f && n.y / length > minUp) job.areas[t] = RC_WALKABLE_AREA;
    }

    // Each triangle goes to every tile its box touches, borders included.
    const int radius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    // An agent radius of 0.4 m with 0.25 m cells is 2 cells, so the border is 5 cells, or 1.25 m.
    const float border = static_cast<float>(radius + 3) * s.cellSize;
    const int tiles = job.grid.tilesX * job.grid.tilesY;
    // The inclusive span of tiles for a triangle's box on the ground plane, clamped to the grid.
    // With 12 m tiles and a 1.25 m border, x from 11 to 13 gives tiles 0 to 1, and x from 1 to 5
    // gives -1, clamped to 0, to 0.
    auto range = [&](std::size_t t, int& x0, int& x1, int& y0, int& y1) {
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) {
            const Vector3 v =
                soup.vertices[static_cast<std::size_t>(soup.triangles[t * 3 + static_cast<std::size_t>(k)])];
            lo[0] = std::min(lo[0], v.x);
            hi[0] = std::max(hi[0], v.x);
            lo[1] = std::min(lo[1], v.z);
            hi[1] = std::max(hi[1], v.z);
        }
        x0 = std::clamp(static_cast<int>(std::floor((lo[0] - border - bmin[0]) / tileWorld)), 0,
                        job.grid.tilesX - 1);
        x1 = std::clamp(static_cast<int>(std::floor((hi[0] + border - bmin[0]) / tileWorld)), 0,
                        job.grid.tilesX - 1);
        y0 = std::clamp(static_cast<int>(std::floor((lo[1] - border - bmin[2]) / tileWorld)), 0,
                        job.grid.tilesY - 1);
        y1 = std::clamp(static_cast<int>(std::floor((hi[1] + border - bmin[2]) / tileWorld)), 0,
                        job.grid.tilesY - 1);
    };
    // A counting sort into one flat array. Counts go one slot further along, so the running sum
    // turns them into starts: counts 2, 0, 3 become 0, 2, 2, 5, and tile i owns the entries from
    // bucketStart[i] up to bucketStart[i + 1].
    job.bucketStart.assign(static_cast<std::size_t>(tiles) + 1, 0);
    for (std::size_t t = 0; t < triCount; ++t) {
        if (filled[t] != 0) continue;
        int x0, x1, y0, y1;
        range(t, x0, x1, y0, y1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                ++job.bucketStart[static_cast<std::size_t>(y * job.grid.tilesX + x) + 1];
    }
    for (int i = 0; i < tiles; ++i)
        job.bucketStart[static_cast<std::size_t>(i) + 1] += job.bucketStart[static_cast<std::size_t>(i)];
    job.bucketTriangles.resize(static_cast<std::size_t>(job.bucketStart.back()));
    // A write position for each tile, copied so that bucketStart itself stays intact for the
    // workers.
    std::vector<int> fill(job.bucketStart.begin(), job.bucketStart.end() - 1);
    // Must skip and span exactly as the counting pass did, or a tile would write into its
    // neighbour's entries. Within a tile the triangles stay in soup order.
    for (std::size_t t = 0; t < triCount; ++t) {
        if (filled[t] != 0) continue;
        int x0, x1, y0, y1;
        range(t, x0, x1, y0, y1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                job.bucketTriangles[static_cast<std::size_t>(
                    fill[static_cast<std::size_t>(y * job.grid.tilesX + x)]++)] = static_cast<int>(t);
    }
    return true;
}

}  // namespace detail
}  // namespace engine
