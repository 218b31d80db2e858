// The worker side of a nav mesh build: one tile's triangles rasterised into layers for the tile cache,
// and the mesh tile of each layer, made from nothing but the job (no game object, no shared state).
#include <Recast.h>

#include <DetourNavMeshBuilder.h>

#include <algorithm>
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

// Fills the columns of the heightfield inside a closed box from its bottom to its top with one span,
// walkable where the box is and the face on top is not too steep.
void FillSolid(rcContext* ctx, rcHeightfield& hf, const NavSolid& solid, float minUp, int climb) {
    const NavMeshSoup::SolidBox& b = solid.box;
    const Vector3 axes[3] = {b.halfX, b.halfY, b.halfZ};
    unsigned char faceArea[3];
    float inv[3];
    for (int i = 0; i < 3; ++i) {
        const float length2 = Vector3::Dot(axes[i], axes[i]);
        if (length2 < 1e-8f) return;  // flat: the triangles are all there is
        inv[i] = 1.0f / length2;
        const bool flatEnough = std::fabs(axes[i].y) / std::sqrt(length2) > minUp;
        faceArea[i] = solid.walkable && flatEnough ? RC_WALKABLE_AREA : RC_NULL_AREA;
    }
    float minX = b.center.x, maxX = b.center.x, minZ = b.center.z, maxZ = b.center.z;
    for (const Vector3& a : axes) {
        minX -= std::fabs(a.x);
        maxX += std::fabs(a.x);
        minZ -= std::fabs(a.z);
        maxZ += std::fabs(a.z);
    }
    const float ics = 1.0f / hf.cs, ich = 1.0f / hf.ch;
    const int x0 = std::max(0, static_cast<int>(std::floor((minX - hf.bmin[0]) * ics)));
    const int x1 = std::min(hf.width - 1, static_cast<int>(std::floor((maxX - hf.bmin[0]) * ics)));
    const int z0 = std::max(0, static_cast<int>(std::floor((minZ - hf.bmin[2]) * ics)));
    const int z1 = std::min(hf.height - 1, static_cast<int>(std::floor((maxZ - hf.bmin[2]) * ics)));
    const float range = hf.bmax[1] - hf.bmin[1];
    // Standing upright (buildings, ground, the most of a city): one height for every column.
    constexpr float kLevel = 1e-5f;
    if (std::fabs(axes[0].y) < kLevel && std::fabs(axes[2].y) < kLevel && std::fabs(axes[1].x) < kLevel &&
        std::fabs(axes[1].z) < kLevel) {
        const float half = std::fabs(axes[1].y);
        const float bottom = b.center.y - half - hf.bmin[1], top = b.center.y + half - hf.bmin[1];
        if (top < 0.0f || bottom > range) return;
        const int smin = std::clamp(static_cast<int>(std::floor(bottom * ich)), 0, RC_SPAN_MAX_HEIGHT - 1);
        const int smax = std::clamp(static_cast<int>(std::ceil(top * ich)), smin + 1, RC_SPAN_MAX_HEIGHT);
        for (int z = z0; z <= z1; ++z) {
            const float pz = hf.bmin[2] + (static_cast<float>(z) + 0.5f) * hf.cs - b.center.z;
            for (int x = x0; x <= x1; ++x) {
                const float px = hf.bmin[0] + (static_cast<float>(x) + 0.5f) * hf.cs - b.center.x;
                if (std::fabs((px * axes[0].x + pz * axes[0].z) * inv[0]) > 1.0f ||
                    std::fabs((px * axes[2].x + pz * axes[2].z) * inv[2]) > 1.0f)
                    continue;
                rcAddSpan(ctx, hf, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax),
                          faceArea[1], climb);
            }
        }
        return;
    }
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            // The vertical line through the cell's centre, in the box's own coordinates: each axis
            // keeps it between -1 and 1 over an interval of heights.
            const float px = hf.bmin[0] + (static_cast<float>(x) + 0.5f) * hf.cs - b.center.x;
            const float pz = hf.bmin[2] + (static_cast<float>(z) + 0.5f) * hf.cs - b.center.z;
            float lo = -1e30f, hi = 1e30f;
            int topFace = 1;
            for (int i = 0; i < 3 && lo <= hi; ++i) {
                const float base = (px * axes[i].x + pz * axes[i].z) * inv[i];
                const float slope = axes[i].y * inv[i];
                if (std::fabs(slope) < 1e-8f) {
                    if (std::fabs(base) > 1.0f) hi = lo - 1.0f;
                    continue;
                }
                float a = (-1.0f - base) / slope, c = (1.0f - base) / slope;
                if (a > c) std::swap(a, c);
                lo = std::max(lo, a);
                if (c < hi) {
                    hi = c;
                    topFace = i;
                }
            }
            if (lo > hi) continue;
            const float bottom = b.center.y + lo - hf.bmin[1], top = b.center.y + hi - hf.bmin[1];
            if (top < 0.0f || bottom > range) continue;
            const int smin =
                std::clamp(static_cast<int>(std::floor(bottom * ich)), 0, RC_SPAN_MAX_HEIGHT - 1);
            const int smax = std::clamp(static_cast<int>(std::ceil(top * ich)), smin + 1, RC_SPAN_MAX_HEIGHT);
            rcAddSpan(ctx, hf, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax),
                      faceArea[topFace], climb);
        }
    }
}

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
    NavRunLengthCodec codec;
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

