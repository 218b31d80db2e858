// The road half of the traffic manager: lane geometry, route choice, nearest points, the load sequence
// over the city's own maps, over data-folder copies with gaps or damage, its timing, and the spawning
// set-up and lane drawing it finishes with.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/line_renderer.h"
#include "engine/storage/text_file.h"
#include "framework/streaming/sector_manager.h"
#include "support/expect_near.h"
#include "support/headless_world.h"
#include "support/road_map_text.h"
#include "world/traffic/traffic_manager.h"

namespace vc {
namespace {

// Detached points linked by hand, like the ones a map gives.
class Graph {
public:
    RoadPoint* Add(Vector3 p, int lanes = 1) { return map_.Add(p, lanes); }
    static void Link(RoadPoint* a, RoadPoint* b, float spacerAB = 0, float spacerBA = 0) {
        a->RoadLinks.push_back({Ref<RoadPoint>(b), spacerAB});
        b->RoadLinks.push_back({Ref<RoadPoint>(a), spacerBA});
    }

private:
    RoadMap map_;
};

class TrafficGeometry : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        manager = GameObject::Create("TrafficManager")->AddComponent<TrafficManager>();
        manager->OffsetFromCrossRoadPoint = 1.0f;
    }
    TrafficManager* manager = nullptr;
    Graph graph;
};

TEST_F(TrafficGeometry, StraightRoadLanesLieRightOfTravelAtHalfLaneSteps) {
    RoadPoint* back = graph.Add({0, 0, -50});
    RoadPoint* from = graph.Add({0, 0, 0}, 2);
    RoadPoint* to = graph.Add({0, 0, 50}, 2);
    RoadPoint* ahead = graph.Add({0, 0, 100});
    Graph::Link(back, from);
    Graph::Link(from, to, 1.0f, 1.0f);
    Graph::Link(to, ahead);
    float turn = 0;
    TrafficManager::LineNormal(from, to, turn);
    EXPECT_FLOAT_EQ(turn, 1.0f);
    Vector3 start, end;
    manager->CalcTargetPoint(from, to, 1, start, end);
    // Lane 1: spacer 1 plus half a lane of 3 m, toward +x; lifted 0.5 m; no pull-back on a plain road.
    ExpectNear(start, {2.5f, 0.5f, 0}, 1e-3f, "lane 1 start");
    ExpectNear(end, {2.5f, 0.5f, 50}, 1e-3f, "lane 1 end");
    manager->CalcTargetPoint(from, to, 2, start, end);
    ExpectNear(start, {5.5f, 0.5f, 0}, 1e-3f, "lane 2 start");
    // The way back runs on the other side.
    manager->CalcTargetPoint(to, from, 1, start, end);
    ExpectNear(start, {-2.5f, 0.5f, 50}, 1e-3f, "return lane start");
    // Sidewalk lanes: 0.3 m wide, no lift.
    manager->CalcTargetSidewalkPoint(from, to, 1, start, end);
    ExpectNear(start, {1.15f, 0, 0}, 1e-3f, "sidewalk lane start");
}

TEST_F(TrafficGeometry, RightAngleBendPushesLanesOut) {
    RoadPoint* a = graph.Add({0, 0, 0});
    RoadPoint* bend = graph.Add({0, 0, 40});
    RoadPoint* c = graph.Add({40, 0, 40});
    Graph::Link(a, bend);
    Graph::Link(bend, c);
    float turn = 0;
    const Vector3 n = TrafficManager::LineNormal(bend, a, turn);
    EXPECT_NEAR(turn, std::sqrt(2.0f), 1e-4f);
    // Seen from the bend back along the road, the bisector of +z and +x turned left.
    ExpectNear(n, {-0.70710678f, 0, 0.70710678f}, 1e-3f, "bend normal");
    // So lane 1 of the road into the bend ends on the mitre of the corner, half a lane inside.
    Vector3 start, end;
    manager->CalcTargetPoint(a, bend, 1, start, end);
    ExpectNear(end, {1.5f, 0.5f, 38.5f}, 1e-3f, "lane end at the bend");
}

