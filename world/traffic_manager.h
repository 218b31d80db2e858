#pragma once
// TrafficManager (the road half): loads the vehicle and sidewalk graphs when the game scene starts,
// indexes their points by world sector, and answers the lane geometry, route choice and nearest-point
// questions that cars, pedestrians and the minimap ask. The maps are read from the data folder when a
// copy is there, else from the bundled content/data, on worker threads from the moment the manager
// wakes (or earlier, by a loading screen); the manager takes them at the end of its first frame, so
// no later frame reads or parses a file.
#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prelude.h"
#include "framework/scene_instance.h"
#include "world/road_map.h"
#include "world/road_point.h"
#include "world/road_point_data.h"

namespace vc {

class TrafficManager : public GameBehaviour {
public:
    using RoadPointData = vc::RoadPointData;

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
    bool DebugShowLines = false;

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

    void Awake() override;
    void Start() override;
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

    static inline SceneInstance<TrafficManager> instance;
    std::vector<std::unique_ptr<RoadPoint>> ownedPoints_;
    std::minstd_rand random_{0x7AFF1Cu};
};

}  // namespace vc
