#pragma once
// Internal to engine: the Detour state behind a NavMeshSurface (the mesh, its tile cache, the query
// and its buffers) and the tile build the workers share. Only engine/nav .cpp files include it.
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/nav/nav_mesh.h"

namespace engine::detail {

inline constexpr unsigned short kNavWalkFlag = 1;
inline constexpr int kNavMaxPathPolys = 4096;
// Searches weigh a step at 0.8 of its length against the straight line left, so they lean toward the
// target: the steps between edge midpoints overrate the walked line anyway, and a path across the
// city then looks at about a tenth of its polygons for a line as short.
inline constexpr float kNavSearchCostScale = 0.8f;
inline constexpr int kNavMaxQueryNodes = 8192;
inline constexpr int kNavMaxLayersPerTile = 8;
// Mesh tiles kept per grid tile on average (most hold one layer).
inline constexpr int kNavMeshLayersPerTile = 4;
// 4096 tiles of 38.4 m: a square of 2.4 km.
inline constexpr int kNavMaxGridTiles = 4096;
inline constexpr int kNavMaxObstacles = 256;
inline constexpr float kNavMaxSimplificationError = 1.3f;

// Layers are mostly long runs of one height, area or neighbour set: run lengths keep the cached and
// the cache's copies small at a few nanoseconds a byte.
struct NavRunLengthCodec final : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize * 2 + 2; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override;
};

struct NavMeshProcess final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

// One layer of a built tile: the tile cache's copy and the mesh tile made from it (no obstacles).
struct NavTileLayer {
    std::vector<unsigned char> compressed;
    std::vector<unsigned char> navData;
};
struct NavTileResult {
    int tx = 0, ty = 0;
    std::vector<NavTileLayer> layers;
};

// Where the mesh lies: the same for a fresh build and a cached one.
struct NavGrid {
    float bmin[3] = {0, 0, 0};
    float bmax[3] = {0, 0, 0};
    int tilesX = 0, tilesY = 0;
};

// A finished mesh, kept for the run.
struct NavBuiltMesh {
    NavGrid grid;
    std::vector<NavTileResult> tiles;
};

struct NavSolid {
    NavMeshSoup::SolidBox box;
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;  // its footprint
    bool walkable = false;                         // its top, where not too steep
    bool drawsItself = false;                      // its triangles are left out
};

// Everything a worker reads (set before the workers start, then constant) and what they hand back.
struct NavBuildJob {
    NavMeshBuildSettings settings;
    NavGrid grid;
    std::vector<float> vertices;  // xyz
    std::vector<int> triangles;
    std::vector<unsigned char> areas;  // per triangle: walkable or null
    std::vector<NavSolid> solids;
    float minUp = 0.7f;            // the least upward share of a walkable surface's normal
    std::vector<int> bucketStart;  // per tile, into bucketTriangles (tiles + 1 entries)
    std::vector<int> bucketTriangles;
    std::atomic<int> next{0};
    std::atomic<bool> cancel{false};
    std::atomic<int> running{0};
    std::mutex mutex;
    std::vector<NavTileResult> done;  // under mutex
    int finished = 0;                 // under mutex
};

// Builds one tile's layers; empty when nothing walkable lies there.
NavTileResult BuildNavTile(const NavBuildJob& job, int tx, int ty);
// Checks the soup, logs what is wrong; false: no mesh.
bool CheckNavSoup(const NavMeshSoup& soup);
// Lays out the grid and the per-tile triangle lists.
bool PrepareNavJob(NavBuildJob& job, const NavMeshSoup& soup);  // false: logged, no mesh
dtTileCacheParams NavTileCacheParams(const NavMeshBuildSettings& settings, const NavGrid& grid);

struct NavSurfaceState {
    NavSurfaceState() {
        filter.setIncludeFlags(kNavWalkFlag);
        filter.setAreaCost(0, kNavSearchCostScale);
    }
    NavSurfaceState(const NavSurfaceState&) = delete;
    NavSurfaceState& operator=(const NavSurfaceState&) = delete;
    ~NavSurfaceState();
    void ReleaseMesh();

    dtNavMesh* navMesh = nullptr;
    dtTileCache* tileCache = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    NavRunLengthCodec compressor;
    NavMeshProcess meshProcess;
    dtTileCacheAlloc allocator;
    NavMeshBuildSettings settings;  // of the mesh in place
    NavGrid grid;

    std::shared_ptr<NavBuildJob> job;
    std::vector<std::thread> workers;
    int expectedTiles = 0;  // grid tiles
    int joinedTiles = 0;    // grid tiles whose layers are in
    int meshTiles = 0;      // mesh tiles (layers) in
    int polygons = 0;
    int tilesBuilt = 0;
    bool built = false;
    bool building = false;
    std::uint64_t hash = 0;
    std::shared_ptr<NavBuiltMesh> keep;  // the tiles kept for the cache
    std::chrono::steady_clock::time_point started;
    std::uint64_t stamp = 0;

    std::array<dtPolyRef, kNavMaxPathPolys> polys{};
    std::array<float, NavMeshPath::kMaxCorners * 3> straight{};

    // Extents of the box a query point looks for its polygon in (half sizes).
    float extents[3] = {1.0f, 2.0f, 1.0f};
};

}  // namespace engine::detail