TEST_F(TrafficGeometry, LaneEndsArePulledBackFromCrossroads) {
    auto crossroad = [&](Vector3 p) {
        RoadPoint* c = graph.Add(p, 2);
        for (Vector3 arm : {Vector3{-40, 0, 0}, Vector3{40, 0, 0}}) Graph::Link(c, graph.Add(p + arm));
        return c;
    };
    RoadPoint* from = crossroad({0, 0, 0});
    RoadPoint* to = crossroad({0, 0, 50});
    Graph::Link(from, to);
    manager->RoadLineSize = 3.0f;
    Vector3 start, end;
    manager->CalcTargetPoint(from, to, 1, start, end);
    // (3 + 1) x 2 lanes = 8 m from each crossroad point.
    EXPECT_NEAR(start.z, 8.0f, 1e-4f);
    EXPECT_NEAR(end.z, 42.0f, 1e-4f);
}

TEST_F(TrafficGeometry, SpacerIsTheMeanOfBothSidesOrTheOneSet) {
    RoadPoint* a = graph.Add({0, 0, 0});
    RoadPoint* b = graph.Add({0, 0, 10});
    RoadPoint* c = graph.Add({10, 0, 0});
    Graph::Link(a, b, 2.0f, 1.0f);
    EXPECT_FLOAT_EQ(TrafficManager::CalculateSpacerLineWidth(a, b), 1.5f);
    a->RoadLinks.push_back({Ref<RoadPoint>(c), 0.75f});  // one way only
    EXPECT_FLOAT_EQ(TrafficManager::CalculateSpacerLineWidth(a, c), 0.75f);
    EXPECT_FLOAT_EQ(TrafficManager::CalculateSpacerLineWidth(c, a), 0.75f);
    EXPECT_FLOAT_EQ(TrafficManager::CalculateSpacerLineWidth(b, c), 0.0f);
}

TEST_F(TrafficGeometry, RoutesTurnBackOnlyAtDeadEnds) {
    RoadPoint* a = graph.Add({0, 0, 0});
    RoadPoint* b = graph.Add({0, 0, 30});
    RoadPoint* c = graph.Add({0, 0, 60});
    Graph::Link(a, b);
    Graph::Link(b, c);
    for (int i = 0; i < 50; ++i) {
        RoadPoint* from = a;
        RoadPoint* to = b;
        int line = 1;
        manager->GetNextRoute(from, to, line);
        EXPECT_EQ(from, b);
        EXPECT_EQ(to, c) << "a point on a road never sends the car back";
        manager->GetNextRoute(from, to, line);
        EXPECT_EQ(to, b) << "the dead end turns the car round";
    }
    EXPECT_EQ(TrafficManager::BestDestinationPoint(a), b);
}

TEST_F(TrafficGeometry, ClosestSidewalkPointLooksOnlyInItsOwnSector) {
    GameObject::Create("Sectors")->AddComponent<SectorManager>();  // 10 x 10 around the origin
    Step();
    RoadPoint* east = graph.Add({0.5f, 0, 50});
    RoadPoint* far = graph.Add({-80, 0, 50});
    std::vector<RoadPoint*> batch{east, far};
    manager->AddPoints(batch, manager->sectorToSidewalkPoints, manager->listPointsSidewalk);
    EXPECT_EQ(manager->sectorToSidewalkPoints.Keys(), (std::vector<int>{55, 54}));
    // Just across the border from `east`: only `far` shares the sector.
    EXPECT_EQ(manager->FindClosestPedestrianPoint({-0.5f, 0, 50}), far);
    EXPECT_EQ(manager->FindClosestPedestrianPoint({-0.5f, 0, 150}), nullptr);
    EXPECT_EQ(manager->FindClosestPedestrianPointFullSearch({-0.5f, 0, 50}), east);
    EXPECT_EQ(manager->FindClosestRoadPointFullSearch({0, 0, 0}), nullptr);
}

