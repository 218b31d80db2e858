// Road-map text: the stored format, round trips (also of very deep maps), the gaps the format
// allows, links to points a map does not hold, and text that is not a road map.
#include <gtest/gtest.h>
#include <pthread.h>

#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "support/road_map_text.h"
#include "world/roads/road_map.h"

namespace vc {
namespace {

// The index of each link target in the map's array, so two maps can be compared point by point.
std::vector<std::vector<int>> LinkIndices(const RoadMap& map) {
    // A point can stand in the array more than once. emplace keeps the first index it is given, so
    // for an array of p, q, p the links to p are reported as 0, not 2.
    std::unordered_map<const RoadPoint*, int> indexOf;
    for (size_t j = 0; j < map.size(); ++j) indexOf.emplace(map.points()[j], static_cast<int>(j));
    std::vector<std::vector<int>> out;
    for (const RoadPoint* p : map.points()) {
        std::vector<int> row;
        for (size_t i = 0; i < p->RoadLinks.size(); ++i) {
            // Targets are looked up by address, so a link counts as inside the map only if it
            // leads to the very object held in the array, not to an equal copy. Anything else
            // becomes -1.
            auto found = indexOf.find(p->LinkTarget(i));
            row.push_back(found == indexOf.end() ? -1 : found->second);
        }
        out.push_back(row);
    }
    return out;
}

// Addresses differ between two maps, so the links are compared as array indices and the other
// fields entry by entry. The ASSERT lines leave only this helper: the calling test goes on after a
// failure here.
void ExpectSameGraph(const RoadMap& a, const RoadMap& b) {
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(LinkIndices(a), LinkIndices(b));
    for (size_t i = 0; i < a.size(); ++i) {
        const RoadPoint& p = *a.points()[i];
        const RoadPoint& q = *b.points()[i];
        EXPECT_EQ(p.Point, q.Point) << "point " << i;
        EXPECT_EQ(p.LineCount, q.LineCount) << "point " << i;
        EXPECT_EQ(p.SpeedLimit, q.SpeedLimit) << "point " << i;
        // The check of LinkIndices above does not stop on failure, so this one must: the loop
        // below indexes the links of q by the link count of p.
        ASSERT_EQ(p.RoadLinks.size(), q.RoadLinks.size());
        for (size_t k = 0; k < p.RoadLinks.size(); ++k)
            EXPECT_EQ(p.RoadLinks[k].SpacerLineWidth, q.RoadLinks[k].SpacerLineWidth);
    }
}

TEST(RoadMap, TwoPointMapHasTheStoredFormat) {
    RoadMap map;
    RoadPoint* a = map.Add({1.5f, 2.3f, -4.0f}, 2, 50.0f);
    // Without further arguments a point gets one lane and no speed limit, which the expected text
    // shows as LineCount 1 and SpeedLimit 3.402823E+38.
    RoadPoint* b = map.Add({0.0f, 2.3f, 40.0f});
    RoadMap::LinkBoth(a, b, 0.5f);
    // A point is written in full where it is first reached and as a "$ref" afterwards. Writing a
    // reaches b through the link, so b is nested there, its link back is only a reference to 1,
    // and the second array entry is only a reference to 2. LineCount and SpeedLimit follow
    // RoadLinks, so those of a come after the whole of b.
    EXPECT_EQ(map.Write(),
              "{\"$content\":[{\"$id\":\"1\",\"Point\":{\"x\":1.5,\"y\":2.3,\"z\":-4.0},\"RoadLinks\":[{\"Link\":"
              "{\"$id\":\"2\",\"Point\":{\"x\":0.0,\"y\":2.3,\"z\":40.0},\"RoadLinks\":[{\"Link\":{\"$ref\":\"1\"},"
              "\"SpacerLineWidth\":0.5}],\"LineCount\":1,\"SpeedLimit\":3.402823E+38},\"SpacerLineWidth\":0.5}],"
              "\"LineCount\":2,\"SpeedLimit\":50.0},{\"$ref\":\"2\"}],\"$type\":\"Game.Traffic.RoadPoint[]\"}");
}

TEST(RoadMap, CrossroadGraphReadsBackAsTheSameGraph) {
    RoadMap map;
    RoadPoint* centre = map.Add({0, 2.3f, 0}, 3, 60.0f);
    RoadPoint* north = map.Add({0, 2.3f, 40}, 2, 40.0f);
    RoadPoint* east = map.Add({40, 2.3f, 0}, 1);
    RoadPoint* west = map.Add({-40, 2.3f, 0}, 1);
    RoadMap::LinkBoth(centre, north, 1.0f);
    RoadMap::LinkBoth(centre, east);
    RoadMap::LinkBoth(centre, west);
    // This link closes a triangle of centre, north and east. Each of the three can be reached by
    // two ways, so reading must join the references to one object instead of building a tree.
    RoadMap::LinkBoth(north, east, 0.25f);

    RoadMap back;
    std::string error;
    ASSERT_TRUE(RoadMap::Read(map.Write(), "test", back, error)) << error;
    ExpectSameGraph(map, back);
    // Entry 2 is east, added without a limit. The limit passes through its shortened decimal form
    // and must still be recognised as none.
    EXPECT_FALSE(back.points()[2]->HasSpeedLimit());
    // Writing what was read gives the same text.
    EXPECT_EQ(back.Write(), map.Write());
}

// Runs `work` on a thread with a small stack, so recursion per nesting level would overflow it.
template <class F>
void OnSmallStack(F work) {
    // The thread gets a pointer to the parameter `work`, which lives in this call. The join before
    // returning keeps it valid for as long as the thread uses it.
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // With 1 MiB for the 10000 nested points of the chain test, about 104 bytes remain per level,
    // too little for a recursive reader or writer to spend a call frame or more on each.
    pthread_attr_setstacksize(&attr, 1024 * 1024);
    pthread_t thread;
    // pthread_create takes a plain function pointer, which only a lambda without captures converts
    // to. The callable therefore travels through the void* argument and is cast back inside.
    auto run = [](void* arg) -> void* {
        (*static_cast<F*>(arg))();
        return nullptr;
    };
    // If the thread cannot start, this leaves only the helper and `work` never runs. The chain
    // test still fails, because its `read` flag then stays false.
    ASSERT_EQ(pthread_create(&thread, &attr, run, &work), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

TEST(RoadMap, DeepChainRoundTripsWithoutRecursion) {
    // A chain is written as one nesting level per point.
    constexpr int kPoints = 10000;
    RoadMap map;
    RoadPoint* previous = nullptr;
    for (int i = 0; i < kPoints; ++i) {
        // Lanes cycle through 1, 2, 3 and the limit alternates between none and 50, so neighbours
        // always differ and a value that slips to the next nesting level is noticed. Point 4, for
        // example, has 2 lanes and no limit, point 5 has 3 lanes and a limit of 50.
        RoadPoint* p = map.Add({static_cast<float>(i) * 10.0f, 2.3f, 0.0f}, 1 + i % 3, i % 2 ? 50.0f : RoadPoint::NoSpeedLimit);
        if (previous != nullptr) RoadMap::LinkBoth(previous, p);
        previous = p;
    }
    std::string text, again, error;
    RoadMap back;
    bool read = false;
    // Only the writing and reading run on the small stack. The results come out through captured
    // references, and the join inside the helper makes them complete before the checks below look
    // at them.
    OnSmallStack([&] {
        text = map.Write();
        read = RoadMap::Read(text, "chain", back, error);
        again = back.Write();
    });
    ASSERT_TRUE(read) << error;
    ExpectSameGraph(map, back);
    EXPECT_EQ(again, text);
}

TEST(RoadMap, RepeatedPointsYieldOneSharedObject) {
    const std::string text =
        "{\"$content\":[{\"$id\":\"1\",\"Point\":{\"x\":0.0,\"y\":0.0,\"z\":0.0},\"RoadLinks\":[{\"Link\":{\"$id\":\"2\","
        "\"Point\":{\"x\":5.0,\"y\":0.0,\"z\":0.0},\"RoadLinks\":[{\"Link\":{\"$ref\":\"1\"},\"SpacerLineWidth\":0.0}],"
        "\"LineCount\":1,\"SpeedLimit\":3.402823E+38},\"SpacerLineWidth\":0.0}],\"LineCount\":1,\"SpeedLimit\":20.0},"
        "{\"$ref\":\"2\"},{\"$ref\":\"1\"}],\"$type\":\"Game.Traffic.RoadPoint[]\"}";
    RoadMap map;
    std::string error;
    ASSERT_TRUE(RoadMap::Read(text, "shared", map, error)) << error;
    // The size counts array entries, not distinct points: the text defines two points and names
    // the first of them twice.
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(map.points()[0], map.points()[2]);
    // Entry 1 is only a reference to a point defined inside the link of entry 0, so the link and
    // the entry must end up at the same address.
    EXPECT_EQ(map.points()[0]->LinkTarget(0), map.points()[1]);
    EXPECT_EQ(map.points()[1]->LinkTarget(0), map.points()[0]);
    // The 7-digit stored form of the largest float still means no limit.
    EXPECT_EQ(map.points()[1]->SpeedLimit, RoadPoint::NoSpeedLimit);
    EXPECT_EQ(map.points()[0]->SpeedLimit, 20.0f);
}

// Damaged copies of a small map: each is either rejected with a reason or reads into a graph that
// writes and reads back unchanged. Nothing crashes.
TEST(RoadMap, DamagedTextIsRejectedOrReadsBackStably) {
    RoadMap map;
    std::vector<RoadPoint*> ring;
    // The points form a grid of 4 columns and 3 rows, 30 m apart. For i = 5 that gives column 1,
    // row 1, so x = 30, z = 30 and 2 lanes.
    for (int i = 0; i < 12; ++i) ring.push_back(map.Add({static_cast<float>(i % 4) * 30, 2.3f, static_cast<float>(i / 4) * 30}, 1 + i % 2, 40));
    for (int i = 0; i < 12; ++i) {
        // The last column is skipped, otherwise point 3 at the end of one row would be linked to
        // point 4 at the start of the next.
        if (i % 4 != 3) RoadMap::LinkBoth(ring[i], ring[i + 1], 0.5f);
        if (i + 4 < 12) RoadMap::LinkBoth(ring[i], ring[i + 4]);
    }
    const std::string text = map.Write();
    // These characters all have a meaning in JSON structure or numbers, so a replacement tends to
    // change how the text is parsed and not merely a letter in a name.
    const std::string noise = "{}[]\",:$0-9.eE";
    // A fixed start value gives the same 300 damaged texts on every run, so a failing round can be
    // repeated. The unsigned arithmetic below wraps around by definition.
    std::uint32_t state = 12345;
    auto next = [&] { return state = state * 1664525u + 1013904223u; };
    int rejected = 0;
    for (int round = 0; round < 300; ++round) {
        std::string damaged = text;
        const int edits = 1 + static_cast<int>(next() % 3);
        for (int e = 0; e < edits; ++e) {
            const size_t at = next() % damaged.size();
            switch (next() % 3) {
                case 0: damaged[at] = noise[next() % noise.size()]; break;
                case 1: damaged.erase(at, 1 + next() % 8); break;
                default: damaged.resize(at); break;
            }
        }
        RoadMap back;
        std::string error;
        if (!RoadMap::Read(damaged, "damaged", back, error)) {
            EXPECT_FALSE(error.empty());
            ++rejected;
            continue;
        }
        // The accepted text may differ from the original in numbers or links, so it is not
        // compared with `text`. What must hold is that the map's own output reads back and is
        // written again without change.
        const std::string again = back.Write();
        RoadMap third;
        ASSERT_TRUE(RoadMap::Read(again, "again", third, error)) << error;
        EXPECT_EQ(third.Write(), again);
    }
    // Without one rejection the error branch above would never have been tried.
    EXPECT_GT(rejected, 0);
}

// Maps the format allows, or that name a point they do not hold: they load, with the links that
// lead nowhere left out, and one line for each link to a missing point.
struct GappyMap {
    // The name is also the suffix of the generated test name, so it may hold only characters that
    // Google Test accepts there.
    const char* name;
    std::string text;
    std::vector<std::vector<int>> links;  // per stored entry, the entries its links lead to
    std::vector<const char*> dropped;     // a part of each line about a link left out
};

// Google Test finds this function by argument type and prints the case name in its messages, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const GappyMap& c, std::ostream* os) {
    *os << c.name;
}

class RoadMapReadsGaps : public ::testing::TestWithParam<GappyMap> {};

TEST_P(RoadMapReadsGaps, LoadsEveryPointAndLeavesOutTheLinksThatLeadNowhere) {
    const GappyMap& c = GetParam();
    RoadMap map;
    std::string error;
    std::vector<std::string> dropped;
    ASSERT_TRUE(RoadMap::Read(c.text, "SerializedMapForVehicle.json", map, error, &dropped)) << error;
    EXPECT_EQ(LinkIndices(map), c.links);
    // The counts must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(dropped.size(), c.dropped.size());
    for (size_t i = 0; i < dropped.size(); ++i) {
        EXPECT_NE(dropped[i].find("SerializedMapForVehicle.json"), std::string::npos) << dropped[i];
        EXPECT_NE(dropped[i].find(c.dropped[i]), std::string::npos) << dropped[i];
    }
    // What was read writes and reads back as the same graph.
    RoadMap again;
    ASSERT_TRUE(RoadMap::Read(map.Write(), "again", again, error)) << error;
    ExpectSameGraph(map, again);
}

// The lists given to SmallRoadMapText name points by id, counted from 1, with 0 for a null link,
// while the expected links are array indices counted from 0. So {{2}, {1, 0}} becomes {{1}, {0}}:
// both ids drop by one and the null link disappears without a message. Only a link to an id that
// is not there, such as 9, adds a line to `dropped`.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoadMapReadsGaps,
    ::testing::Values(
        GappyMap{"EmptyRoadLinks", SmallRoadMapText({{}}), {{}}, {}},
        GappyMap{"NoRoadLinks",
                 "{\"$content\":[{\"$id\":\"1\",\"Point\":{\"x\":7.0,\"y\":2.0,\"z\":3.0},\"RoadLinks\":null,"
                 "\"LineCount\":1,\"SpeedLimit\":10.0}],\"$type\":\"Game.Traffic.RoadPoint[]\"}",
                 {{}},
                 {}},
        GappyMap{"LoneDeadEndBesideARoad", SmallRoadMapText({{2}, {1}, {}}), {{1}, {0}, {}}, {}},
        // The map builder's last point of a divided one-way link has no forward link.
        GappyMap{"NullForwardLink", SmallRoadMapText({{2}, {1, 0}}), {{1}, {0}}, {}},
        GappyMap{"LinkToAMissingPoint",
                 SmallRoadMapText({{9, 2}, {1}}),
                 {{1}, {0}},
                 {"point 1 at (0, 2, 3) links to point \"9\""}},
        GappyMap{
            "TwoLinksToMissingPoints",
            SmallRoadMapText({{8}, {9}}),
            {{}, {}},
            {"point 1 at (0, 2, 3) links to point \"8\"", "point 2 at (10, 2, 3) links to point \"9\""}}),
    [](const ::testing::TestParamInfo<GappyMap>& info) { return std::string(info.param.name); });

struct BadMap {
    const char* name;
    const char* text;
    const char* expected;  // part of the error
};

void PrintTo(const BadMap& c, std::ostream* os) {
    *os << c.name;
}

class RoadMapRejects : public ::testing::TestWithParam<BadMap> {};

TEST_P(RoadMapRejects, WithAnErrorNamingTheFileAndThePoint) {
    const BadMap& c = GetParam();
    RoadMap map;
    // The map starts with one point so that the last check can tell an untouched map from one that
    // was cleared or partly filled.
    map.Add({1, 2, 3});
    std::string error;
    EXPECT_FALSE(RoadMap::Read(c.text, "SerializedMapForVehicle.json", map, error));
    EXPECT_NE(error.find("SerializedMapForVehicle.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    // A rejected text leaves the map as it was.
    EXPECT_EQ(map.size(), 1u);
}

// The cases go from the outside in: the JSON itself, the stored type, the array and its entries,
// then the fields of a point. An unknown reference is fatal as an array entry, as in UnknownEntry,
// whereas the same thing inside a link only drops that link.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoadMapRejects,
    ::testing::Values(
        BadMap{"NotJson", "{\"$content\":[{\"$id\":\"1\",", "offset"},
        BadMap{"Empty", "", "No input"},
        BadMap{"OtherType", "{\"$content\":5,\"$type\":\"System.Int32\"}", "not Game.Traffic.RoadPoint[]"},
        BadMap{"UnknownType", "{\"$content\":[],\"$type\":\"Evil.Thing\"}", "unknown stored type"},
        BadMap{"NotAnArray", "{\"$content\":{\"a\":1},\"$type\":\"Game.Traffic.RoadPoint[]\"}", "not an array"},
        BadMap{"UnknownEntry", "{\"$content\":[{\"$ref\":\"3\"}],\"$type\":\"Game.Traffic.RoadPoint[]\"}",
               "entry 0 refers to an unknown \"$ref\" \"3\""},
        BadMap{"RoadLinksNotAnArray",
               "{\"$content\":[{\"$id\":\"1\",\"Point\":{\"x\":7.0,\"y\":2.0,\"z\":3.0},\"RoadLinks\":5,"
               "\"LineCount\":1,\"SpeedLimit\":10.0}],\"$type\":\"Game.Traffic.RoadPoint[]\"}",
               "point 1 at (7, 2, 3) has a malformed \"RoadLinks\""},
        BadMap{"LinkNotAnObject",
               "{\"$content\":[{\"$id\":\"1\",\"Point\":{\"x\":7.0,\"y\":2.0,\"z\":3.0},\"RoadLinks\":[5],"
               "\"LineCount\":1,\"SpeedLimit\":10.0}],\"$type\":\"Game.Traffic.RoadPoint[]\"}",
               "point 1 at (7, 2, 3) has a link that is not a link object"},
        BadMap{"NoLanes",
               "{\"$content\":[{\"$id\":\"1\",\"Point\":{\"x\":7.0,\"y\":2.0,\"z\":3.0},\"RoadLinks\":[{\"Link\":"
               "{\"$ref\":\"1\"},\"SpacerLineWidth\":0.0}],\"LineCount\":0,\"SpeedLimit\":10.0}]"
               ",\"$type\":\"Game.Traffic.RoadPoint[]\"}",
               "has 0 lanes"},
        BadMap{"NoPosition",
               "{\"$content\":[{\"$id\":\"4\",\"RoadLinks\":[],\"LineCount\":1}],\"$type\":\"Game.Traffic.RoadPoint[]\"}",
               "point 4 has no valid \"Point\""}),
    [](const ::testing::TestParamInfo<BadMap>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vc