dtStatus NavRunLengthCodec::compress(const unsigned char* buffer, const int bufferSize,
                                     unsigned char* compressed, const int maxCompressedSize,
                                     int* compressedSize) {
    int out = 0;
    for (int i = 0; i < bufferSize;) {
        const unsigned char value = buffer[i];
        int run = 1;
        while (i + run < bufferSize && run < 255 && buffer[i + run] == value) ++run;
        if (out + 2 > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        compressed[out++] = static_cast<unsigned char>(run);
        compressed[out++] = value;
        i += run;
    }
    *compressedSize = out;
    return DT_SUCCESS;
}

dtStatus NavRunLengthCodec::decompress(const unsigned char* compressed, const int compressedSize,
                                       unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
    int out = 0;
    for (int i = 0; i + 1 < compressedSize; i += 2) {
        const int run = compressed[i];
        if (out + run > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memset(buffer + out, compressed[i + 1], static_cast<std::size_t>(run));
        out += run;
    }
    *bufferSize = out;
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
    auto touches = [&](const NavSolid& solid) {
        return solid.maxX >= bmin[0] && solid.minX <= bmax[0] && solid.maxZ >= bmin[2] &&
               solid.minZ <= bmax[2];
    };

    // Without anything walkable nothing here can be walked on.
    bool anyWalkable = false;
    for (int i = first; i < last && !anyWalkable; ++i)
        anyWalkable = job.areas[static_cast<std::size_t>(job.bucketTriangles[static_cast<std::size_t>(i)])] !=
                      RC_NULL_AREA;
    for (std::size_t i = 0; i < job.solids.size() && !anyWalkable; ++i)
        anyWalkable = job.solids[i].walkable && touches(job.solids[i]);
    if (!anyWalkable) return result;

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
    if (!areas.empty() &&
        !rcRasterizeTriangles(&ctx, job.vertices.data(), static_cast<int>(job.vertices.size() / 3),
                              triangles.data(), areas.data(), static_cast<int>(areas.size()), *tile.solid,
                              climb))
        return result;
    for (const NavSolid& solid : job.solids) {
        if (touches(solid)) FillSolid(&ctx, *tile.solid, solid, job.minUp, climb);
    }
    rcFilterLowHangingWalkableObstacles(&ctx, climb, *tile.solid);
    rcFilterLedgeSpans(&ctx, walkHeight, climb, *tile.solid);
    rcFilterWalkableLowHeightSpans(&ctx, walkHeight, *tile.solid);
    if (!rcBuildCompactHeightfield(&ctx, walkHeight, climb, *tile.solid, *tile.compact)) return result;
    if (!rcErodeWalkableArea(&ctx, radius, *tile.compact)) return result;
    if (!rcBuildHeightfieldLayers(&ctx, *tile.compact, border, walkHeight, *tile.layers)) return result;

    NavRunLengthCodec codec;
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
