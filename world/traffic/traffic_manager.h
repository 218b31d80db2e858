#pragma once
// TrafficManager: loads the vehicle and sidewalk graphs when the game scene starts, indexes their
// points by world sector, answers the lane geometry, route choice and nearest-point questions that
// cars, pedestrians and the minimap ask, and keeps pedestrians walking near the camera: twice a second
// one more from the pool, on a free sidewalk lane start, drawn from the sector's pedestrian mix. The
// maps are read from the data folder when a copy is there, else from the bundled content/data, on
// worker threads from the moment the manager wakes (or earlier, by a loading screen); the manager
// takes them at the end of its first frame, so no later frame reads or parses a file.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prelude.h"
#include "framework/scene_instance.h"
#include "framework/slow_update_proc.h"
#include "world/traffic/civilian_weight_object.h"
#include "world/traffic/prefab_distribution.h"
#include "world/roads/road_map.h"
#include "world/roads/road_point.h"
#include "world/roads/road_point_data.h"

namespace vc {

class BaseNPC;
class PoolManager;
class SectorManager;

class TrafficManager : public GameBehaviour {
public:
    using RoadPointData = vc::RoadPointData;
    // Tries to spawn at one road point; true when something spawned.
    using SpawnAtPoint = std::function<bool(RoadPoint*)>;

    // Spawn search radius around the camera, metres, and the spawn tick period, seconds.
    static constexpr float SpawnRadius = 45.0f;
    static constexpr float SpawnTickPeriod = 0.5f;
    // Copies of each pedestrian template made ahead when the mixes are built.
    static constexpr int PrePooledPerTemplate = 2;

    // Width of one vehicle lane and extra pull-back of lane ends at crossroads, metres.
    float RoadLineSize = 3.0f;
    float OffsetFromCrossRoadPoint = 1.0f;
    // Width of one sidewalk lane, metres.
    float SideWalkLineSize = 0.3f;
    // Lift of vehicle lane points above the road.
    static constexpr float LinePointUpShift = 0.5f;
    // Longest link the map builder leaves undivided.
    static inline float NodesMaxDistance = 50.0f;

    // The two road maps (file names; an empty name means no map).
    static constexpr std::string_view kVehicleMap = "SerializedMapForVehicle.json";
    static constexpr std::string_view kPedestrianMap = "SerializedMapForPedestrian.json";
    std::string SerializedMapForVehicle{kVehicleMap};
    std::string SerializedMapForPedestrian{kPedestrianMap};
    // Read only by the load sequence: a change takes effect at the next scene load.
    bool AllowTraffic = true;
    bool AllowCivilians = true;
    // Points placed in the scene instead of the maps.
    bool useRoadPoints = false;
    std::vector<Ref<RoadPoint>> roadPointList;
    bool usePedestrainPoints = false;
    std::vector<Ref<RoadPoint>> pedestrainsPointList;

    // The loaded graphs. Points live as long as the manager: map points are owned by it and
    // scene-placed ones belong to its scene.
    std::vector<RoadPoint*> points;
    RoadPointData sectorToRoadPoints;
    RoadPointData sectorToSidewalkPoints;
    std::vector<RoadPoint*> listRoadPoints;
    std::vector<RoadPoint*> listPointsSidewalk;
    // Set when loading has finished; nothing spawns before.
    bool awaked = false;
    // Draws every lane segment once loaded, and logs each blended sector mix.
    bool DebugShowLines = false;

    // Layers whose colliders make a spawn spot occupied.
    int CollisionDetectionLayes = 0;
    int MaxCountVehicles = 0;
    int MaxCountPedestrians = 12;
    // Parent of the pedestrian-mix markers.
    Ref<GameObject> CiviliansWeightPoints;
    float CopsSpawnCooldown = 1.0f;
    int CopsPerStar = 1;
    float TransformerSpawnCooldown = 0.0f;
    int TransformersMaxCountOnHighLevel = 3;

    int currentVehicleCount = 0;
    int currentCopsVehicleCount = 0;
    int currentTransformersCount = 0;
    int currentPedestrianCount = 0;
    float deffTransformerSpawnTime = 0.0f;
    SlowUpdateProc slowUpdateProc;
    // The pedestrian mix of each sidewalk sector. A sector that takes one marker's mix as it is shares
    // that marker's copy with the other sectors that do.
    std::map<int, std::shared_ptr<const PrefabDistribution>> sectorToPedestrianDestribution;
    std::vector<Ref<CivilianWeightObject>> civilianWeightObjects;
    // Scratch list of the tick, reserved once.
    std::vector<int> currentActiveSectors;
    // Live pedestrians spawned or counted here; each leaves the list just before it returns to the pool.
    std::vector<Ref<BaseNPC>> spawnedNpcs;

    TrafficManager() = default;
    // A copy takes the settings, not the loaded graphs.
    TrafficManager(const TrafficManager& other);
    TrafficManager& operator=(const TrafficManager&) = delete;

    // The scene's manager, found on first use. Throws NotInitializedError "TrafficManager is not
    // initialized" when the scene has none.
    static TrafficManager* Instance();

