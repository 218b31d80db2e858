#pragma once
// Navigation over the scene's walkable surfaces: the build settings, the triangle soup a surface is
// built from, and the static queries (paths, nearest points) over the active NavMeshSurface. A query
// allocates nothing: a path keeps its corners in place.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/vector3.h"

namespace engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.4f, agentHeight = 2.0f, agentMaxClimb = 0.4f, agentMaxSlope = 45.0f;
    float cellSize = 0.4f, cellHeight = 0.2f;
    int tileSize = 96;  // cells per tile side
    int workers = 0;    // 0: hardware threads - 1, clamped to 1..8
};

// World-space triangles; walkable[i] false: triangle i only blocks (rasterised, never walkable).
struct NavMeshSoup {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;           // 3 indices per triangle
    std::vector<unsigned char> walkable;  // one per triangle
    // Closed boxes, filled solid so no floor inside them is walkable: the centre and the three
    // half-edge vectors in world space, and where the box's 12 triangles start in the lists (-1: none).
    struct SolidBox {
        Vector3 center, halfX, halfY, halfZ;
        int firstTriangle = -1;
    };
    std::vector<SolidBox> solids;
    // Of the soup and every setting that shapes the mesh (the worker count does not).
    std::uint64_t Hash(const NavMeshBuildSettings& settings) const;
};

enum class NavMeshPathStatus : int { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

class NavMeshPath {  // fixed capacity, no allocation per query
public:
    static constexpr int kMaxCorners = 256;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::span<const Vector3> corners() const { return {corners_.data(), static_cast<std::size_t>(count_)}; }
    void ClearCorners() { count_ = 0; }
    // Corners past the capacity are dropped.
    void AddCorner(Vector3 corner) {
        if (count_ < kMaxCorners) corners_[static_cast<std::size_t>(count_++)] = corner;
    }

private:
    std::array<Vector3, kMaxCorners> corners_{};
    int count_ = 0;
};

struct NavMeshHit {
    Vector3 position;
    float distance = 0.0f;
    bool hit = false;
};

// Static queries over the active NavMeshSurface (none, or its tile not in yet: off the mesh).
class NavMesh {
public:
    // The corners from the source's nearest mesh point to the target's (complete), or to the point
    // nearest it on the last polygon reached (partial). False, and an invalid path without corners,
    // when either end has no polygon near it.
    static bool CalculatePath(Vector3 source, Vector3 target, NavMeshPath& path);
    // The mesh point nearest the source within maxDistance.
    static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance);
    static bool IsReady();  // every tile of the active surface is in
};

}  // namespace engine
