#pragma once
// NavMeshSurface: the scene's navigation mesh (one per scene; the last enabled is the active one that
// NavMesh, agents and obstacles use). Built at Start from the static colliders under sourceRoot: the
// soup is copied on the main thread, tiles are built on worker threads that touch no game object and
// are added on the main thread in Update; until its tile is in, a point is off the mesh. When the last
// tile is in it logs "nav mesh built: T tiles, P polygons in X ms". Built meshes are kept in memory for
// the run, keyed by NavMeshSoup::Hash, never on disk (tile data is trusted as it is read).
#include <cstdint>
#include <memory>

#include "engine/core/game_behaviour.h"
#include "engine/core/ref.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

namespace detail {
struct NavSurfaceState;
struct NavTileResult;
}  // namespace detail

class NavMeshSurface : public GameBehaviour {
public:
    NavMeshSurface();
    // The copy keeps the settings, not the mesh.
    NavMeshSurface(const NavMeshSurface& other);
    ~NavMeshSurface() override;

    Ref<Transform> sourceRoot;  // static non-trigger colliders under it are the sources
    int walkableLayer = 0;      // colliders on this layer are walkable, all others obstacles only
    NavMeshBuildSettings settings;
    bool buildOnStart = true;   // Start collects the soup (main thread) and builds on workers
    bool useBuildCache = true;  // false: always build (benchmarks)

    // The soup of the static (no moving Rigidbody on them or above them), non-trigger box, mesh,
    // capsule and sphere colliders under root, in world space (spheres and capsules as their boxes).
    static NavMeshSoup CollectSoup(const Transform& root, int walkableLayer);
    // Starts over with this soup: tiles on workers, added in Update. Bad soups are logged and give no
    // mesh.
    void BuildAsync(NavMeshSoup soup);
    // Builds and adds every tile before it returns (tests and benchmarks).
    bool BuildBlocking(NavMeshSoup soup);
    // Waits until the workers are done without adding their tiles (Update adds them).
    void WaitForWorkers();
    bool isBuilt() const;
    int tileCount() const;
    int polygonCount() const;
    // Tiles the last build made itself (0 when the mesh came from the run's cache).
    int tilesBuilt() const;

    static void ClearBuildCache();
    static NavMeshSurface* active();

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The engine's own: the Detour state the queries, agents and obstacles use.
    detail::NavSurfaceState* state() const { return state_.get(); }
    // Moves whenever the mesh is replaced: corridors and carved obstacles of an older one are stale.
    std::uint64_t meshStamp() const;

private:
    void StopBuild();
    void AddFinishedTiles(int budget);
    void AddTileLayers(const detail::NavTileResult& tile);
    void Finish();

    std::unique_ptr<detail::NavSurfaceState> state_;
};

}  // namespace engine
