// Road maps read ahead on worker threads: what the main thread takes is the map of the files as they
// are when it takes it, read ahead or not, with the data folder's copy first.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/storage/text_file.h"
#include "support/headless_world.h"
#include "world/roads/road_map_prefetch.h"

namespace vc {
namespace {

constexpr const char* kName = "PrefetchTestMap.json";

std::string OnePointMap(int x) {
    return "{\"$content\":[{\"$id\":\"1\",\"Point\":{\"x\":" + std::to_string(x) +
           ".0,\"y\":0.0,\"z\":0.0},\"RoadLinks\":[],\"LineCount\":1,\"SpeedLimit\":50.0}],"
           "\"$type\":\"Game.Traffic.RoadPoint[]\"}";
}

class RoadMapPrefetchTest : public HeadlessWorld {
protected:
    void TearDown() override {
        RoadMapPrefetch::Drop(kName);
        HeadlessWorld::TearDown();
    }
    std::string LocalPath() const { return dataDir + "/" + kName; }
    void WriteLocal(int x) { ASSERT_TRUE(engine::TextFile::WriteAll(LocalPath(), OnePointMap(x))); }
    static float FirstX(const RoadMapFile& file) {
        return file.loaded && !file.data.points.empty() ? file.data.points[0].position.x : -1.0f;
    }
};

TEST_F(RoadMapPrefetchTest, TakesTheReadStartedAheadOnce) {
    WriteLocal(7);
    RoadMapPrefetch::Start(kName);
    EXPECT_TRUE(RoadMapPrefetch::Started(kName));
    RoadMapPrefetch::Start(kName);  // already under way
    const RoadMapFile file = RoadMapPrefetch::Take(kName);
    EXPECT_FALSE(RoadMapPrefetch::Started(kName));
    EXPECT_EQ(file.path, LocalPath());
    EXPECT_EQ(FirstX(file), 7.0f);
}

TEST_F(RoadMapPrefetchTest, WithoutAReadAheadTheMapIsReadWhenTaken) {
    WriteLocal(3);
    EXPECT_FALSE(RoadMapPrefetch::Started(kName));
    EXPECT_EQ(FirstX(RoadMapPrefetch::Take(kName)), 3.0f);
}

// A read started before the data folder's copy appeared or went away read other files: it is not used.
TEST_F(RoadMapPrefetchTest, AReadOfOtherFilesIsNotTaken) {
    RoadMapPrefetch::Start(kName);  // no copy anywhere: nothing to read
    EXPECT_FALSE(RoadMapPrefetch::Started(kName));
    EXPECT_TRUE(RoadMapPrefetch::Take(kName).missing());

    WriteLocal(5);
    RoadMapPrefetch::Start(kName);
    std::filesystem::rename(LocalPath(), LocalPath() + ".aside");
    const RoadMapFile gone = RoadMapPrefetch::Take(kName);
    EXPECT_TRUE(gone.missing());
    EXPECT_FALSE(gone.loaded);
}

TEST_F(RoadMapPrefetchTest, ADataFolderCopyThatIsNoRoadMapGivesWayToTheBundledOne) {
    const std::string name = "SerializedMapForVehicle.json";
    ASSERT_TRUE(engine::TextFile::WriteAll(dataDir + "/" + name, "[1, 2"));
    RoadMapPrefetch::Start(name);
    const RoadMapFile file = RoadMapPrefetch::Take(name);
    ASSERT_TRUE(file.loaded);
    EXPECT_EQ(file.path, std::string(VANTAGE_CONTENT_DIR) + "/data/" + name);
    EXPECT_GT(file.data.points.size(), 1000u);
    ASSERT_EQ(file.errors.size(), 1u);
    EXPECT_NE(file.errors[0].find(dataDir + "/" + name), std::string::npos) << file.errors[0];
}

}  // namespace
}  // namespace vc
