// The bundled road maps: written by the road-map tool from the generator, they must read back into
// exactly the generated graphs (a stale or hand-damaged file fails here).
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

#include "content/city/city_generator.h"
#include "content/city/city_road_maps.h"
#include "engine/storage/text_file.h"

namespace vc {
namespace {

struct MapCase {
    const char* name;
    std::string_view file;
    bool vehicle;
};

class CityRoadMapFiles : public ::testing::TestWithParam<MapCase> {};

TEST_P(CityRoadMapFiles, ReadBackIntoTheGeneratedGraph) {
    static const CityLayout layout = CityGenerator::Generate();
    const CityGraph& graph = GetParam().vehicle ? layout.vehicleGraph : layout.sidewalkGraph;
    const std::string path = CityRoadMaps::BundledFolder() + "/" + std::string(GetParam().file);
    std::string text;
    ASSERT_TRUE(engine::TextFile::ReadAll(path, text)) << path;
    EXPECT_TRUE(text == CityRoadMaps::ToRoadMap(graph).Write()) << path << " is out of date: run vantage_roadmaps";

    RoadMap map;
    std::string error;
    ASSERT_TRUE(RoadMap::Read(text, path, map, error)) << error;
    ASSERT_EQ(map.size(), graph.points.size());
    std::unordered_map<const RoadPoint*, int> index;
    for (size_t i = 0; i < map.size(); ++i) index.emplace(map.points()[i], static_cast<int>(i));
    for (size_t i = 0; i < map.size(); ++i) {
        const RoadPoint& p = *map.points()[i];
        const CityGraphPoint& g = graph.points[i];
        // Positions are stored with 7 digits.
        EXPECT_LT(Vector3::Distance(p.Point, g.position), 0.01f) << "point " << i;
        EXPECT_EQ(p.LineCount, g.lineCount);
        EXPECT_EQ(p.SpeedLimit, g.speedLimit);
        ASSERT_EQ(p.RoadLinks.size(), g.links.size()) << "point " << i;
        for (size_t k = 0; k < g.links.size(); ++k) {
            EXPECT_EQ(index.at(p.LinkTarget(k)), g.links[k].to);
            EXPECT_EQ(p.RoadLinks[k].SpacerLineWidth, g.links[k].spacer);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, CityRoadMapFiles,
                         ::testing::Values(MapCase{"Vehicle", CityRoadMaps::kVehicleFile, true},
                                           MapCase{"Pedestrian", CityRoadMaps::kPedestrianFile, false}),
                         [](const ::testing::TestParamInfo<MapCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vc
