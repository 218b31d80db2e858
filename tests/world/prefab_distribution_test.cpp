// Pedestrian mixes: normalising, merging and distance blends of weighted template lists, the weighted
// draw, bad weights that must count as nothing instead of poisoning a whole mix, and the traffic
// manager's mix for each sidewalk sector.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/pool/pool_manager.h"
#include "framework/streaming/sector_manager.h"
#include "support/headless_world.h"
#include "world/npc/base_npc.h"
#include "world/traffic/prefab_distribution.h"
#include "world/roads/road_map.h"
#include "world/traffic/traffic_manager.h"

namespace vc {
namespace {

// Checks weighted template lists first on their own and then as the traffic manager builds them.
// PrefabMix keeps templates by name, turns name and weight pairs into a distribution and reads
// single weights back; the parametrised suite feeds raw weights to Normalize. SectorMixes adds a
// sector grid, a pool and a manager. Its tests first place sidewalk points and markers, then call
// InitDistribution, and read the result from the manager's map of sectors.
class PrefabMix : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        for (const char* name : {"A", "B", "C"}) templates[name] = GameObject::CreateTemplate(name);
    }
    // Weights go in as given, without normalising. A name that SetUp did not create makes
    // templates.at throw, so a misspelt one cannot slip in as an empty entry.
    PrefabDistribution Mix(std::initializer_list<std::pair<const char*, float>> chances) {
        PrefabDistribution d;
        for (const auto& [name, weight] : chances)
            d.Chances.push_back({Ref<GameObject>(templates.at(name)), weight});
        return d;
    }
    // Weight of the template by name, or -1 when the mix does not list it.
    static float WeightOf(const PrefabDistribution& d, const char* name) {
        // The first entry with the name wins, so a template listed twice would show only its first
        // weight; the averaging test covers that case by checking the number of entries.
        for (const PrefabDistribution::Chance& c : d.Chances)
            if (c.Prefab.get() != nullptr && c.Prefab->name() == name) return c.Percent;
        return -1.0f;
    }
    std::map<std::string, GameObject*> templates;
};

// The two lists run in parallel: percents[i] is what weights[i] must become, so they need the same
// length.
struct NormalizeCase {
    const char* name;
    std::vector<float> weights;
    std::vector<float> percents;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const NormalizeCase& c, std::ostream* os) {
    *os << c.name;
}

class PrefabNormalize : public PrefabMix, public ::testing::WithParamInterface<NormalizeCase> {};

TEST_P(PrefabNormalize, GivesPercentagesWithTwoDecimals) {
    PrefabDistribution d;
    GameObject* prefab = templates.at("A");
    // Every chance uses the same template, so the size check below also shows that Normalize keeps
    // repeated entries apart and does not merge them.
    for (float w : GetParam().weights) d.Chances.push_back({Ref<GameObject>(prefab), w});
    d.Normalize();
    ASSERT_EQ(d.Chances.size(), GetParam().percents.size());
    for (size_t i = 0; i < d.Chances.size(); ++i) {
        EXPECT_TRUE(std::isfinite(d.Chances[i].Percent)) << "chance " << i;
        EXPECT_FLOAT_EQ(d.Chances[i].Percent, GetParam().percents[i]) << "chance " << i;
    }
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Rounded shares are not topped up to 100: three equal weights give 33.33 each, 99.99 in all.
// Weights that count as zero stay out of the sum too, so {NaN, infinity, 3} divides by 3 and gives
// the last entry 100. The closing lambda turns case names into test names, so they must be unique
// and hold only characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Weights, PrefabNormalize,
    ::testing::Values(NormalizeCase{"Thirds", {1, 1, 1}, {33.33f, 33.33f, 33.33f}},
                      NormalizeCase{"OneToThree", {1, 3}, {25, 75}},
                      // 1 / 800 and 3 / 800 are 0.125 % and 0.375 %: a half goes to the even hundredth.
                      NormalizeCase{"HalvesGoToEven", {1, 3, 796}, {0.12f, 0.38f, 99.5f}},
                      NormalizeCase{"Eighths", {1, 7}, {12.5f, 87.5f}},
                      // 1 in 80000 is 0.00125 %, which rounds to 0.
                      NormalizeCase{"TinyShareRoundsToZero", {1, 79999}, {0.0f, 100.0f}},
                      NormalizeCase{"ZeroSumStaysZero", {0, 0}, {0, 0}},
                      NormalizeCase{"NegativeCountsZero", {-5, 1}, {0, 100}},
                      NormalizeCase{"NotFiniteCountsZero", {kNaN, kInf, 3}, {0, 0, 100}}),
    [](const ::testing::TestParamInfo<NormalizeCase>& info) { return std::string(info.param.name); });

