// The worker side of a nav mesh build: one tile's triangles rasterised into layers for the tile cache,
// and the mesh tile of each layer, made from nothing but the job (no game object, no shared state).
#include <Recast.h>

#include <DetourNavMeshBuilder.h>

#include <cmath>
#include <cstring>

#include "engine/nav/nav_surface_state.h"

namespace engine::detail {
namespace {

struct RecastTile {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcHeightfieldLayerSet* layers = rcAllocHeightfieldLayerSet();
    RecastTile() = default;
    RecastTile(const RecastTile&) = delete;
    RecastTile& operator=(const RecastTile&) = delete;
    ~RecastTile() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeHeightfieldLayerSet(layers);
    }
};

struct LayerBuild {
    dtTileCacheAlloc* alloc;
    dtTileCacheLayer* layer = nullptr;
    dtTileCacheContourSet* contours = nullptr;
    dtTileCachePolyMesh* mesh = nullptr;
    explicit LayerBuild(dtTileCacheAlloc* a) : alloc(a) {}
    LayerBuild(const LayerBuild&) = delete;
    LayerBuild& operator=(const LayerBuild&) = delete;
    ~LayerBuild() {
        dtFreeTileCacheLayer(alloc, layer);
        dtFreeTileCacheContourSet(alloc, contours);
        dtFreeTileCachePolyMesh(alloc, mesh);
    }
};

int WalkableHeightCells(const NavMeshBuildSettings& s) {
    return static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
}
int WalkableClimbCells(const NavMeshBuildSettings& s) {
    return static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
}
int WalkableRadiusCells(const NavMeshBuildSettings& s) {
    return static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
}

// The mesh tile of one compressed layer, as the tile cache itself would build it without obstacles.
bool BuildLayerMesh(const NavMeshBuildSettings& s, std::vector<unsigned char>& compressed,
                    std::vector<unsigned char>& navData) {
    dtTileCacheAlloc alloc;
    NavPlainCompressor codec;
    NavMeshProcess process;
    LayerBuild build(&alloc);
    if (dtStatusFailed(dtDecompressTileCacheLayer(&alloc, &codec, compressed.data(),
                                                  static_cast<int>(compressed.size()), &build.layer)))
        return false;
    const int climb = static_cast<int>(s.agentMaxClimb / s.cellHeight);
    if (dtStatusFailed(dtBuildTileCacheRegions(&alloc, *build.layer, climb))) return false;
    build.contours = dtAllocTileCacheContourSet(&alloc);
    build.mesh = dtAllocTileCachePolyMesh(&alloc);
    if (build.contours == nullptr || build.mesh == nullptr) return false;
    if (dtStatusFailed(dtBuildTileCacheContours(&alloc, *build.layer, climb, kNavMaxSimplificationError,
                                                *build.contours)))
        return false;
    if (dtStatusFailed(dtBuildTileCachePolyMesh(&alloc, *build.contours, *build.mesh))) return false;
    if (build.mesh->npolys == 0) return true;

    const dtTileCacheLayerHeader& header = *build.layer->header;
    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = build.mesh->verts;
    params.vertCount = build.mesh->nverts;
    params.polys = build.mesh->polys;
    params.polyAreas = build.mesh->areas;
    params.polyFlags = build.mesh->flags;
    params.polyCount = build.mesh->npolys;
    params.nvp = DT_VERTS_PER_POLYGON;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = header.tx;
    params.tileY = header.ty;
    params.tileLayer = header.tlayer;
    params.cs = s.cellSize;
    params.ch = s.cellHeight;
    params.buildBvTree = false;
    dtVcopy(params.bmin, header.bmin);
    dtVcopy(params.bmax, header.bmax);
    process.process(&params, build.mesh->areas, build.mesh->flags);

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return false;
    navData.assign(data, data + size);
    dtFree(data);
    return true;
}

}  // namespace

dtStatus NavPlainCompressor::compress(const unsigned char* buffer, const int bufferSize,
                                      unsigned char* compressed, const int maxCompressedSize,
                                      int* compressedSize) {
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus NavPlainCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                        unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

void NavMeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                             unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = 0;
        polyFlags[i] = kNavWalkFlag;
    }
}

