/*
 * Loads the road and sidewalk graphs, files their points by sector and answers lane and route
 * questions about them. Awake starts the map reads, Start runs LoadRoads over several frames, and
 * its last step, Finish, sets awaked, which lets FixedUpdate drive the spawn tick. Each graph is
 * held both as a flat list for full searches and as lists keyed by sector; these hold raw pointers
 * to points kept in ownedPoints_ or placed in the scene. The lane methods turn two points and a
 * line number into the start and end of a lane.
 */
#include "world/traffic/traffic_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "framework/pool/pool_manager.h"
#include "framework/streaming/sector_manager.h"
#include "world/roads/road_map_prefetch.h"

namespace vc {
namespace {

// The horizontal normal of v: v x up, not renormalised.
Vector3 HorizontalNormal(Vector3 v) {
    // On a slope the result is shorter than 1, so lanes lie closer to the middle: (0, 0.6, 0.8)
    // gives (-0.8, 0, 0).
    return {-v.z, 0.0f, v.x};
}

// Scene-placed points that still exist.
std::vector<RoadPoint*> LivePoints(const std::vector<Ref<RoadPoint>>& refs) {
    std::vector<RoadPoint*> out;
    out.reserve(refs.size());
    for (const Ref<RoadPoint>& r : refs)
        if (RoadPoint* p = r.get()) out.push_back(p);
    return out;
}

// Squared distances are enough for comparing. On a tie the earlier point wins, an empty list gives
// null, and the list must hold no null.
template <class List>
RoadPoint* Closest(const List& list, Vector3 pos) {
    RoadPoint* best = nullptr;
    float bestDistance = 0.0f;
    for (RoadPoint* p : list) {
        const float d = (p->Point - pos).SqrMagnitude();
        if (best == nullptr || d < bestDistance) best = p, bestDistance = d;
    }
    return best;
}

}  // namespace

// Copies the settings and the scene references, not the loaded points, sector lists or awaked,
// which belong to one manager's own load. A new setting must be added to this list, or copies
// silently lose it.
TrafficManager::TrafficManager(const TrafficManager& other)
    : GameBehaviour(other),
      RoadLineSize(other.RoadLineSize),
      OffsetFromCrossRoadPoint(other.OffsetFromCrossRoadPoint),
      SideWalkLineSize(other.SideWalkLineSize),
      SerializedMapForVehicle(other.SerializedMapForVehicle),
      SerializedMapForPedestrian(other.SerializedMapForPedestrian),
      AllowTraffic(other.AllowTraffic),
      AllowCivilians(other.AllowCivilians),
      useRoadPoints(other.useRoadPoints),
      roadPointList(other.roadPointList),
      usePedestrainPoints(other.usePedestrainPoints),
      pedestrainsPointList(other.pedestrainsPointList),
      DebugShowLines(other.DebugShowLines),
      CollisionDetectionLayes(other.CollisionDetectionLayes),
      MaxCountVehicles(other.MaxCountVehicles),
      MaxCountPedestrians(other.MaxCountPedestrians),
      CiviliansWeightPoints(other.CiviliansWeightPoints),
      CopsSpawnCooldown(other.CopsSpawnCooldown),
      CopsPerStar(other.CopsPerStar),
      TransformerSpawnCooldown(other.TransformerSpawnCooldown),
      TransformersMaxCountOnHighLevel(other.TransformersMaxCountOnHighLevel) {}

TrafficManager* TrafficManager::Instance() {
    return SceneInstance<TrafficManager>::Require(instance.GetOrFind(), "TrafficManager");
}

// The reads begun here are claimed later in LoadRoads, which takes or drops them by the same map
// names.
void TrafficManager::Awake() {
    instance.KeepFirst(this);
    // The reads run while the rest of the scene is built and through the first frame. Settings
    // changed after waking are seen when the maps are taken.
    if (AllowTraffic && !useRoadPoints) RoadMapPrefetch::Start(SerializedMapForVehicle);
    if (AllowCivilians && !usePedestrainPoints) RoadMapPrefetch::Start(SerializedMapForPedestrian);
}

void TrafficManager::Start() {
    StartCoroutine(LoadRoads());
}

void TrafficManager::OnDestroy() {
    instance.Forget(this);
}

// A scene without a sector manager is allowed: the exception becomes null, and callers fall back
// to sector -1.
SectorManager* TrafficManager::SceneSectors() {
    try {
        return SectorManager::Instance();
    } catch (const NotInitializedError&) {
        return nullptr;
    }
}

PoolManager* TrafficManager::ScenePool() {
    try {
        return PoolManager::Instance();
    } catch (const NotInitializedError&) {
        return nullptr;
    }
}

int TrafficManager::SectorOf(Vector3 position) const {
    const SectorManager* sectors = SceneSectors();
    return sectors != nullptr ? sectors->GetSector(position) : -1;
}

// Each point goes into the flat list and into its sector's list, which is created at its first
// point. The key must match what SectorOf gives, including -1 without a sector manager, or
// FindClosestPedestrianPoint would look in the wrong list.
void TrafficManager::AddPoints(std::span<RoadPoint* const> newPoints, RoadPointData& sectorToPoint,
                               std::vector<RoadPoint*>& listPoints) {
    listPoints.reserve(listPoints.size() + newPoints.size());
    const SectorManager* sectors = SceneSectors();
    for (RoadPoint* point : newPoints) {
        listPoints.push_back(point);
        const int s = sectors != nullptr ? sectors->GetSector(point->Point) : -1;
        if (!sectorToPoint.ContainsKey(s)) sectorToPoint.Add(s, {});
        sectorToPoint[s]->push_back(point);
    }
}

// Fills out only when the result is Loaded. Missing and Rejected are kept apart because LoadRoads
// logs a line of its own for Missing, while a rejected map gets just the messages written here.
TrafficManager::MapState TrafficManager::TakeMap(const std::string& name, std::vector<RoadPoint*>& out) {
    const RoadMapFile file = RoadMapPrefetch::Take(name);
    file.LogMessages();
    if (file.missing()) return MapState::Missing;
    if (!file.loaded) return MapState::Rejected;
    RoadMap map = RoadMap::Build(file.data);
    out = map.points();
    // Ownership moves to ownedPoints_, which must keep the points alive as long as the lists and
    // sector indexes point at them.
    for (auto& p : map.Release()) ownedPoints_.push_back(std::move(p));
    return MapState::Loaded;
}

// Takes up to 20 points off the front of work, so 45 points need three calls: 20, 20 and 5.
void TrafficManager::AddSceneBatch(std::vector<RoadPoint*>& work) {
    const size_t count = std::min<size_t>(20, work.size());
    AddPoints(std::span<RoadPoint* const>(work.data(), count), sectorToSidewalkPoints, listPointsSidewalk);
    work.erase(work.begin(), work.begin() + static_cast<std::ptrdiff_t>(count));
}

Routine TrafficManager::LoadRoads() {
    // The maps are taken at the end of the first frame, waiting for their reads if need be: that
    // frame is behind the loading screen, and every later one only indexes points already made.
    co_await WaitForEndOfFrame{};
    // The choices are fixed here for the whole load, so a setting changed during the later frames
    // cannot mix the two sources. Placed roads also need AllowTraffic; placed sidewalks are added
    // whatever AllowCivilians says.
    const bool placedRoads = useRoadPoints && AllowTraffic;
    const bool placedSidewalks = usePedestrainPoints;
    std::vector<RoadPoint*> vehicle, sidewalk;
    // Missing is also the state of a map that was not asked for, for example with AllowTraffic
    // off, so the message below appears then too.
    MapState vehicleState = MapState::Missing, sidewalkState = MapState::Missing;
    if (!placedRoads && AllowTraffic && !SerializedMapForVehicle.empty())
        vehicleState = TakeMap(SerializedMapForVehicle, vehicle);
    else
        RoadMapPrefetch::Drop(SerializedMapForVehicle);  // read for nothing
    if (!placedSidewalks && AllowCivilians && !SerializedMapForPedestrian.empty())
        sidewalkState = TakeMap(SerializedMapForPedestrian, sidewalk);
    else
        RoadMapPrefetch::Drop(SerializedMapForPedestrian);

    co_await NextFrame{};

    if (placedRoads) {
        // The live points are stored in the member first, since AddPoints reads them through a
        // span.
        points = LivePoints(roadPointList);
        AddPoints(points, sectorToRoadPoints, listRoadPoints);
    } else if (vehicleState == MapState::Missing) {
        Log::Warning("Missing SerializedMapForVehicle");
    } else if (vehicleState == MapState::Loaded) {
        points = std::move(vehicle);
        AddPoints(points, sectorToRoadPoints, listRoadPoints);
    }

    co_await NextFrame{};
    co_await NextFrame{};

    if (placedSidewalks) {
        // A large placed graph is added a little each frame so the first frames do not stall.
        std::vector<RoadPoint*> work = LivePoints(pedestrainsPointList);
        while (!work.empty()) {
            AddSceneBatch(work);
            co_await NextFrame{};
        }
    } else if (sidewalkState == MapState::Missing) {
        Log::Error("Missing SerializedMapForPedestrian");
    } else if (sidewalkState == MapState::Loaded) {
        AddPoints(sidewalk, sectorToSidewalkPoints, listPointsSidewalk);
    }

    // A map with no readable copy leaves its graph empty; the manager still becomes ready, so the
    // rest of the city goes on without that traffic.
    Log::Info("Road maps loaded: " + std::to_string(listRoadPoints.size()) + " road points, " +
              std::to_string(listPointsSidewalk.size()) + " sidewalk points");
    Finish();
}

// Runs once the graphs are indexed. Setting awaked and building slowUpdateProc happen in one call
// without a wait, so FixedUpdate cannot see the one without the other.
void TrafficManager::Finish() {
    awaked = true;
    slowUpdateProc = SlowUpdateProc([this] { SpawnTick(); }, SpawnTickPeriod);
    InitDistribution();
    deffTransformerSpawnTime = TransformerSpawnCooldown;
    SetTransformersMaxCount(TransformersMaxCountOnHighLevel);
    if (DebugShowLines) BuildDebugLines();
}

// Until Finish has run nothing ticks from here, so spawning does not start on half-filled indexes.
void TrafficManager::FixedUpdate() {
    if (awaked) slowUpdateProc.ProceedOnFixedUpdate();
}

void TrafficManager::OnApplicationPause(bool paused) {
    // The engine has no listener volume to mute: only the lines are written.
    Log::Info(paused ? "Printing -----" : "Printing -----2");
}

// Pulls a lane end back from a point with three or more links, in proportion to that point's
// LineCount: a shiftValue of 6 with 2 lines gives 12. Bends and dead ends are not shifted.
Vector3 TrafficManager::CrossRoadShift(const RoadPoint* atPoint, Vector3 lineDirection, float shiftValue) {
    if (atPoint->RoadLinks.size() >= 3)
        return lineDirection * (shiftValue * static_cast<float>(atPoint->LineCount));
    return Vector3::zero();
}

// Gives the sideways direction at normalPoint, seen when coming from oppositePoint. At a bend it
// follows the average of the incoming and outgoing directions, so two segments meeting there get
// opposite normals along the same line and their lane ends can join.
Vector3 TrafficManager::LineNormal(const RoadPoint* normalPoint, const RoadPoint* oppositePoint,
                                   float& turnRadius) {
    if (normalPoint->RoadLinks.size() == 2) {
        const RoadPoint* other = normalPoint->LinkTarget(0) == oppositePoint ? normalPoint->LinkTarget(1)
                                                                             : normalPoint->LinkTarget(0);
        if (other != nullptr) {
            const Vector3 a = (normalPoint->Point - oppositePoint->Point).Normalized();
            const Vector3 b = (other->Point - normalPoint->Point).Normalized();
            // The length of a - b grows with the turn: a right angle gives about 1.41, and turns
            // up to 60 degrees stay at 1. It widens the lane offset so that lanes keep their
            // spacing around the corner.
            turnRadius = std::max((a - b).Magnitude(), 1.0f);
            return HorizontalNormal((a + b).Normalized());
        }
    }
    turnRadius = 1.0f;
    return HorizontalNormal((normalPoint->Point - oppositePoint->Point).Normalized());
}

// The two directions of a road may carry different widths, and 2 and 4 give 3. With a link one way
// its width counts alone, and unlinked points give 0.
float TrafficManager::CalculateSpacerLineWidth(const RoadPoint* firsPoint, const RoadPoint* secondPoint) {
    const RoadLink* a = nullptr;
    const RoadLink* b = nullptr;
    for (const RoadLink& l : firsPoint->RoadLinks)
        if (l.Link.get() == secondPoint) {
            a = &l;
            break;
        }
    for (const RoadLink& l : secondPoint->RoadLinks)
        if (l.Link.get() == firsPoint) {
            b = &l;
            break;
        }
    if (a != nullptr && b != nullptr) return (a->SpacerLineWidth + b->SpacerLineWidth) * 0.5f;
    if (a != nullptr) return a->SpacerLineWidth;
    if (b != nullptr) return b->SpacerLineWidth;
    return 0.0f;
}

void TrafficManager::CalcSegment(const RoadPoint* from, const RoadPoint* to, int line, float pullBack,
                                 float laneWidth, float lift, Vector3& startLine, Vector3& endLine) const {
    const Vector3 d = (to->Point - from->Point).Normalized();
    const Vector3 cTo = CrossRoadShift(to, d, pullBack);
    const Vector3 cFrom = CrossRoadShift(from, d, pullBack);
    float tTo = 1.0f, tFrom = 1.0f;
    const Vector3 nTo = LineNormal(to, from, tTo);
    const Vector3 nFrom = LineNormal(from, to, tFrom);
    const float w = CalculateSpacerLineWidth(from, to);
    const float k = static_cast<float>(line) - 0.5f;
    const Vector3 up{0.0f, lift, 0.0f};
    // The signs differ because the two normals face opposite ways, each being taken towards its
    // own end; equal signs would make the lane cross the road. The turn factor scales the lane
    // part and not the spacer.
    endLine = to->Point - cTo - nTo * (w + laneWidth * k * tTo) + up;
    startLine = from->Point + cFrom + nFrom * (w + laneWidth * k * tFrom) + up;
}

void TrafficManager::CalcTargetPoint(const RoadPoint* from, const RoadPoint* to, int line, Vector3& startLine,
                                     Vector3& endline) const {
    CalcSegment(from, to, line, RoadLineSize + OffsetFromCrossRoadPoint, RoadLineSize, LinePointUpShift,
                startLine, endline);
}

// Sidewalks use one size as both lane width and crossroad pull-back, and are not lifted.
void TrafficManager::CalcTargetSidewalkPoint(const RoadPoint* from, const RoadPoint* to, int line,
                                             Vector3& startLine, Vector3& endLine) const {
    CalcSegment(from, to, line, SideWalkLineSize, SideWalkLineSize, 0.0f, startLine, endLine);
}

// n must be above 0, as it is the divisor; GetNextRoute ensures this by leaving early without
// links and by its max with 1.
int TrafficManager::RandomBelow(int n) {
    return static_cast<int>(random_() % static_cast<std::uint32_t>(n));
}

// Moves a route one segment on, changing its arguments in place. They stay as they were when the
// point reached has no links or the drawn link has no target.
void TrafficManager::GetNextRoute(RoadPoint*& from, RoadPoint*& to, int& line) {
    const int count = static_cast<int>(to->RoadLinks.size());
    if (count == 0) return;
    const int i = RandomBelow(count);
    RoadPoint* next = to->LinkTarget(static_cast<size_t>(i));
    // A U-turn only at a dead end.
    if (next == from) next = to->LinkTarget(static_cast<size_t>((i + 1) % count));
    if (next == nullptr) return;
    from = to;
    to = next;
    if (next->LineCount > from->LineCount || from->RoadLinks.size() != 2)
        line = 1 + RandomBelow(std::max(1, next->LineCount));
    else
        line = std::min(line, next->LineCount);
}

// Picks a random link without weighing distance or direction. It draws from its own generator, so
// the sequence behind RandomBelow is not advanced.
RoadPoint* TrafficManager::BestDestinationPoint(const RoadPoint* point) {
    if (point->RoadLinks.empty()) return nullptr;
    if (point->RoadLinks.size() < 2) return point->LinkTarget(0);
    static std::minstd_rand random{0xBE57u};
    return point->LinkTarget(random() % point->RoadLinks.size());
}

RoadPoint* TrafficManager::FindClosestRoadPointFullSearch(Vector3 pos) const {
    return Closest(listRoadPoints, pos);
}

RoadPoint* TrafficManager::FindClosestPedestrianPointFullSearch(Vector3 pos) const {
    return Closest(listPointsSidewalk, pos);
}

// Looks in the sector of pos alone, so a nearer point just across a sector border is not found,
// and a sector without points gives null. The full search covers such cases at the cost of
// visiting the whole list.
RoadPoint* TrafficManager::FindClosestPedestrianPoint(Vector3 pos) const {
    const std::vector<RoadPoint*>* sector = sectorToSidewalkPoints[SectorOf(pos)];
    return sector != nullptr ? Closest(*sector, pos) : nullptr;
}

}  // namespace vc
