// The generated city: the same every run, road graphs that traffic can use, and every story place
// reachable by road.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/city/city_generator.h"
#include "engine/math/quaternion.h"

namespace vc {
namespace {

// The layout is generated on the first call and kept until the process ends. Every test then reads
// the same const object, so no test can alter it for another, and pointers or references into it
// stay valid.
const CityLayout& City() {
    static const CityLayout layout = CityGenerator::Generate();
    return layout;
}

// Distance on the ground plane: y is left out, so a height difference between two points never
// counts.
float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST(CityLayout, SameSeedGivesTheSameCity) {
    EXPECT_TRUE(CityGenerator::Generate() == City());
    // The neighbouring seed must change the layout as a whole and, checked separately, the
    // buildings. A seed that only moved some other part would pass the first check and fail the
    // second.
    const CityLayout other = CityGenerator::Generate(CityGenerator::kDefaultSeed + 1);
    EXPECT_FALSE(other == City());
    EXPECT_FALSE(other.buildings == City().buildings);
}

// One row per graph. The flag picks the graph in the fixture, and the name serves as both the test
// suffix and the text GoogleTest prints through PrintTo.
struct GraphCase {
    const char* name;
    bool vehicle;
    friend void PrintTo(const GraphCase& c, std::ostream* os) { *os << c.name; }
};

class CityGraphRules : public ::testing::TestWithParam<GraphCase> {
protected:
    const CityGraph& Graph() const { return GetParam().vehicle ? City().vehicleGraph : City().sidewalkGraph; }
};

// Checks the rules of each point's own links first, then walks the graph from point 0. The range
// checks are ASSERTs because the link targets are used as indices right after them and again in
// the walk.
TEST_P(CityGraphRules, LinksAreTwoWayShortAndConnected) {
    const CityGraph& g = Graph();
    // Besides ruling out a tiny graph, this guarantees that point 0 exists for the walk below.
    ASSERT_GT(g.points.size(), 500u);
    for (size_t i = 0; i < g.points.size(); ++i) {
        const CityGraphPoint& p = g.points[i];
        ASSERT_FALSE(p.links.empty()) << "point " << i << " has no links";
        std::set<int> targets;
        for (const CityGraphLink& l : p.links) {
            ASSERT_GE(l.to, 0);
            ASSERT_LT(static_cast<size_t>(l.to), g.points.size());
            EXPECT_NE(static_cast<size_t>(l.to), i) << "self link at " << i;
            // insert reports false in its second field when the target is already in the set,
            // which catches two links from this point to the same neighbour.
            EXPECT_TRUE(targets.insert(l.to).second) << "duplicate link at " << i;
            const CityGraphPoint& q = g.points[static_cast<size_t>(l.to)];
            // This is the full 3D distance, so a climb between the two points counts towards the
            // 50.
            EXPECT_LE(Vector3::Distance(p.position, q.position), 50.0f) << "long link at " << i;
            int back = 0;
            // The way back must carry the same spacer value and exist exactly once. A link 4 -> 7
            // needs one such link 7 -> 4: a missing one gives 0, a doubled one gives 2, and both
            // fail.
            for (const CityGraphLink& r : q.links)
                if (static_cast<size_t>(r.to) == i && r.spacer == l.spacer) ++back;
            EXPECT_EQ(back, 1) << "link " << i << " -> " << l.to << " is one-way";
        }
        EXPECT_GE(p.lineCount, 1);
        EXPECT_LE(p.lineCount, 3);
    }
    // One network: a car or pedestrian can reach every point.
    std::vector<char> seen(g.points.size(), 0);
    // A point is marked when it is pushed, not when it is popped, so it enters the list once and
    // the count is of distinct points. As links run both ways, reaching everything from point 0
    // means every point can reach every other.
    std::vector<int> work{0};
    seen[0] = 1;
    size_t reached = 1;
    while (!work.empty()) {
        const int n = work.back();
        work.pop_back();
        for (const CityGraphLink& l : g.points[static_cast<size_t>(n)].links)
            if (!seen[static_cast<size_t>(l.to)]) seen[static_cast<size_t>(l.to)] = 1, ++reached, work.push_back(l.to);
    }
    EXPECT_EQ(reached, g.points.size());
}

TEST_P(CityGraphRules, EveryPointLiesInsideTheSectorGrid) {
    // Half the side of the square grid, measured from its centre. Were the grid 10 sectors of 100,
    // half would be 500 and points would have to stay less than 490 from the centre on both axes.
    const float half = CityLayout::kSectorSize * CityLayout::kSectorLineCount * 0.5f;
    const Vector3 c = CityLayout::kSectorGridCenter;
    for (const CityGraphPoint& p : Graph().points) {
        EXPECT_GT(p.position.x, c.x - half + 10);
        EXPECT_LT(p.position.x, c.x + half - 10);
        EXPECT_GT(p.position.z, c.z - half + 10);
        EXPECT_LT(p.position.z, c.z + half - 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Graphs, CityGraphRules, ::testing::Values(GraphCase{"Vehicle", true}, GraphCase{"Sidewalk", false}),
                         [](const ::testing::TestParamInfo<GraphCase>& info) { return std::string(info.param.name); });

TEST(CityLayout, CrossroadsHaveThreeOrMoreLinksAndLanesAndLimitsVary) {
    // The minimum count keeps the loop below from passing on an empty list. The entries are
    // indices into the vehicle graph's points.
    ASSERT_GT(City().crossroads.size(), 200u);
    for (int c : City().crossroads) EXPECT_GE(City().vehicleGraph.points[static_cast<size_t>(c)].links.size(), 3u);
    std::set<int> lanes;
    std::set<float> limits;
    for (const CityGraphPoint& p : City().vehicleGraph.points) lanes.insert(p.lineCount), limits.insert(p.speedLimit);
    EXPECT_EQ(lanes, (std::set<int>{1, 2, 3}));
    EXPECT_TRUE(limits.count(std::numeric_limits<float>::max())) << "the bypass has no limit";
    // The unlimited value is one of the set's entries, so four distinct limits mean at least three
    // besides it.
    EXPECT_GE(limits.size(), 4u);
    EXPECT_FALSE(City().crossings.empty());
}

TEST(CityLayout, TrafficLightsStandAtCrossroadsFacingTheirTrafficInAlternatePhases) {
    const CityLayout& city = City();
    ASSERT_GT(city.trafficLights.size(), 100u);
    for (const CityTrafficLight& light : city.trafficLights) {
        const CityGraphPoint& at = city.vehicleGraph.points[static_cast<size_t>(light.vehiclePoint)];
        EXPECT_GE(at.links.size(), 3u);
        EXPECT_LT(Flat(light.position, at.position), 20.0f);
        // The light faces the way its traffic comes from, so it stands ahead of it and to its right.
        const float yaw = light.yaw * Mathf::Deg2Rad;
        // Turns yaw into a unit vector on the ground: 0 degrees gives +z, 90 degrees gives +x.
        const Vector3 facing{std::sin(yaw), 0, std::cos(yaw)};
        const Vector3 offset = light.position - at.position;
        // The offset runs from the crossroads point to the light. At yaw 0 the light must stand
        // more than 1 towards +z, and by the check below more than 1 towards -x, the right-hand
        // side of traffic driving towards -z.
        EXPECT_GT(Vector3::Dot(offset, facing), 1.0f);
        const Vector3 travelRight{-facing.z, 0, facing.x};
        EXPECT_GT(Vector3::Dot(offset, travelRight), 1.0f);
        // North-south traffic starts green, east-west red.
        EXPECT_EQ(light.redFirst, std::fabs(facing.x) > 0.5f);
    }
}

// Every street-level target of the story quests (y below 3).
constexpr Vector3 kQuestGroundPoints[] = {
    {-376.91f, 1.917877f, 217.26f}, {-174.29f, 2.31f, -80.55f}, {-565.03f, 2.31f, -221.13f}, {650.2f, 2.31f, 31},
    {-393.39f, 2.31f, 303.6f},      {-305, 2.31f, 77.9f},       {-216.4f, 2.31f, -23.1f},    {-314.58f, 2.39f, -146.92f},
    {-590.88f, 2.31f, -220.31f},    {-586.27f, 2.31f, 22.3f},   {-586.27f, 2.31f, 193.3f},   {-586.27f, 2.31f, 453.6f},
    {-587.9f, 2.31f, 708.3f},       {-726.1f, 2.31f, 865},      {-559.3f, 2.31f, 952},       {-558.9f, 2.31f, 710.7f},
    {-390.4f, 2.31f, 632.1f},       {-439.4f, 2.31f, -142.5f},  {-442.8f, 2.31f, 194.7f},    {-389.61f, 2.31f, 456.23f},
    {-588.5f, 2.31f, -154.4f},      {-425.6f, 2.31f, 323.2f},   {-438.4f, 2.31f, -145.2f},   {-348.9f, 2.31f, -145},
    {-348, 2.31f, -392.4f},         {-107.77f, 2.31f, -261.5f}, {-186.6f, 2.31f, -82.4f},    {-188.2f, 2.31f, 455.92f},
    {-358.65f, 2.31f, 626.86f},     {-555.4f, 2.31f, 711.3f},   {-559, 2.31f, 264.43f},      {-585.8f, 2.31f, 21},
    {-284.3f, 2.31f, 456.23f},      {-286, 2.31f, 660.9f},      {-287.25f, 2.31f, 836.6f},   {-287.25f, 2.31f, 1038.9f},
    {-495.47f, 2.31f, 934.6f},      {-460.4f, 2.31f, 840.3f},   {-558.9f, 2.31f, 839},       {-558.9f, 2.31f, 22.5f},
    {-584.61f, 2.31f, -210.38f},    {498.08f, 2.4f, 18.43f},    {432.8f, 2.31f, 47.5f},      {498.23f, 2.4f, 85.63f},
    {191.1f, 2.4f, -131.1f},        {-25, 2.6f, -143.77f},      {-292.76f, 2.21f, -1.62f},   {-292.76f, 2.21f, -26.15f},
};

TEST(CityLayout, EveryStreetLevelQuestPointIsWithin20MetresOfARoadPoint) {
    for (const Vector3& q : kQuestGroundPoints) {
        float best = 1e9f;
        // Measures to graph points, not to the links between them, so a quest point beside a long
        // link still needs one of its ends within 20.
        for (const CityGraphPoint& p : City().vehicleGraph.points) best = std::min(best, Flat(p.position, q));
        EXPECT_LE(best, 20.0f) << "quest point (" << q.x << ", " << q.y << ", " << q.z << ")";
        // The road is at the quest points' height.
        EXPECT_NEAR(q.y, CityLayout::kRoadY, 0.4f);
    }
}

TEST(CityLayout, QuestPointsStayOutOfBuildingsAndBuildingsOffTheStreets) {
    // Compares along the world axes without using the box's yaw, and ignores height. The margin
    // widens every side: a box 20 wide with margin 1 covers x up to 11 from its centre.
    auto inside = [](const CityBox& b, float x, float z, float margin) {
        return std::fabs(x - b.center.x) < b.size.x * 0.5f + margin && std::fabs(z - b.center.z) < b.size.z * 0.5f + margin;
    };
    for (const CityBox& b : City().buildings) {
        for (const Vector3& q : kQuestGroundPoints) EXPECT_FALSE(inside(b, q.x, q.z, 1.0f)) << b.name;
        for (const CityStreet& s : City().streets) {
            // Streets are axis-aligned: their paved strip as a box.
            const float hx = s.from.x == s.to.x ? s.halfWidth : std::fabs(s.to.x - s.from.x) * 0.5f;
            // Across its direction a street reaches halfWidth, along it half its length. From (0,
            // 0) to (100, 0) with halfWidth 6, hx is 50, hz is 6 and the centre is (50, 0).
            const float hz = s.from.z == s.to.z ? s.halfWidth : std::fabs(s.to.z - s.from.z) * 0.5f;
            const float cx = (s.from.x + s.to.x) * 0.5f, cz = (s.from.z + s.to.z) * 0.5f;
            // Two boxes overlap only if they do so on both axes. The comparison is strict, so a
            // building may touch the edge of the strip.
            const bool overlap = std::fabs(cx - b.center.x) < hx + b.size.x * 0.5f &&
                                 std::fabs(cz - b.center.z) < hz + b.size.z * 0.5f;
            ASSERT_FALSE(overlap) << b.name << " stands on a street";
        }
    }
}

// Height of a box's top face at (x, z), or NaN outside its footprint.
float TopAt(const CityBox& box, float x, float z) {
    const Quaternion r = Quaternion::Euler(box.pitch, box.yaw, 0);
    const Vector3 up = r * Vector3::up(), right = r * Vector3::right(), forward = r * Vector3::forward();
    const Vector3 top = box.center + up * (box.size.y * 0.5f);
    // Solves the plane of the top face for y. With up = (0, 0.8, -0.6), a point 4 further along z
    // lies 0.6 * 4 / 0.8 = 3 above the face's centre. It divides by up.y, so the box must not
    // stand on its side.
    const float y = top.y - (up.x * (x - top.x) + up.z * (z - top.z)) / up.y;
    const Vector3 p{x, y, z};
    // The limits are measured along the box's own tilted axes, because its size is the length of
    // the slope and not of its shadow on the ground. The 0.01 lets points on the very edge count
    // as inside.
    if (std::fabs(Vector3::Dot(p - top, right)) > box.size.x * 0.5f + 0.01f ||
        std::fabs(Vector3::Dot(p - top, forward)) > box.size.z * 0.5f + 0.01f)
        return std::nanf("");
    return y;
}

// Returns the first ramp of that name, or null if there is none, which callers must check before
// use.
const CityBox* Ramp(std::string_view name) {
    for (const CityBox& b : City().ramps)
        if (b.name == name) return &b;
    return nullptr;
}

// A box from the layout's ramps, by name, and a point its top face has to pass through.
struct JumpCase {
    const char* ramp;
    Vector3 point;
    friend void PrintTo(const JumpCase& c, std::ostream* os) {
        *os << c.ramp << " at (" << c.point.x << ", " << c.point.y << ", " << c.point.z << ")";
    }
};

class CityJumps : public ::testing::TestWithParam<JumpCase> {};

TEST_P(CityJumps, RampSurfacesPassThroughTheQuestPoints) {
    const CityBox* ramp = Ramp(GetParam().ramp);
    ASSERT_NE(ramp, nullptr) << GetParam().ramp;
    const Vector3 p = GetParam().point;
    // A point outside the footprint yields NaN, which is within no tolerance, so a ramp that is
    // misplaced sideways fails here as well as one at the wrong height.
    EXPECT_NEAR(TopAt(*ramp, p.x, p.z), p.y, 0.15f) << GetParam().ramp;
}

INSTANTIATE_TEST_SUITE_P(
    Courses, CityJumps,
    ::testing::Values(JumpCase{"JumpRamp_1", {497.0f, 2.3f + 0.35f, 18.83f}}, JumpCase{"JumpRamp_1", {480.6f, 8.04f, 24.9f}},
                      JumpCase{"JumpDeck_1", {468.8f, 8.22f, 28.6f}}, JumpCase{"JumpLanding_1", {450.42f, 3.68f, 36}},
                      JumpCase{"JumpRamp_2", {480.6f, 8.04f, 78.9f}}, JumpCase{"JumpDeck_2", {468.8f, 8.22f, 74.7f}},
                      JumpCase{"JumpLanding_2", {450.42f, 3.68f, 67.7f}}, JumpCase{"JumpRamp_3", {80.2f, 13.17f, -139.5f}},
                      JumpCase{"JumpDeck_3", {45.6f, 15.3f, -141.43f}}, JumpCase{"JumpLanding_3", {-25, 2.6f, -143.77f}}),
    // A ramp can carry several quest points: the index keeps the names apart.
    [](const ::testing::TestParamInfo<JumpCase>& info) { return std::string(info.param.ramp) + "_" + std::to_string(info.index); });

TEST(CityLayout, NamedSitesExist) {
    for (const char* name : {"Hospital", "HospitalSpawnPoint", "PolicePoint", "PoliceSpawnPoint", "Port", "Garage",
                             "GarageEntrance", "MetroStation_1", "MetroStation_2", "MetroStation_1_EnterPoint",
                             "PlayerSpawnPoint", "SpawnMarker_1", "SpawnMarker_40"})
        EXPECT_NE(City().FindSite(name), nullptr) << name;
    // Water north of the shore, and a shore between it and the waterfront.
    EXPECT_LT(City().water.minX, 0.0f);
    // Exact equality on purpose: the shore must end at the very value where the water begins,
    // leaving neither gap nor overlap.
    EXPECT_EQ(City().shore.maxZ, City().water.minZ);
    EXPECT_FALSE(City().piers.empty());
}

}  // namespace
}  // namespace vc
