// The bundled road maps: written by the road-map tool through the map builder from the generator,
// they must read back into exactly the generated graphs (a stale or hand-damaged file fails here); and
// the game reads them while the menu's loading panel shows.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <unordered_map>

#include "content/city/city_generator.h"
#include "content/city/city_road_maps.h"
#include "content/scene_registry.h"
#include "engine/core/scene_manager.h"
#include "engine/prelude.h"
#include "engine/storage/text_file.h"
#include "engine/ui/button.h"
#include "framework/flow/level_button_controller.h"
#include "support/headless_world.h"
#include "world/roads/road_map_prefetch.h"
#include "world/traffic/traffic_manager.h"

namespace vc {
namespace {

// One bundled map and the generated graph it is held against. The vehicle flag alone picks the
// graph, so a file paired with the wrong flag fails even when the file is sound.
struct MapCase {
    const char* name;
    // A view owns no characters, so it must point at text that lasts as long as the registered
    // tests.
    std::string_view file;
    bool vehicle;
};

// gtest finds this through the namespace of MapCase, so the two must stay together; without it a
// failing case would not be shown by its name.
void PrintTo(const MapCase& c, std::ostream* os) {
    *os << c.name;
}

class CityRoadMapFiles : public ::testing::TestWithParam<MapCase> {};

TEST_P(CityRoadMapFiles, ReadBackIntoTheGeneratedGraph) {
    // Static, so the city is generated once and both cases share it.
    static const CityLayout layout = CityGenerator::Generate();
    const CityGraph& graph = GetParam().vehicle ? layout.vehicleGraph : layout.sidewalkGraph;
    const std::string path = CityRoadMaps::BundledFolder() + "/" + std::string(GetParam().file);
    std::string text;
    ASSERT_TRUE(engine::TextFile::ReadAll(path, text)) << path;
    // Compared inside EXPECT_TRUE so that a mismatch prints the path and the hint, not two whole
    // maps.
    EXPECT_TRUE(text == CityRoadMaps::BuildMapText(graph)) << path << " is out of date: run vantage_roadmaps";
    // The city's graph needs no cure and no cut: the builder writes it as it stands.
    EXPECT_TRUE(text == CityRoadMaps::ToRoadMap(graph).Write()) << path;

    RoadMap map;
    std::string error;
    ASSERT_TRUE(RoadMap::Read(text, path, map, error)) << error;
    ASSERT_EQ(map.size(), graph.points.size());
    // A read link leads to a RoadPoint object while a generated link holds an index. This table
    // turns the object back into its index: the point at points()[7] maps to 7, so a link to it
    // must match a generated link whose to is 7.
    std::unordered_map<const RoadPoint*, int> index;
    for (size_t i = 0; i < map.size(); ++i) index.emplace(map.points()[i], static_cast<int>(i));
    for (size_t i = 0; i < map.size(); ++i) {
        const RoadPoint& p = *map.points()[i];
        // Points are matched by position in the list, so a file holding the same points in another
        // order fails too.
        const CityGraphPoint& g = graph.points[i];
        // Positions are stored with 7 digits.
        EXPECT_LT(Vector3::Distance(p.Point, g.position), 0.01f) << "point " << i;
        EXPECT_EQ(p.LineCount, g.lineCount);
        EXPECT_EQ(p.SpeedLimit, g.speedLimit);
        // Stops here on a mismatch, because the loop below indexes both link lists with the same
        // k.
        ASSERT_EQ(p.RoadLinks.size(), g.links.size()) << "point " << i;
        for (size_t k = 0; k < g.links.size(); ++k) {
            // at() throws for a target that is not among the map's points, where operator[] would
            // quietly add it as point 0.
            EXPECT_EQ(index.at(p.LinkTarget(k)), g.links[k].to);
            EXPECT_EQ(p.RoadLinks[k].SpacerLineWidth, g.links[k].spacer);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, CityRoadMapFiles,
                         ::testing::Values(MapCase{"Vehicle", CityRoadMaps::kVehicleFile, true},
                                           MapCase{"Pedestrian", CityRoadMaps::kPedestrianFile, false}),
                         [](const ::testing::TestParamInfo<MapCase>& info) { return std::string(info.param.name); });

// The two ways the menu starts the game.
enum class MenuStart { PlayButton, LevelButton };

// Serves both the failure messages and, through PrintToString below, the test names, so it may
// print only letters, digits and underscores.
void PrintTo(MenuStart start, std::ostream* os) {
    *os << (start == MenuStart::PlayButton ? "PlayButton" : "LevelButton");
}

// HeadlessWorld is already a gtest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class GameStartRoadMaps : public HeadlessWorld, public ::testing::WithParamInterface<MenuStart> {
protected:
    Button* FindButton(const char* path) {
        GameObject* go = GameObject::Find(path);
        return go != nullptr ? go->GetComponent<Button>() : nullptr;
    }
};

TEST_P(GameStartRoadMaps, AreReadWhileTheLoadingPanelShowsAndTakenByTheTraffic) {
    RegisterScenes();
    SceneManager::LoadScene("Menu");
    Step(2);
    if (GetParam() == MenuStart::PlayButton) {
        Button* play = FindButton("Menu/Canvas/MainPanel/PlayButton");
        ASSERT_NE(play, nullptr);
        play->Click();
    } else {
        // This way takes two clicks: the first opens the list, and after a frame the first level
        // button in it starts the game.
        FindButton("Menu/Canvas/MainPanel/LevelsButton")->Click();
        Step();
        GameObject* list = GameObject::Find("Menu/Canvas/LevelsPanel/Levels");
        ASSERT_NE(list, nullptr);
        list->GetComponentsInChildren<LevelButtonController>().front()->Button->Click();
    }
    Step();
    // One frame after the click the menu must still be the active scene while both reads have
    // begun. Reads started only by the game scene would fail here.
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_TRUE(RoadMapPrefetch::Started(std::string(TrafficManager::kVehicleMap)));
    EXPECT_TRUE(RoadMapPrefetch::Started(std::string(TrafficManager::kPedestrianMap)));

    // The number of frames a load takes is not fixed, so this steps until the scene changes, 600
    // frames at most. The assert after it tells arrival from running out of frames.
    for (int i = 0; i < 600 && SceneManager::GetActiveScene().name() != "Game"; ++i) Step();
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Game");
    Step(6);
    TrafficManager* traffic = TrafficManager::Instance();
    ASSERT_TRUE(traffic->awaked);
    EXPECT_GT(traffic->listRoadPoints.size(), 1000u);
    EXPECT_GT(traffic->listPointsSidewalk.size(), 1000u);
    // Started was true for both maps in the menu and must be false again now, so no prefetch is
    // left pending once the traffic has its points.
    EXPECT_FALSE(RoadMapPrefetch::Started(std::string(TrafficManager::kVehicleMap)));
    EXPECT_FALSE(RoadMapPrefetch::Started(std::string(TrafficManager::kPedestrianMap)));
}

INSTANTIATE_TEST_SUITE_P(Starts, GameStartRoadMaps,
                         ::testing::Values(MenuStart::PlayButton, MenuStart::LevelButton),
                         [](const ::testing::TestParamInfo<MenuStart>& info) {
                             return ::testing::PrintToString(info.param);
                         });

}  // namespace
}  // namespace vc
