/*
 * Turns the main camera's position into a grid index and keeps the block of sectors around it as
 * the active set. Init runs once, from Start, a physics step or an early query, and takes the
 * first block without notifying. From then on FixedUpdate drives the ticker, whose
 * SectorStatusUpdate measures the camera's speed, sets the next period and, when the camera has
 * entered another sector, raises the differences between the old and new sets. Index and
 * coordinate conversions share one numbering, x + z * SectorLineCount.
 */
#include "framework/streaming/sector_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/camera.h"

namespace vc {

namespace {
// The first evaluation comes at the first physics step and measures the speed over this period.
constexpr float kFirstUpdateTime = 1.0f;
// Direction components above this count as clear motion along that axis.
constexpr float kAheadAxisThreshold = 0.3f;
// Keeps n * n and x + z * n inside an int.
constexpr int kMaxLineCount = 46340;

std::string PositionText(Vector3 p) {
    char text[96];
    // Very large coordinates are cut short rather than overrun the buffer: snprintf stops at its
    // size, terminator included.
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return text;
}

void LogOutOfNet(Vector3 position) {
    Log::Error("Out of sector net for Position: " + PositionText(position));
}

// Zero counts as positive, but the look-ahead asks only about components beyond
// kAheadAxisThreshold, so it never depends on that.
int Sign(float value) {
    return value >= 0.0f ? 1 : -1;
}

// A linear search is enough: the active set holds at most 14 sectors, a block of 9 plus 5 new ones
// from a diagonal look-ahead.
bool Contains(std::span<const int> sectors, int sector) {
    return std::find(sectors.begin(), sectors.end(), sector) != sectors.end();
}

// 'out' = the elements of 'from' that are not in 'minus', in the order of 'from'.
void Difference(std::span<const int> from, std::span<const int> minus, std::vector<int>& out) {
    out.clear();
    for (int sector : from) {
        if (!Contains(minus, sector)) out.push_back(sector);
    }
}
}  // namespace

// The ticker is left out because its callback captures the source's 'this'. Listeners, camera
// binding and the active set start empty too, and isInstance_ stays false until the copy's own
// Awake.
SectorManager::SectorManager(const SectorManager& other)
    : GameBehaviour(other),
      SectorUpdateTime(other.SectorUpdateTime),
      SectorUpdateTimeSpeedFactor(other.SectorUpdateTimeSpeedFactor),
      SectorSize(other.SectorSize),
      SectorLineCount(other.SectorLineCount),
      IsDebug(other.IsDebug) {}

SectorManager* SectorManager::Instance() {
    return SceneInstance<SectorManager>::Require(instance, "SectorManager");
}

void SectorManager::Awake() {
    // A second manager in the scene stays idle: the first one owns the grid.
    if (instance.get() != nullptr) return;
    instance.Keep(this);
    // Set nowhere else, so a manager that found another one here never runs Init or its ticker,
    // even after the first one is gone.
    isInstance_ = true;
}

void SectorManager::Start() {
    Init();
}

void SectorManager::FixedUpdate() {
    if (!isInstance_) return;
    // Must precede the ticker, which has no callback until Init assigns one.
    Init();
    sectorUpdateProc.ProceedOnFixedUpdate();
}

void SectorManager::OnDestroy() {
    instance.Forget(this);
}

// Other components may ask before this manager's Start has run; the first question sets it up.
void SectorManager::Init() {
    if (initialised_ || !isInstance_) return;
    // Set even when the grid turns out invalid, so the error below is written once and the
    // listeners are not added twice.
    initialised_ = true;
    if (!GridIsValid()) {
        Log::Error("SectorManager: SectorSize " + std::to_string(SectorSize) + " and SectorLineCount " +
                   std::to_string(SectorLineCount) + " make no grid; every position counts as outside it");
    } else {
        const Vector3 c = transform().position();
        Log::Info("Sector grid: " + std::to_string(SectorLineCount) + " x " + std::to_string(SectorLineCount) +
                  " sectors of " + std::to_string(static_cast<int>(SectorSize)) + " m centred at (" +
                  std::to_string(static_cast<int>(c.x)) + ", " + std::to_string(static_cast<int>(c.z)) + ")");
    }
    sectorUpdateProc = SlowUpdateProc([this] { SectorStatusUpdate(); }, kFirstUpdateTime);
    // The first block is stored without raising an event, so a listener must also read
    // GetAllActiveSectors for its starting state. Without a camera the set stays empty and
    // viewerSector -1; the first evaluation that finds a camera inside the grid then reports its
    // whole block as activated.
    if (BindCamera()) {
        viewerSector = ViewerSectorOf(dynamicWorldCenter->position());
        const Block block = AroundSectors(viewerSector);
        activeSectors.assign(block.view().begin(), block.view().end());
    }
    // Read only here: switching IsDebug on after setup records nothing.
    if (IsDebug) {
        AddOnActivateListener(
            [this](std::span<const int> s) { debugActiveSectors.assign(s.begin(), s.end()); });
        AddOnDeactivateListener(
            [this](std::span<const int> s) { debugDeactiveSectors.assign(s.begin(), s.end()); });
    }
}

bool SectorManager::BindCamera() {
    if (dynamicWorldCenter.get() != nullptr) return true;
    Camera* camera = Camera::main();
    if (camera == nullptr) {
        if (!noCameraLogged_)
            Log::Warning("SectorManager: no main camera to follow; the active sectors stay as they are");
        noCameraLogged_ = true;
        return false;
    }
    noCameraLogged_ = false;
    dynamicWorldCenter = Ref<Transform>(&camera->transform());
    // Starting from the camera's present position keeps a newly bound camera from showing a huge
    // false speed, measured from the origin or from the previous camera.
    dynamicWorldCenterOld = camera->transform().position();
    return true;
}

void SectorManager::SectorStatusUpdate() {
    if (!BindCamera()) return;
    const Vector3 current = dynamicWorldCenter->position();
    const float elapsed = sectorUpdateProc.DeltaTime();

    // The estimate points against the direction of travel.
    Vector3 velocity{};
    // Height is left out, so a camera moving straight up or down counts as standing still.
    if (elapsed > 0.0f) {
        velocity = {(dynamicWorldCenterOld.x - current.x) / elapsed, 0.0f,
                    (dynamicWorldCenterOld.z - current.z) / elapsed};
    }
    float speed = velocity.Magnitude();
    // A broken camera position must not stop the ticker with a NaN period.
    if (speed < VelocityEpsilon || !std::isfinite(speed)) {
        // A NaN position is also stored as the old one below, so the next evaluation, even with a
        // good position, still ends up here; the speed is right again one evaluation later.
        velocity = Vector3::zero();
        speed = 0.0f;
    }
    dynamicCenterVelocity = velocity;
    // With the default settings the period is 2 s at rest and 2 / (20 * 0.2 + 1) = 0.4 s at 20
    // m/s. The added 1 keeps the divisor from reaching zero at rest.
    sectorUpdateProc.SetUpdateTime(SectorUpdateTime / (speed * SectorUpdateTimeSpeedFactor + 1.0f));

    const int centre = ViewerSectorOf(current);
    // The set is rebuilt only on a change of sector, so speeding up or slowing down inside one
    // sector neither adds nor drops the block ahead. Leaving the grid gives centre -1 and an empty
    // block, which deactivates everything.
    if (centre != viewerSector) {
        const Block block = AroundSectors(centre);
        newActive_.assign(block.view().begin(), block.view().end());
        // Outside the grid there is no sector to look ahead from.
        if (speed > ExtraSectorsAtVelocity && centre != -1) {
            const Vector3 direction = speed < 0.00001f ? Vector3::zero() : velocity / speed;
            int cx = 0;
            int cz = 0;
            GetSectorCoords(centre, cx, cz);
            // Subtracting the sign steps forward, since direction points backwards. Moving along
            // +x from sector 55 of a 10 x 10 grid, direction.x is -1, so aheadX is 5 + 1 = 6 and
            // the sector ahead is 56; its block adds 47, 57 and 67.
            const int aheadX = std::fabs(direction.x) > kAheadAxisThreshold ? cx - Sign(direction.x) : cx;
            const int aheadZ = std::fabs(direction.z) > kAheadAxisThreshold ? cz - Sign(direction.z) : cz;
            const int ahead = SectorByCoords(aheadX, aheadZ);
            if (ahead != -1) {
                // Kept in a local because view() points into the block's own array.
                const Block aheadBlock = AroundSectors(ahead);
                for (int sector : aheadBlock.view()) {
                    if (!Contains(newActive_, sector)) newActive_.push_back(sector);
                }
            }
        }
        Difference(activeSectors, newActive_, deactivated_);
        Difference(newActive_, activeSectors, activated_);
        // Both events are raised on every sector change, possibly with an empty list. Listeners
        // that query the manager meanwhile still see the old set and viewerSector, and they must
        // copy the sectors they want to keep, as the buffers are refilled by the next change.
        activateSectors.Invoke(std::span<const int>(activated_));
        deactivateSectors.Invoke(std::span<const int>(deactivated_));
        activeSectors.swap(newActive_);
        viewerSector = centre;
    }
    // Updated on every evaluation, not just on a sector change, because elapsed covers only one
    // period.
    dynamicWorldCenterOld = current;
}

bool SectorManager::GridIsValid() const {
    // A NaN size fails the first comparison; the finite test is there for infinity.
    return SectorSize > 0.0f && std::isfinite(SectorSize) && SectorLineCount > 0 &&
           SectorLineCount <= kMaxLineCount;
}

int SectorManager::SectorOf(Vector3 position, bool& outOfNet) const {
    outOfNet = false;
    if (!GridIsValid()) return -1;
    const Vector3 start = StartPoint();
    const Vector3 end = EndPoint();
    const float x = position.x;
    const float z = position.z;
    // The finite test is needed because NaN passes all four range comparisons, and converting it
    // to int is undefined.
    if (!std::isfinite(x) || !std::isfinite(z) || z > end.z || x < start.x || z < start.z || x > end.x) {
        outOfNet = true;
        return -1;
    }
    // With the manager at the origin and the default 10 sectors of 100 m, the grid runs from -500
    // to 500. Position x 120, z -30 gives column 620 / 100 = 6 and row 470 / 100 = 4, so sector
    // 46.
    const int column = static_cast<int>((x - start.x) / SectorSize);
    const int row = static_cast<int>((z - start.z) / SectorSize);
    // The far edges themselves belong to no sector.
    if (column < 0 || column >= SectorLineCount || row < 0 || row >= SectorLineCount) return -1;
    return column + row * SectorLineCount;
}

int SectorManager::GetSector(Vector3 position) const {
    bool outOfNet = false;
    const int sector = SectorOf(position, outOfNet);
    if (outOfNet) LogOutOfNet(position);
    return sector;
}

int SectorManager::ViewerSectorOf(Vector3 position) {
    bool outOfNet = false;
    const int sector = SectorOf(position, outOfNet);
    // Once per departure: a camera parked outside the grid must not fill the log.
    if (outOfNet && !viewerOutsideLogged_) LogOutOfNet(position);
    // Cleared as soon as the camera is back, so the next departure is logged again.
    viewerOutsideLogged_ = outOfNet;
    return sector;
}

bool SectorManager::IsInActiveSector(Vector3 position) {
    Init();
    const int sector = GetSector(position);
    // No sector is not a sector: outside the grid nothing is active, even with the camera out there too.
    if (sector == -1) return false;
    return sector == viewerSector || Contains(activeSectors, sector);
}

std::vector<int> SectorManager::GetAllActiveSectors() {
    std::vector<int> sectors;
    sectors.reserve(activeSectors.size() + 1);
    GetAllActiveSectorsNonAlloc(sectors);
    return sectors;
}

void SectorManager::GetAllActiveSectorsNonAlloc(std::vector<int>& sectors) {
    Init();
    sectors.insert(sectors.end(), activeSectors.begin(), activeSectors.end());
    // The active block already contains the camera's sector, so it appears twice in the list;
    // callers that count or add up must allow for that.
    if (viewerSector != -1) sectors.push_back(viewerSector);
}

void SectorManager::AddOnActivateListener(SectorStatusChange listener) {
    activateSectors.Add(std::move(listener));
}

void SectorManager::AddOnDeactivateListener(SectorStatusChange listener) {
    deactivateSectors.Add(std::move(listener));
}

SectorManager::Block SectorManager::AroundSectors(int sector) const {
    Block block;
    const int n = SectorLineCount;
    // GridIsValid comes first: it bounds n, so n * n cannot overflow.
    if (!GridIsValid() || sector < 0 || sector >= n * n) return block;
    const int cx = sector % n;
    const int cz = sector / n;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dz = -1; dz <= 1; ++dz) {
            if (dx == 0 && dz == 0) continue;
            // Neighbours beyond the border are dropped, so a corner has a smaller block: sector 0
            // of a 10 x 10 grid gives 10, 1, 11, 0.
            const int neighbour = SectorByCoords(cx + dx, cz + dz);
            if (neighbour != -1) block.sectors[static_cast<std::size_t>(block.count++)] = neighbour;
        }
    }
    block.sectors[static_cast<std::size_t>(block.count++)] = sector;
    return block;
}