TEST_F(PrefabMix, AveragingSumsTheSameTemplateAndLeavesTheInputsAlone) {
    const PrefabDistribution first = Mix({{"A", 50}, {"B", 50}});
    const PrefabDistribution second = Mix({{"B", 100}});
    const PrefabDistribution* parts[] = {&first, &second};
    const PrefabDistribution average = PrefabDistribution::AverageDistribution(parts);
    ASSERT_EQ(average.Chances.size(), 2u);
    // Both inputs count equally, and a template missing from one adds 0 there: A is (50 + 0) / 2 =
    // 25 and B is (50 + 100) / 2 = 75.
    EXPECT_FLOAT_EQ(WeightOf(average, "A"), 25.0f);
    EXPECT_FLOAT_EQ(WeightOf(average, "B"), 75.0f);
    EXPECT_FLOAT_EQ(WeightOf(first, "B"), 50.0f);
    EXPECT_FLOAT_EQ(WeightOf(second, "B"), 100.0f);
}

TEST_F(PrefabMix, TheNearerOfTwoMarkersWeighsByInverseDistance) {
    const PrefabDistribution near = Mix({{"A", 1}});
    const PrefabDistribution far = Mix({{"B", 1}});
    const PrefabDistribution blend =
        PrefabDistribution::AverageDistanceDistribution({{&near, 1.0f}, {&far, 3.0f}});
    // The inverse distances 1/1 and 1/3 add up to 4/3, so A gets 1 / (4/3) = 75 % and B gets (1/3)
    // / (4/3) = 25 %.
    EXPECT_FLOAT_EQ(WeightOf(blend, "A"), 75.0f);
    EXPECT_FLOAT_EQ(WeightOf(blend, "B"), 25.0f);
}

TEST_F(PrefabMix, ABlendDropsSharesUnderATenthOfAPercent) {
    // C's 0.1 % of the far marker is 0.025 after the 1 : 3 weighting.
    const PrefabDistribution near = Mix({{"A", 1}});
    const PrefabDistribution far = Mix({{"B", 999}, {"C", 1}});
    const PrefabDistribution blend =
        PrefabDistribution::AverageDistanceDistribution({{&near, 1.0f}, {&far, 3.0f}});
    // 0 and not -1: the dropped template stays in the list with no weight.
    EXPECT_FLOAT_EQ(WeightOf(blend, "C"), 0.0f);
    // Two shares rounded to two decimals can miss 100 by a hundredth, which the tolerance lets
    // through.
    EXPECT_NEAR(WeightOf(blend, "A") + WeightOf(blend, "B"), 100.0f, 0.011f);
}

TEST_F(PrefabMix, DrawsFollowTheWeightsAndSkipWeightlessTemplates) {
    const PrefabDistribution never = Mix({{"A", 0}, {"B", 100}});
    const PrefabDistribution bad = Mix({{"A", -3}, {"C", kNaN}, {"B", 1}});
    const PrefabDistribution quarter = Mix({{"A", 25}, {"B", 75}});
    int a = 0;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(never.GetRandomPrefab(), templates.at("B"));
        EXPECT_EQ(bad.GetRandomPrefab(), templates.at("B"));
        if (quarter.GetRandomPrefab() == templates.at("A")) ++a;
    }
    // A quarter of 2000 draws is 500, with a standard deviation of about 19, so the bounds lie
    // some five deviations away and a chance failure is very unlikely.
    EXPECT_GT(a, 400);
    EXPECT_LT(a, 600);
    // With no entry, or none that has weight, there is nothing to draw, and the result is null;
    // callers have to expect that.
    EXPECT_EQ(PrefabDistribution().GetRandomPrefab(), nullptr);
    EXPECT_EQ(Mix({{"A", 0}}).GetRandomPrefab(), nullptr);
}

TEST_F(PrefabMix, StatusLineListsEachChance) {
    // Weights are written as they stand, with no normalising and no trailing zeros: 25, not 25.00.
    EXPECT_EQ(Mix({{"A", 33.33f}, {"B", 25}}).GetStatusForLog(), "33.33% - A\n25% - B\n");
}


