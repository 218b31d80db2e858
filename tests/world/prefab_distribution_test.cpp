// Pedestrian mixes: normalising, merging and distance blends of weighted template lists, the weighted
// draw, and bad weights that must count as nothing instead of poisoning a whole mix.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/headless_world.h"
#include "world/prefab_distribution.h"

namespace vc {
namespace {

class PrefabMix : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        for (const char* name : {"A", "B", "C"}) templates[name] = GameObject::CreateTemplate(name);
    }
    PrefabDistribution Mix(std::initializer_list<std::pair<const char*, float>> chances) {
        PrefabDistribution d;
        for (const auto& [name, weight] : chances)
            d.Chances.push_back({Ref<GameObject>(templates.at(name)), weight});
        return d;
    }
    // Weight of the template by name, or -1 when the mix does not list it.
    static float WeightOf(const PrefabDistribution& d, const char* name) {
        for (const PrefabDistribution::Chance& c : d.Chances)
            if (c.Prefab.get() != nullptr && c.Prefab->name() == name) return c.Percent;
        return -1.0f;
    }
    std::map<std::string, GameObject*> templates;
};

struct NormalizeCase {
    const char* name;
    std::vector<float> weights;
    std::vector<float> percents;
};

void PrintTo(const NormalizeCase& c, std::ostream* os) {
    *os << c.name;
}

class PrefabNormalize : public PrefabMix, public ::testing::WithParamInterface<NormalizeCase> {};

TEST_P(PrefabNormalize, GivesPercentagesWithTwoDecimals) {
    PrefabDistribution d;
    GameObject* prefab = templates.at("A");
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

INSTANTIATE_TEST_SUITE_P(
    Weights, PrefabNormalize,
    ::testing::Values(NormalizeCase{"Thirds", {1, 1, 1}, {33.33f, 33.33f, 33.33f}},
                      NormalizeCase{"OneToThree", {1, 3}, {25, 75}},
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
    EXPECT_FLOAT_EQ(WeightOf(blend, "A"), 75.0f);
    EXPECT_FLOAT_EQ(WeightOf(blend, "B"), 25.0f);
}

TEST_F(PrefabMix, ABlendDropsSharesUnderATenthOfAPercent) {
    // C's 0.1 % of the far marker is 0.025 after the 1 : 3 weighting.
    const PrefabDistribution near = Mix({{"A", 1}});
    const PrefabDistribution far = Mix({{"B", 999}, {"C", 1}});
    const PrefabDistribution blend =
        PrefabDistribution::AverageDistanceDistribution({{&near, 1.0f}, {&far, 3.0f}});
    EXPECT_FLOAT_EQ(WeightOf(blend, "C"), 0.0f);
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
    EXPECT_GT(a, 400);
    EXPECT_LT(a, 600);
    EXPECT_EQ(PrefabDistribution().GetRandomPrefab(), nullptr);
    EXPECT_EQ(Mix({{"A", 0}}).GetRandomPrefab(), nullptr);
}

TEST_F(PrefabMix, StatusLineListsEachChance) {
    EXPECT_EQ(Mix({{"A", 33.33f}, {"B", 25}}).GetStatusForLog(), "33.33% - A\n25% - B\n");
}

}  // namespace
}  // namespace vc