std::vector<int> SectorManager::GetAroundSectors(int sector) const {
    const Block block = AroundSectors(sector);
    return {block.view().begin(), block.view().end()};
}

// Straight-line distance in sector units, not metres: sectors 0 and 34 of a 10 x 10 grid are 4
// columns and 3 rows apart, which gives 5.
float SectorManager::DistanceInSectors(int first, int second) const {
    int x1 = 0, z1 = 0, x2 = 0, z2 = 0;
    GetSectorCoords(first, x1, z1);
    GetSectorCoords(second, x2, z2);
    const float dx = static_cast<float>(x1 - x2);
    const float dz = static_cast<float>(z1 - z2);
    return std::sqrt(dx * dx + dz * dz);
}

// The half sector moves from the corner to the middle: sector 46 of the default grid around the
// origin gives x -500 + 650 = 150 and z -500 + 450 = -50. The height is the manager's own.
Vector3 SectorManager::GetSectorCenter(int sector) const {
    int x = 0;
    int z = 0;
    GetSectorCoords(sector, x, z);
    const Vector3 start = StartPoint();
    return {start.x + (static_cast<float>(x) + 0.5f) * SectorSize, start.y,
            start.z + (static_cast<float>(z) + 0.5f) * SectorSize};
}

void SectorManager::GetSectorCoords(int sector, int& x, int& z) const {
    // Avoids a division by zero. The index itself is not range-checked, so callers pass one that
    // lies in the grid.
    if (SectorLineCount <= 0) {
        x = z = -1;
        return;
    }
    x = sector % SectorLineCount;
    z = sector / SectorLineCount;
}