// The manager's mixes per sidewalk sector, from markers on a 10 x 10 grid of 100 m sectors around the
// origin (sector = x + 10 z, the corner cell at -500, -500 is 0).
class SectorMixes : public PrefabMix {
protected:
    void SetUp() override {
        PrefabMix::SetUp();
        GameObject::Create("Sectors")->AddComponent<SectorManager>();
        GameObject::Create("Pool")->AddComponent<PoolManager>();
        manager = GameObject::Create("TrafficManager")->AddComponent<TrafficManager>();
        manager->AllowTraffic = manager->AllowCivilians = false;
        markers = GameObject::Create("Markers");
        manager->CiviliansWeightPoints = markers;
        // A template needs a BaseNPC to be suitable for a marker. Plain is made without one, so
        // that a test can list an unsuitable template.
        for (const char* name : {"A", "B", "C"}) templates.at(name)->AddComponent<BaseNPC>();
        templates["Plain"] = GameObject::CreateTemplate("Plain");
        Step(6);
        // A fatal failure in SetUp keeps the test body from running, so no test works on a manager
        // that has not woken up.
        ASSERT_TRUE(manager->awaked);
    }
    // Cell x runs from 100x - 500 to 100x - 400, so its middle is 100x - 450: cell 0 is at -450
    // and cell 5 at 50.
    static Vector3 CentreOf(int x, int z) { return {x * 100.0f - 450.0f, 0.0f, z * 100.0f - 450.0f}; }
    // One point is enough to make the cell a sidewalk sector. The span covers the local pointer p,
    // so it is good only during the call.
    void SidewalkIn(int x, int z) {
        RoadPoint* p = roads.Add(CentreOf(x, z));
        manager->AddPoints(std::span<RoadPoint* const>(&p, 1), manager->sectorToSidewalkPoints,
                           manager->listPointsSidewalk);
    }
    // Takes a free position, so that a point can also be put outside the grid.
    void SidewalkAt(Vector3 position) {
        RoadPoint* p = roads.Add(position);
        manager->AddPoints(std::span<RoadPoint* const>(&p, 1), manager->sectorToSidewalkPoints,
                           manager->listPointsSidewalk);
    }
    CivilianWeightObject* Marker(Vector3 at, std::initializer_list<std::pair<const char*, float>> chances) {
        // The child count is read before the new object joins the parent, so markers are named
        // Marker0, Marker1 and so on in order of creation. The log checks rely on these names.
        GameObject* o = GameObject::Create("Marker" + std::to_string(markers->transform().childCount()), markers);
        o->transform().SetPosition(at);
        auto* w = o->AddComponent<CivilianWeightObject>();
        w->Distribution = Mix(chances);
        return w;
    }
    // Null means the sector has no mix. The plain pointer lets a test see whether two sectors
    // share one mix; ask again after another InitDistribution instead of keeping it.
    const PrefabDistribution* MixOf(int x, int z) const {
        auto it = manager->sectorToPedestrianDestribution.find(x + 10 * z);
        return it != manager->sectorToPedestrianDestribution.end() ? it->second.get() : nullptr;
    }
    TrafficManager* manager = nullptr;
    GameObject* markers = nullptr;
    RoadMap roads;
};

TEST_F(SectorMixes, AMarkerSharesItsMixWithTheSidewalkSectorsAroundIt) {
    SidewalkIn(5, 5);
    SidewalkIn(6, 6);
    SidewalkIn(3, 3);  // two sectors away: not around the marker
    const CivilianWeightObject* w = Marker(CentreOf(5, 5), {{"A", 1}, {"B", 3}});
    manager->InitDistribution();
    ASSERT_NE(MixOf(5, 5), nullptr);
    // Compares pointers: both sectors hold the same mix, not two equal copies.
    EXPECT_EQ(MixOf(5, 5), MixOf(6, 6));
    EXPECT_FLOAT_EQ(WeightOf(*MixOf(5, 5), "B"), 3.0f);  // as the marker has it
    EXPECT_FLOAT_EQ(WeightOf(w->Distribution, "B"), 3.0f);
    // Only sidewalk sectors get a mix; the far one blends the only marker.
    EXPECT_EQ(MixOf(4, 6), nullptr);
    ASSERT_NE(MixOf(3, 3), nullptr);
    // A blend comes out in percent even when it has a single marker: B is 3 of 4, so 75, where the
    // shared mix above keeps the raw 3.
    EXPECT_FLOAT_EQ(WeightOf(*MixOf(3, 3), "B"), 75.0f);
    // Templates are pre-pooled two each.
    EXPECT_EQ(PoolManager::Instance()->VacantCount("A"), 2);
}

