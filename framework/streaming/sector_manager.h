#pragma once
// SectorManager: the square grid of sectors laid over the ground plane around the manager's position,
// and the set of active sectors around the main camera (its 3 x 3 block, plus the block one sector
// ahead while the camera moves fast). A low-rate ticker re-evaluates the set, more often the faster the
// camera moves, and tells the listeners which sectors became active and which inactive. Others poll it
// from their own slow tickers to decide what may exist where.
#include <array>
#include <functional>
#include <span>
#include <vector>

#include "engine/prelude.h"
#include "framework/scene_instance.h"
#include "framework/slow_update_proc.h"

namespace vc {

class SectorManager : public GameBehaviour {
public:
    using SectorStatusChange = std::function<void(std::span<const int> sectors)>;

    // Slower camera movement (m/s) counts as standing still.
    static constexpr float VelocityEpsilon = 0.1f;
    // Faster camera movement (m/s) adds the block one sector ahead.
    static constexpr float ExtraSectorsAtVelocity = 15.0f;

    // Re-evaluation period at rest, in seconds, and how strongly speed shortens it.
    float SectorUpdateTime = 2.0f;
    float SectorUpdateTimeSpeedFactor = 0.2f;
    // Side of one sector in metres, and sectors per side of the grid.
    float SectorSize = 100.0f;
    int SectorLineCount = 10;
    // Keeps the last notified arrays for inspection.
    bool IsDebug = false;

    SectorManager() = default;
    // A copy takes the settings; it wakes as a manager of its own.
    SectorManager(const SectorManager& other);
    SectorManager& operator=(const SectorManager&) = delete;

    // The manager that woke first. Throws NotInitializedError "SectorManager is not initialized" when
    // there is none.
    static SectorManager* Instance();

    // The sector of a world position; -1 outside the grid (logged, except exactly on the far edges).
    int GetSector(Vector3 position) const;
    // Whether the position lies in an active sector. A position outside the grid never does.
    bool IsInActiveSector(Vector3 position);
    // The active block followed by the camera's sector (left out while the camera is outside the grid).
    std::vector<int> GetAllActiveSectors();
    // The same, appended to the caller's list (which is not cleared first).
    void GetAllActiveSectorsNonAlloc(std::vector<int>& sectors);
    // Listeners stay for the life of the scene.
    void AddOnActivateListener(SectorStatusChange listener);
    void AddOnDeactivateListener(SectorStatusChange listener);

    // The in-grid sectors of the 3 x 3 block around the sector, the sector itself last; empty for an
    // index outside the grid.
    std::vector<int> GetAroundSectors(int sector) const;
    float DistanceInSectors(int first, int second) const;
    Vector3 GetSectorCenter(int sector) const;
    void GetSectorCoords(int sector, int& x, int& z) const;
    int SectorByCoords(int x, int z) const;
    // The camera's position now (binds the main camera on first use).
    Vector3 DynamicWorldCenter();
    // SectorSize, doubled while the camera moves faster than ExtraSectorsAtVelocity.
    float DynamicSectorSize() const;
    float SectorCount() const;
    Vector3 StartPoint() const;
    Vector3 EndPoint() const;

    // State of the last evaluation.
    int ViewerSector() const { return viewerSector; }
    const std::vector<int>& ActiveSectors() const { return activeSectors; }
    // Points against the direction of travel.
    Vector3 DynamicCenterVelocity() const { return dynamicCenterVelocity; }
    // The last notified arrays (kept while IsDebug).
    const std::vector<int>& DebugActiveSectors() const { return debugActiveSectors; }
    const std::vector<int>& DebugDeactiveSectors() const { return debugDeactiveSectors; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    // The 3 x 3 block around a sector, in the order GetAroundSectors gives it.
    struct Block {
        std::array<int, 9> sectors{};
        int count = 0;
        std::span<const int> view() const { return {sectors.data(), static_cast<std::size_t>(count)}; }
    };

    void Init();
    // Binds the main camera when none is bound (recording its position as the old one); false when
    // the scene has no main camera.
    bool BindCamera();
    void SectorStatusUpdate();
    Block AroundSectors(int sector) const;
    // The sector without the log line; 'outOfNet' tells whether GetSector would have logged.
    int SectorOf(Vector3 position, bool& outOfNet) const;
    // The camera's sector; the error line is written once each time the camera leaves the grid.
    int ViewerSectorOf(Vector3 position);
    bool GridIsValid() const;

    static inline SceneInstance<SectorManager> instance;

    Event<std::span<const int>> activateSectors;
    Event<std::span<const int>> deactivateSectors;
    SlowUpdateProc sectorUpdateProc;
    Ref<Transform> dynamicWorldCenter;
    int viewerSector = -1;
    std::vector<int> activeSectors;
    std::vector<int> debugActiveSectors;
    std::vector<int> debugDeactiveSectors;
    Vector3 dynamicCenterVelocity;
    Vector3 dynamicWorldCenterOld;

    bool isInstance_ = false;
    bool initialised_ = false;
    bool viewerOutsideLogged_ = false;
    bool noCameraLogged_ = false;
    // Reused by every evaluation, so a sector change allocates nothing once they have grown.
    std::vector<int> newActive_;
    std::vector<int> activated_;
    std::vector<int> deactivated_;
};

}  // namespace vc