    // Appends the points to the list and to the sector index (points outside the grid under -1).
    void AddPoints(std::span<RoadPoint* const> newPoints, RoadPointData& sectorToPoint,
                   std::vector<RoadPoint*>& listPoints);

    // The vehicle lane segment of lane `line` (1 = inner) on the link from -> to.
    void CalcTargetPoint(const RoadPoint* from, const RoadPoint* to, int line, Vector3& startLine,
                         Vector3& endline) const;
    void CalcTargetSidewalkPoint(const RoadPoint* from, const RoadPoint* to, int line, Vector3& startLine,
                                 Vector3& endLine) const;
    // Moves on to the next link after `to` and picks the lane on it.
    void GetNextRoute(RoadPoint*& from, RoadPoint*& to, int& line);
    // The first target when leaving a point; null for a point without links.
    static RoadPoint* BestDestinationPoint(const RoadPoint* point);
    static Vector3 CrossRoadShift(const RoadPoint* atPoint, Vector3 lineDirection, float shiftValue);
    static Vector3 LineNormal(const RoadPoint* normalPoint, const RoadPoint* oppositePoint,
                              float& turnRadius);
    static float CalculateSpacerLineWidth(const RoadPoint* firsPoint, const RoadPoint* secondPoint);

    RoadPoint* FindClosestRoadPointFullSearch(Vector3 pos) const;
    RoadPoint* FindClosestPedestrianPointFullSearch(Vector3 pos) const;
    // Only the sidewalk points of the sector of `pos`.
    RoadPoint* FindClosestPedestrianPoint(Vector3 pos) const;

    // One pedestrian more; a given NPC is listed in spawnedNpcs until it returns to the pool.
    void TakePedestrianSlot(BaseNPC* npc);
    void FreePedestrianSlot();
    void TakeCopVehicleSlot() { ++currentCopsVehicleCount; }
    void FreeCopVehicleSlot() { --currentCopsVehicleCount; }
    void TakeTransformerVehicleSlot() { ++currentTransformersCount; }
    void FreeTransformerVehicleSlot() { --currentTransformersCount; }
    // Spawns up to countToSpawn at points within SpawnRadius of the camera in the active sectors,
    // starting at a random sector and point; returns how many spawned.
    int SpawnTraffic(int countToSpawn, RoadPointData& sectorToPoints, const SpawnAtPoint& spawnAtPoint);
    // A pedestrian from the point's sector mix at a free lane start of the point's first link.
    bool SpawnPedestrtianAtPoint(RoadPoint* point);
    // The pedestrian mix of every sidewalk sector, from the markers under CiviliansWeightPoints.
    void InitDistribution();
    // The spawnedNpcs that still exist.
    int PedestriansInUse() const;
    // Always 3; setting stores the value rounded down to a multiple of 3.
    int TransformersMaxCount() const { return 3; }
    void SetTransformersMaxCount(int value) { TransformersMaxCountOnHighLevel = value / 3 * 3; }
    // Adds a node link (spacer 0) for each plain link of every Node below the manager.
    void ProblemFixer();
    // Editor objects whose positions AssignValues gives the vehicle map's points, by index.
    std::vector<Ref<GameObject>> myNodes;
    // Reads the vehicle map now, moves point i to myNodes[i] and adds the points to the road index.
    void AssignValues();
    // The lane-drawing object (built once when loading ends with DebugShowLines set); null otherwise.
    GameObject* DebugLines() const { return debugLines_.get(); }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    enum class MapState { Missing, Rejected, Loaded };

    Routine LoadRoads();
    // Takes the map read for the name, logging the copies refused and the links left out; its points
    // are owned by the manager.
    MapState TakeMap(const std::string& name, std::vector<RoadPoint*>& out);
    void AddSceneBatch(std::vector<RoadPoint*>& work);
    int SectorOf(Vector3 position) const;
    void CalcSegment(const RoadPoint* from, const RoadPoint* to, int line, float pullBack, float laneWidth,
                     float lift, Vector3& startLine, Vector3& endLine) const;
    int RandomBelow(int n);
    // The scene's, or null without one (without a sector grid every point counts as outside it).
    static SectorManager* SceneSectors();
    static PoolManager* ScenePool();
    // The spawning set-up once the graphs are in.
    void Finish();
    void SpawnTick();
    void BuildDebugLines();
    // Takes a pedestrian of the mix from the pool at start and sets it walking from -> to on the lane.
    bool SpawnPedestrian(const PrefabDistribution& mix, RoadPoint* from, RoadPoint* to, int lane,
                         Vector3 start);
    // Takes the returning NPC out of spawnedNpcs.
    void ForgetNpc(GameObject* object);

    static inline SceneInstance<TrafficManager> instance;
    std::vector<std::unique_ptr<RoadPoint>> ownedPoints_;
    std::minstd_rand random_{0x7AFF1Cu};
    Ref<GameObject> debugLines_;
    SpawnAtPoint spawnPedestrian_;
};

}  // namespace vc