dtTileCacheParams NavTileCacheParams(const NavMeshBuildSettings& s, const NavGrid& grid) {
    dtTileCacheParams p;
    std::memset(&p, 0, sizeof(p));
    dtVcopy(p.orig, grid.bmin);
    p.cs = s.cellSize;
    p.ch = s.cellHeight;
    p.width = s.tileSize;
    p.height = s.tileSize;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    p.maxSimplificationError = kNavMaxSimplificationError;
    p.maxTiles = grid.tilesX * grid.tilesY * kNavMaxLayersPerTile;
    p.maxObstacles = kNavMaxObstacles;
    return p;
}

NavTileResult BuildNavTile(const NavBuildJob& job, int tx, int ty) {
    const NavMeshBuildSettings& s = job.settings;
    NavTileResult result;
    result.tx = tx;
    result.ty = ty;
    const int tileIndex = ty * job.grid.tilesX + tx;
    const int first = job.bucketStart[static_cast<std::size_t>(tileIndex)];
    const int last = job.bucketStart[static_cast<std::size_t>(tileIndex) + 1];
    if (first == last) return result;

    const int radius = WalkableRadiusCells(s);
    const int walkHeight = WalkableHeightCells(s);
    const int climb = WalkableClimbCells(s);
    const int border = radius + 3;
    const float tileWorld = static_cast<float>(s.tileSize) * s.cellSize;
    float bmin[3] = {job.grid.bmin[0] + static_cast<float>(tx) * tileWorld, job.grid.bmin[1],
                     job.grid.bmin[2] + static_cast<float>(ty) * tileWorld};
    float bmax[3] = {bmin[0] + tileWorld, job.grid.bmax[1], bmin[2] + tileWorld};
    bmin[0] -= static_cast<float>(border) * s.cellSize;
    bmin[2] -= static_cast<float>(border) * s.cellSize;
    bmax[0] += static_cast<float>(border) * s.cellSize;
    bmax[2] += static_cast<float>(border) * s.cellSize;
    const int cells = s.tileSize + border * 2;

    rcContext ctx(false);
    RecastTile tile;
    if (tile.solid == nullptr || tile.compact == nullptr || tile.layers == nullptr) return result;
    if (!rcCreateHeightfield(&ctx, *tile.solid, cells, cells, bmin, bmax, s.cellSize, s.cellHeight))
        return result;

    // This tile's triangles, gathered so Recast sees one indexed list.
    std::vector<int> triangles;
    std::vector<unsigned char> areas;
    triangles.reserve(static_cast<std::size_t>(last - first) * 3);
    areas.reserve(static_cast<std::size_t>(last - first));
    for (int i = first; i < last; ++i) {
        const int t = job.bucketTriangles[static_cast<std::size_t>(i)];
        triangles.insert(triangles.end(), job.triangles.begin() + t * 3, job.triangles.begin() + t * 3 + 3);
        areas.push_back(job.areas[static_cast<std::size_t>(t)]);
    }
    if (job.cancel.load(std::memory_order_relaxed)) return result;
    if (!rcRasterizeTriangles(&ctx, job.vertices.data(), static_cast<int>(job.vertices.size() / 3),
                              triangles.data(), areas.data(), static_cast<int>(areas.size()), *tile.solid,
                              climb))
        return result;
    rcFilterLowHangingWalkableObstacles(&ctx, climb, *tile.solid);
    rcFilterLedgeSpans(&ctx, walkHeight, climb, *tile.solid);
    rcFilterWalkableLowHeightSpans(&ctx, walkHeight, *tile.solid);
    if (!rcBuildCompactHeightfield(&ctx, walkHeight, climb, *tile.solid, *tile.compact)) return result;
    if (!rcErodeWalkableArea(&ctx, radius, *tile.compact)) return result;
    if (!rcBuildHeightfieldLayers(&ctx, *tile.compact, border, walkHeight, *tile.layers)) return result;

    NavPlainCompressor codec;
    const int layerCount = std::min(tile.layers->nlayers, kNavMaxLayersPerTile);
    for (int i = 0; i < layerCount; ++i) {
        const rcHeightfieldLayer& layer = tile.layers->layers[i];
        dtTileCacheLayerHeader header;
        std::memset(&header, 0, sizeof(header));
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(
                dtBuildTileCacheLayer(&codec, &header, layer.heights, layer.areas, layer.cons, &data, &size)))
            continue;
        NavTileLayer built;
        built.compressed.assign(data, data + size);
        dtFree(data);
        if (!BuildLayerMesh(s, built.compressed, built.navData)) continue;
        result.layers.push_back(std::move(built));
    }
    return result;
}

}  // namespace engine::detail