TEST_F(SectorMixes, MarkersAroundOneSectorAddUpWhicheverComesFirst) {
    SidewalkIn(5, 5);
    Marker(CentreOf(5, 5), {{"A", 100}});
    Marker(CentreOf(4, 5), {{"B", 100}});
    manager->InitDistribution();
    ASSERT_NE(MixOf(5, 5), nullptr);
    EXPECT_FLOAT_EQ(WeightOf(*MixOf(5, 5), "A"), 50.0f);
    EXPECT_FLOAT_EQ(WeightOf(*MixOf(5, 5), "B"), 50.0f);
    // A third marker around it weighs as much as the first two together.
    Marker(CentreOf(6, 6), {{"C", 100}});
    manager->InitDistribution();
    // The mix so far, A 50 and B 50, is averaged with C 100, which gives 25, 25 and 50. These
    // numbers also need the second InitDistribution to start afresh and not add to the first
    // result.
    EXPECT_FLOAT_EQ(WeightOf(*MixOf(5, 5), "A"), 25.0f);
    EXPECT_FLOAT_EQ(WeightOf(*MixOf(5, 5), "C"), 50.0f);
}

TEST_F(SectorMixes, AFarSectorBlendsTheThreeNearestMarkersAndTies) {
    SidewalkIn(0, 0);
    Marker(CentreOf(3, 0), {{"A", 100}});  // 3 sectors away
    Marker(CentreOf(0, 4), {{"B", 100}});  // 4
    Marker(CentreOf(4, 0), {{"C", 100}});  // 4, tied with the third
    Marker(CentreOf(9, 9), {{"Plain", 100}});
    manager->InitDistribution();
    const PrefabDistribution* mix = MixOf(0, 0);
    ASSERT_NE(mix, nullptr);
    // 1/3 : 1/4 : 1/4 of 100.
    EXPECT_NEAR(WeightOf(*mix, "A"), 40.0f, 0.01f);
    // The three parts add up to 10/12, so A gets (4/12) / (10/12) = 40 % and B and C get (3/12) /
    // (10/12) = 30 % each.
    EXPECT_NEAR(WeightOf(*mix, "B"), 30.0f, 0.01f);
    EXPECT_NEAR(WeightOf(*mix, "C"), 30.0f, 0.01f);
    // The marker in cell (9, 9) is farther than the tie for third place, so its template is not
    // listed at all.
    EXPECT_EQ(WeightOf(*mix, "Plain"), -1.0f);
}

TEST_F(SectorMixes, FaultyMarkersAreLoggedAndTheRestStands) {
    // Has to exist before InitDistribution runs, as the lines are logged during that call.
    LogCapture log;
    SidewalkIn(5, 5);
    SidewalkAt({900, 0, 900});  // outside the grid: sector -1
    SidewalkIn(0, 0);
    // One marker with three kinds of entry: a negative weight, a template without BaseNPC, and a
    // good one that must survive the other two.
    Marker(CentreOf(5, 5), {{"A", -2}, {"Plain", 1}, {"B", 1}});
    Marker({2000, 0, 0}, {{"C", 100}});
    manager->InitDistribution();
    EXPECT_TRUE(log.Contains("Weight object 'Marker0' contains not suitable prefab = Plain"));
    EXPECT_TRUE(log.Contains("Marker0' gives A the weight"));
    EXPECT_TRUE(log.Contains("Weight object 'Marker1' lies outside the sector grid"));
    // The sectors are (5, 5) and (0, 0); neither the point outside the grid nor Marker1 is
    // counted.
    EXPECT_TRUE(log.Contains("Pedestrian mixes: 2 sectors from 1 markers"));
    EXPECT_EQ(manager->sectorToPedestrianDestribution.count(-1), 0u);
    // The far sector blends the one marker in the grid.
    ASSERT_NE(MixOf(0, 0), nullptr);
    EXPECT_EQ(WeightOf(*MixOf(0, 0), "C"), -1.0f);
    ASSERT_NE(MixOf(5, 5), nullptr);
    for (int i = 0; i < 200; ++i) EXPECT_NE(MixOf(5, 5)->GetRandomPrefab(), templates.at("A"));
}

TEST_F(SectorMixes, DebugLinesLogEachBlendedSector) {
    LogCapture log;
    // Set before InitDistribution, since the lines come from the blending itself.
    manager->DebugShowLines = true;
    SidewalkIn(0, 0);
    Marker(CentreOf(9, 9), {{"A", 100}});
    manager->InitDistribution();
    EXPECT_TRUE(log.Contains("Sector #0\n100% - A\n"));
}

}  // namespace
}  // namespace vc