// The whole load sequence in a scene shaped like the game's: the city's sector grid and maps.
class TrafficLoading : public HeadlessWorld {
protected:
    TrafficManager* MakeScene() {
        GameObject* sectors = GameObject::Create("SectorManager");
        sectors->transform().SetPosition({-40, 0, 325});
        sectors->AddComponent<SectorManager>()->SectorLineCount = 15;
        return GameObject::Create("TrafficManager")->AddComponent<TrafficManager>();
    }
    void WriteLocalMap(const std::string& name, const std::string& text) {
        ASSERT_TRUE(engine::TextFile::WriteAll(dataDir + "/" + name, text));
    }
};

TEST_F(TrafficLoading, BundledMapsLoadIntoTheSectorIndex) {
    LogCapture log;
    TrafficManager* manager = MakeScene();
    Step(2);
    EXPECT_FALSE(manager->awaked) << "the sidewalks come two frames after the roads";
    Step(4);
    ASSERT_TRUE(manager->awaked);
    EXPECT_GT(manager->listRoadPoints.size(), 1000u);
    EXPECT_GT(manager->listPointsSidewalk.size(), 1000u);
    EXPECT_EQ(manager->points.size(), manager->listRoadPoints.size());
    size_t indexed = 0;
    for (const auto& entry : manager->sectorToRoadPoints.entries()) {
        EXPECT_GE(entry._index, 0) << "every city road point lies inside the sector grid";
        indexed += entry._points.size();
    }
    EXPECT_EQ(indexed, manager->listRoadPoints.size());
    for (const LogLine& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    EXPECT_EQ(manager->DebugLines(), nullptr) << "lanes are drawn only when asked";
    // The minimap's question has an answer near the first quest's start.
    RoadPoint* near = manager->FindClosestRoadPointFullSearch({-376.91f, 1.9f, 217.26f});
    ASSERT_NE(near, nullptr);
    EXPECT_LT(Vector3::Distance(near->Point, {-376.91f, 2.3f, 217.26f}), 20.0f);
}

size_t BundledPoints(const std::string& name) {
    const std::string path = std::string(VANTAGE_CONTENT_DIR) + "/data/" + name;
    std::string text, error;
    RoadMap map;
    if (!engine::TextFile::ReadAll(path, text) || !RoadMap::Read(text, path, map, error)) return 0;
    return map.size();
}

std::vector<LogLine> Errors(const LogCapture& log) {
    std::vector<LogLine> errors;
    for (const LogLine& line : log.Lines())
        if (line.level == LogLevel::Error) errors.push_back(line);
    return errors;
}

// Each point is read: the dead ends the format allows stay, a link to a missing point goes with one
// line naming both points, and the map is not given up for them.
TEST_F(TrafficLoading, DataFolderMapWithDeadEndsAndAMissingPointLoadsWhole) {
    // 1 <-> 2, 2 also has a null link, 3 has no links, 4 links to 1 and to the missing 9.
    WriteLocalMap("SerializedMapForVehicle.json", SmallRoadMapText({{2}, {1, 0}, {}, {1, 9}}));
    LogCapture log;
    TrafficManager* manager = MakeScene();
    Step(6);
    ASSERT_TRUE(manager->awaked);
    ASSERT_EQ(manager->listRoadPoints.size(), 4u);
    const std::vector<RoadPoint*>& p = manager->listRoadPoints;
    EXPECT_EQ(p[1]->RoadLinks.size(), 1u);
    EXPECT_TRUE(p[2]->RoadLinks.empty());
    ASSERT_EQ(p[3]->RoadLinks.size(), 1u);
    EXPECT_EQ(p[3]->LinkTarget(0), p[0]);
    // Traffic finds its way: the dead end turns round, the lone point offers nothing.
    RoadPoint* from = p[0];
    RoadPoint* to = p[1];
    int line = 1;
    manager->GetNextRoute(from, to, line);
    EXPECT_EQ(to, p[0]);
    EXPECT_EQ(TrafficManager::BestDestinationPoint(p[2]), nullptr);
    const std::vector<LogLine> errors = Errors(log);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("point 4 at (30, 2, 3) links to point \"9\""), std::string::npos)
        << errors[0].text;
    EXPECT_NE(errors[0].text.find(dataDir + "/SerializedMapForVehicle.json"), std::string::npos)
        << errors[0].text;
}