int SectorManager::SectorByCoords(int x, int z) const {
    // Each coordinate is checked by itself, or a step over the right edge would wrap into the next
    // row: x 10, z 4 in a 10 x 10 grid would give 50, the sector at x 0, z 5.
    if (x < 0 || z < 0 || x >= SectorLineCount || z >= SectorLineCount) return -1;
    return x + z * SectorLineCount;
}

Vector3 SectorManager::DynamicWorldCenter() {
    // Without a camera the answer is the last recorded position.
    if (!BindCamera()) return dynamicWorldCenterOld;
    return dynamicWorldCenter->position();
}

float SectorManager::DynamicSectorSize() const {
    // Uses the speed of the last evaluation, so it can lag behind the camera by up to one period.
    return dynamicCenterVelocity.Magnitude() > ExtraSectorsAtVelocity ? SectorSize * 2.0f : SectorSize;
}

float SectorManager::SectorCount() const {
    // Converted before multiplying, so a large line count cannot overflow an int.
    return static_cast<float>(SectorLineCount) * static_cast<float>(SectorLineCount);
}

// Computed from the live transform, so moving the manager moves the whole grid and changes which
// sector a fixed position falls in.
Vector3 SectorManager::StartPoint() const {
    const Vector3 p = transform().position();
    const float half = SectorSize * static_cast<float>(SectorLineCount) * 0.5f;
    return {p.x - half, p.y, p.z - half};
}

Vector3 SectorManager::EndPoint() const {
    const Vector3 p = transform().position();
    const float half = SectorSize * static_cast<float>(SectorLineCount) * 0.5f;
    return {p.x + half, p.y, p.z + half};
}

}  // namespace vc
