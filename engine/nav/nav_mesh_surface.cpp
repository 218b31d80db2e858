/*
 * Turns a triangle soup into a Detour mesh with a tile cache and keeps both up to date. BuildAsync
 * drops the old mesh, sets up empty Detour objects for the whole grid and starts workers that
 * share one job; they claim tile indices and push results under the job's mutex. The main thread
 * moves those results into the mesh through AddFinishedTiles, and Finish closes the build and
 * stores it for later loads. A cache hit skips the workers and joins all tiles at once. Detour
 * objects are touched only outside the workers, so they need no lock.
 */
#include "engine/nav/nav_mesh_surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/nav/nav_surface_state.h"

namespace engine {
namespace {

// The run's built meshes; a second load of the same city builds nothing.
std::mutex g_cacheMutex;
// Entries are shared and const: a build that has found one keeps it alive even if ClearBuildCache
// empties the map meanwhile. Access it only under g_cacheMutex.
std::unordered_map<std::uint64_t, std::shared_ptr<const detail::NavBuiltMesh>>& Cache() {
    static std::unordered_map<std::uint64_t, std::shared_ptr<const detail::NavBuiltMesh>> cache;
    return cache;
}

Ref<NavMeshSurface>& Active() {
    static Ref<NavMeshSurface> active;
    return active;
}

// One counter for all surfaces, so two builds never share a stamp, even when the active surface
// changes.
std::uint64_t g_nextStamp = 1;

// hardware_concurrency may return 0, which the clamp turns into one worker; 8 threads give 7,
// leaving one for the main thread, and 16 give the cap of 8.
int WorkerCount(const NavMeshBuildSettings& s) {
    if (s.workers > 0) return std::min(s.workers, 8);
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(hardware - 1, 1, 8);
}

int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

int Log2(int v) {
    int bits = 0;
    while ((1 << bits) < v) ++bits;
    return bits;
}

// fetch_add hands each index to exactly one worker, so no tile is built twice. In a grid 5 wide,
// index 7 is tile x 2, y 1. Cancelling is seen between tiles, so a tile already begun is completed
// first.
void RunWorker(detail::NavBuildJob& job) {
    const int tiles = job.grid.tilesX * job.grid.tilesY;
    for (;;) {
        if (job.cancel.load(std::memory_order_relaxed)) break;
        const int index = job.next.fetch_add(1);
        if (index >= tiles) break;
        detail::NavTileResult result =
            detail::BuildNavTile(job, index % job.grid.tilesX, index / job.grid.tilesX);
        // finished counts every result ever pushed, while done holds only those not yet taken;
        // both change under the lock so AddFinishedTiles sees them agree.
        std::lock_guard<std::mutex> lock(job.mutex);
        job.done.push_back(std::move(result));
        ++job.finished;
    }
}

}  // namespace

namespace detail {

NavSurfaceState::~NavSurfaceState() {
    ReleaseMesh();
}

// The query refers to the mesh and the tile cache to the allocator, compressor and mesh process
// held in this state, so all are freed while those still live. The stamp is left alone. Detour's
// free functions accept null, so a second call does nothing.
void NavSurfaceState::ReleaseMesh() {
    dtFreeNavMeshQuery(query);
    dtFreeTileCache(tileCache);
    dtFreeNavMesh(navMesh);
    query = nullptr;
    tileCache = nullptr;
    navMesh = nullptr;
    joinedTiles = meshTiles = polygons = tilesBuilt = expectedTiles = 0;
    built = false;
    keep.reset();
}

}  // namespace detail

NavMeshSurface::NavMeshSurface() : state_(std::make_unique<detail::NavSurfaceState>()) {}

NavMeshSurface::NavMeshSurface(const NavMeshSurface& other)
    : GameBehaviour(other),
      sourceRoot(other.sourceRoot),
      walkableLayer(other.walkableLayer),
      settings(other.settings),
      buildOnStart(other.buildOnStart),
      useBuildCache(other.useBuildCache),
      state_(std::make_unique<detail::NavSurfaceState>()) {}

// The threads must be joined before the state goes: destroying a joinable std::thread ends the
// program.
NavMeshSurface::~NavMeshSurface() {
    StopBuild();
    if (Active().get() == this) Active().Reset();
}

NavMeshSurface* NavMeshSurface::active() {
    return Active().get();
}

void NavMeshSurface::ClearBuildCache() {
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    Cache().clear();
}

bool NavMeshSurface::isBuilt() const {
    return state_->built;
}
int NavMeshSurface::tileCount() const {
    return state_->meshTiles;
}
int NavMeshSurface::polygonCount() const {
    return state_->polygons;
}
int NavMeshSurface::tilesBuilt() const {
    return state_->tilesBuilt;
}
std::uint64_t NavMeshSurface::meshStamp() const {
    return state_->stamp;
}

void NavMeshSurface::OnEnable() {
    Active() = this;
}

// Neither the mesh nor a running build is dropped, so enabling the surface again brings the same
// mesh back. An earlier surface does not become active by itself.
void NavMeshSurface::OnDisable() {
    if (Active().get() == this) Active().Reset();
}

void NavMeshSurface::OnDestroy() {
    StopBuild();
    if (Active().get() == this) Active().Reset();
}

void NavMeshSurface::Start() {
    if (!buildOnStart || state_->building || state_->built) return;
    const Transform* root = sourceRoot.get();
    if (root == nullptr) {
        Log::Warning("nav mesh: the surface has no source root, nothing to build");
        return;
    }
    BuildAsync(CollectSoup(*root, walkableLayer));
}

// Blocks until each worker has ended its current tile, then drops the results not yet joined.
// Harmless when nothing is being built.
void NavMeshSurface::StopBuild() {
    detail::NavSurfaceState& s = *state_;
    if (s.job) s.job->cancel.store(true);
    for (std::thread& worker : s.workers) worker.join();
    s.workers.clear();
    s.job.reset();
    s.building = false;
}

void NavMeshSurface::BuildAsync(NavMeshSoup soup) {
    StopBuild();
    detail::NavSurfaceState& s = *state_;
    s.ReleaseMesh();
    // Taken before the soup is checked, so even a rejected build makes old corridors and carves
    // stale, as their mesh is already gone.
    s.stamp = g_nextStamp++;
    s.started = std::chrono::steady_clock::now();
    if (!detail::CheckNavSoup(soup)) return;
    if (settings.cellSize <= 0.0f || settings.cellHeight <= 0.0f || settings.tileSize < 8 ||
        settings.tileSize > 255) {
        Log::Error("nav mesh: the cell or tile size is out of range, no mesh built");
        return;
    }

    // A copy, since obstacles read the agent's size from it when they carve: later edits of the
    // public settings must not disagree with the built mesh.
    s.settings = settings;
    s.hash = soup.Hash(settings);
    std::shared_ptr<const detail::NavBuiltMesh> cached;
    if (useBuildCache) {
        std::lock_guard<std::mutex> lock(g_cacheMutex);
        auto it = Cache().find(s.hash);
        if (it != Cache().end()) cached = it->second;
    }

    auto job = std::make_shared<detail::NavBuildJob>();
    job->settings = settings;
    if (cached) {
        job->grid = cached->grid;
    } else {
        if (!detail::PrepareNavJob(*job, soup)) return;
    }
    s.grid = job->grid;
    s.expectedTiles = s.grid.tilesX * s.grid.tilesY;

    // The mesh and the tile cache over the whole grid; tiles join as they come.
    const int maxTiles = NextPow2(s.expectedTiles * detail::kNavMeshLayersPerTile);
    // Tile and polygon indices share 22 bits of a polygon ref. 1024 tile slots take 10 bits and
    // leave 12, or 4096 polygons a tile; the limit of 14 leaves 8, or 256.
    const int tileBits = std::min(Log2(maxTiles), 14);
    const int polyBits = 22 - tileBits;
    if (maxTiles > (1 << tileBits)) {
        Log::Error({"nav mesh: ", std::to_string(s.expectedTiles),
                    " tiles are more than one mesh holds, no mesh built"});
        return;
    }
    dtNavMeshParams params;
    std::memset(&params, 0, sizeof(params));
    dtVcopy(params.orig, s.grid.bmin);
    params.tileWidth = static_cast<float>(settings.tileSize) * settings.cellSize;
    params.tileHeight = params.tileWidth;
    params.maxTiles = maxTiles;
    params.maxPolys = 1 << polyBits;
    s.navMesh = dtAllocNavMesh();
    s.tileCache = dtAllocTileCache();
    s.query = dtAllocNavMeshQuery();
    const dtTileCacheParams cacheParams = detail::NavTileCacheParams(settings, s.grid);
    if (s.navMesh == nullptr || s.tileCache == nullptr || s.query == nullptr ||
        dtStatusFailed(s.navMesh->init(&params)) ||
        dtStatusFailed(s.tileCache->init(&cacheParams, &s.allocator, &s.compressor, &s.meshProcess)) ||
        dtStatusFailed(s.query->init(s.navMesh, detail::kNavMaxQueryNodes))) {
        Log::Error("nav mesh: Detour could not set up the mesh, no mesh built");
        s.ReleaseMesh();
        return;
    }

    s.building = true;
    // No job is stored and no tile is counted as built on this path, so tilesBuilt stays 0.
    if (cached) {
        // Everything is in memory already: in at once, nothing to build.
        for (const detail::NavTileResult& tile : cached->tiles) AddTileLayers(tile);
        s.joinedTiles = s.expectedTiles;
        Finish();
        return;
    }
    if (useBuildCache) {
        s.keep = std::make_shared<detail::NavBuiltMesh>();
        s.keep->grid = s.grid;
    }
    s.job = job;
    // More workers than tiles would find nothing to claim. Each lambda holds its own share of the
    // job and never touches the surface.
    const int workers = std::min(WorkerCount(settings), s.expectedTiles);
    s.workers.reserve(static_cast<std::size_t>(workers));
    for (int i = 0; i < workers; ++i) s.workers.emplace_back([job] { RunWorker(*job); });
}

void NavMeshSurface::WaitForWorkers() {
    for (std::thread& worker : state_->workers) worker.join();
    state_->workers.clear();
}

// Also right without workers: a cache hit is already built, and a rejected soup leaves no job, so
// the result is false.
bool NavMeshSurface::BuildBlocking(NavMeshSoup soup) {
    BuildAsync(std::move(soup));
    WaitForWorkers();
    AddFinishedTiles(state_->expectedTiles);
    return state_->built;
}

void NavMeshSurface::Update() {
    detail::NavSurfaceState& s = *state_;
    if (s.building) AddFinishedTiles(s.expectedTiles);
    // Carving: at most four tile rebuilds a frame.
    if (s.built && s.tileCache != nullptr) {
        for (int i = 0; i < 4; ++i) {
            bool upToDate = false;
            // Each call handles waiting obstacle requests and rebuilds at most one touched tile,
            // so a large change spreads over several frames.
            s.tileCache->update(0.0f, s.navMesh, &upToDate);
            if (upToDate) break;
        }
    }
}

// Ownership passes to Detour only when addTile succeeds, through the free-data flags; on failure
// the copy is freed here. Copies come from dtAlloc because Detour releases them with dtFree.
void NavMeshSurface::AddTileLayers(const detail::NavTileResult& tile) {
    detail::NavSurfaceState& s = *state_;
    for (const detail::NavTileLayer& layer : tile.layers) {
        // The mesh and the cache write into their tile data: each gets its own copy.
        auto* compressed =
            static_cast<unsigned char*>(dtAlloc(static_cast<int>(layer.compressed.size()), DT_ALLOC_PERM));
        std::memcpy(compressed, layer.compressed.data(), layer.compressed.size());
        if (dtStatusFailed(s.tileCache->addTile(compressed, static_cast<int>(layer.compressed.size()),
                                                DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(compressed);
            continue;
        }
        if (layer.navData.empty()) continue;
        auto* data =
            static_cast<unsigned char*>(dtAlloc(static_cast<int>(layer.navData.size()), DT_ALLOC_PERM));
        std::memcpy(data, layer.navData.data(), layer.navData.size());
        dtTileRef ref = 0;
        if (dtStatusFailed(s.navMesh->addTile(data, static_cast<int>(layer.navData.size()), DT_TILE_FREE_DATA,
                                              0, &ref))) {
            dtFree(data);
            continue;
        }
        ++s.meshTiles;
        // Counted as tiles join; later carving does not change this total.
        s.polygons += s.navMesh->getTileByRef(ref)->header->polyCount;
    }
}

void NavMeshSurface::AddFinishedTiles(int budget) {
    detail::NavSurfaceState& s = *state_;
    if (!s.job) return;
    std::vector<detail::NavTileResult> ready;
    bool all = false;
    {
        std::lock_guard<std::mutex> lock(s.job->mutex);
        if (s.job->done.empty() && s.job->finished < s.expectedTiles) return;
        const std::size_t take = std::min(s.job->done.size(), static_cast<std::size_t>(std::max(budget, 0)));
        ready.assign(std::make_move_iterator(s.job->done.begin()),
                     std::make_move_iterator(s.job->done.begin() + take));
        s.job->done.erase(s.job->done.begin(), s.job->done.begin() + take);
        // Read under the lock after the erase: with 10 tiles finished and 3 still in done, the
        // build is not over.
        all = s.job->finished >= s.expectedTiles && s.job->done.empty();
    }
    for (detail::NavTileResult& tile : ready) {
        // Outside the lock, so workers can push results meanwhile. The tile is moved into keep
        // only after its layers have been read.
        AddTileLayers(tile);
        ++s.joinedTiles;
        ++s.tilesBuilt;
        if (s.keep) s.keep->tiles.push_back(std::move(tile));
    }
    if (all && s.joinedTiles >= s.expectedTiles) Finish();
}

void NavMeshSurface::Finish() {
    detail::NavSurfaceState& s = *state_;
    // Every result is in, but a worker may still be on its way out, so it is joined before the job
    // is let go.
    for (std::thread& worker : s.workers) worker.join();
    s.workers.clear();
    s.job.reset();
    s.building = false;
    s.built = true;
    if (s.keep) {
        std::lock_guard<std::mutex> lock(g_cacheMutex);
        Cache()[s.hash] = std::move(s.keep);
    }
    s.keep.reset();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - s.started).count();
    Log::Info("nav mesh built: " + std::to_string(s.meshTiles) + " tiles, " + std::to_string(s.polygons) +
              " polygons in " + std::to_string(static_cast<long long>(std::lround(ms))) + " ms");
}

}  // namespace engine