struct DamagedMap {
    const char* name;
    const char* text;
    const char* expected;
};

void PrintTo(const DamagedMap& c, std::ostream* os) {
    *os << c.name;
}

class TrafficDamagedMap : public TrafficLoading, public ::testing::WithParamInterface<DamagedMap> {};

TEST_P(TrafficDamagedMap, GivesWayToTheBundledMapWithAnError) {
    WriteLocalMap("SerializedMapForVehicle.json", GetParam().text);
    LogCapture log;
    TrafficManager* manager = MakeScene();
    Step(6);
    EXPECT_TRUE(manager->awaked);
    EXPECT_EQ(manager->listRoadPoints.size(), BundledPoints("SerializedMapForVehicle.json"));
    EXPECT_GT(manager->listRoadPoints.size(), 1000u);
    EXPECT_GT(manager->listPointsSidewalk.size(), 1000u);
    const std::vector<LogLine> errors = Errors(log);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find(dataDir + "/SerializedMapForVehicle.json"), std::string::npos)
        << errors[0].text;
    EXPECT_NE(errors[0].text.find(GetParam().expected), std::string::npos) << errors[0].text;
    EXPECT_NE(errors[0].text.find("bundled"), std::string::npos) << errors[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrafficDamagedMap,
    ::testing::Values(DamagedMap{"NotJson", "{\"$content\":[", "offset"},
                      DamagedMap{"NotARoadMap", "{\"$content\":5,\"$type\":\"System.Int32\"}",
                                 "not Game.Traffic.RoadPoint[]"},
                      DamagedMap{"PointWithoutPosition",
                                 "{\"$content\":[{\"$id\":\"1\",\"RoadLinks\":[],\"LineCount\":1}],"
                                 "\"$type\":\"Game.Traffic.RoadPoint[]\"}",
                                 "point 1 has no valid \"Point\""}),
    [](const ::testing::TestParamInfo<DamagedMap>& info) { return std::string(info.param.name); });

// A map given by its path has no bundled copy to give way to: the game goes on without that traffic.
TEST_F(TrafficLoading, AMapWithoutAGoodCopyLeavesItsGraphEmptyAndTheGameGoesOn) {
    WriteLocalMap("Broken.json", "{\"$content\":[");
    LogCapture log;
    TrafficManager* manager = MakeScene();
    manager->SerializedMapForVehicle = dataDir + "/Broken.json";
    Step(6);
    EXPECT_TRUE(manager->awaked);
    EXPECT_TRUE(manager->listRoadPoints.empty());
    EXPECT_TRUE(manager->sectorToRoadPoints.entries().empty());
    // The sidewalks still come from the bundled map.
    EXPECT_GT(manager->listPointsSidewalk.size(), 1000u);
    const std::vector<LogLine> errors = Errors(log);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("no traffic on it: " + dataDir + "/Broken.json"), std::string::npos)
        << errors[0].text;
    EXPECT_NE(errors[0].text.find("offset"), std::string::npos) << errors[0].text;
}

// Both maps are read by the end of the first frame: the frames after it only index points, so a
// copy that goes away then changes nothing.
TEST_F(TrafficLoading, MapsAreReadByTheEndOfTheFirstFrame) {
    WriteLocalMap("SerializedMapForVehicle.json", SmallRoadMapText({{2}, {1, 3}, {2}}));
    WriteLocalMap("SerializedMapForPedestrian.json", SmallRoadMapText({{2}, {1}}));  // across two sectors
    TrafficManager* manager = MakeScene();
    Step();
    EXPECT_TRUE(manager->listRoadPoints.empty()) << "the roads are indexed on the second frame";
    std::filesystem::remove(dataDir + "/SerializedMapForVehicle.json");
    std::filesystem::remove(dataDir + "/SerializedMapForPedestrian.json");
    Step(5);
    ASSERT_TRUE(manager->awaked);
    EXPECT_EQ(manager->listRoadPoints.size(), 3u);
    EXPECT_EQ(manager->listPointsSidewalk.size(), 2u);
}

TEST_F(TrafficLoading, MissingMapsAndTrafficSwitchedOffAreLogged) {
    LogCapture log;
    TrafficManager* manager = MakeScene();
    manager->AllowTraffic = false;
    manager->SerializedMapForPedestrian.clear();
    Step(6);
    EXPECT_TRUE(manager->awaked);
    EXPECT_TRUE(manager->listRoadPoints.empty());
    EXPECT_TRUE(manager->listPointsSidewalk.empty());
    EXPECT_TRUE(log.Contains("Missing SerializedMapForVehicle"));
    EXPECT_TRUE(log.Contains("Missing SerializedMapForPedestrian"));
}

TEST_F(TrafficLoading, FinishingSetsUpSpawningAndDrawsEveryLaneOnceWhenAsked) {
    LogCapture log;
    WriteLocalMap("SerializedMapForVehicle.json", SmallRoadMapText({{2}, {1, 3}, {2}}));
    WriteLocalMap("SerializedMapForPedestrian.json", SmallRoadMapText({{2}, {1}}));  // across two sectors
    TrafficManager* manager = MakeScene();
    manager->DebugShowLines = true;
    manager->TransformerSpawnCooldown = 4.0f;
    manager->TransformersMaxCountOnHighLevel = 7;
    Step(6);
    ASSERT_TRUE(manager->awaked);
    EXPECT_FLOAT_EQ(manager->deffTransformerSpawnTime, 4.0f);
    EXPECT_EQ(manager->TransformersMaxCountOnHighLevel, 6);
    EXPECT_TRUE(log.Contains("Pedestrian mixes: 2 sectors from 0 markers")) << "an empty mix without markers";
    // Four road lane segments (two links each way, one lane) and two sidewalk ones.
    GameObject* lines = manager->DebugLines();
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->transform().childCount(), 6);
    EXPECT_EQ(engine::LineRenderer::enabledLines().size(), 18u);
    Step(10);
    EXPECT_EQ(lines->transform().childCount(), 6) << "built once, not each frame";
}

TEST_F(TrafficLoading, PlacedSidewalkPointsArriveTwentyPerFrame) {
    TrafficManager* manager = MakeScene();
    manager->usePedestrainPoints = true;
    manager->SerializedMapForVehicle.clear();
    GameObject* root = GameObject::Create("Sidewalk");
    for (int i = 0; i < 45; ++i) {
        GameObject* p = GameObject::Create(std::string("P").append(std::to_string(i)), root);
        p->transform().SetPosition({-40.0f + i, 2.45f, 300});
        manager->pedestrainsPointList.push_back(Ref<RoadPoint>(p->AddComponent<RoadPoint>()));
    }
    Step(4);  // the first batch goes in on the fourth frame
    EXPECT_EQ(manager->listPointsSidewalk.size(), 20u);
    EXPECT_FALSE(manager->awaked);
    Step();
    EXPECT_EQ(manager->listPointsSidewalk.size(), 40u);
    Step(2);
    EXPECT_EQ(manager->listPointsSidewalk.size(), 45u);
    EXPECT_TRUE(manager->awaked);
    // Placed points took their positions when they started.
    EXPECT_EQ(manager->listPointsSidewalk[3]->Point, (Vector3{-37.0f, 2.45f, 300}));
}

}  // namespace
}  // namespace vc
