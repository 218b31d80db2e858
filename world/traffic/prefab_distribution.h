#pragma once
// PrefabDistribution: a weighted list of object templates (a district's pedestrian mix, a car model's
// seated drivers). Weights become percentages with two decimals once normalised; blends always make a
// new distribution and never change their inputs. A weight below 0 or not finite counts as 0.
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/prelude.h"

namespace vc {

class PrefabDistribution {
public:
    struct Chance {
        Ref<GameObject> Prefab;
        float Percent = 0.0f;
    };

    std::vector<Chance> Chances;

    // Scales the weights to percentages summing to 100, each rounded to two decimals (a half to even).
    // A zero sum leaves every weight at 0.
    PrefabDistribution& Normalize();
    // The lists merged in order, weights of the same template summed, then normalised.
    static PrefabDistribution AverageDistribution(std::span<const PrefabDistribution* const> distributions);
    // Inverse-distance blend: each normalised copy weighs (1 / d) / sum(1 / d); shares under 0.1 drop to 0.
    static PrefabDistribution AverageDistanceDistribution(
        const std::vector<std::pair<const PrefabDistribution*, float>>& distributionToDistance);
    // A weighted draw; null without chances or when no chance carries weight.
    GameObject* GetRandomPrefab() const;
    // One "<weight>% - <name>" line per chance.
    std::string GetStatusForLog() const;

    // The weight a chance counts with: its Percent, or 0 when that is negative or not finite.
    static float Weight(const Chance& chance);
    // The sum of the counted weights.
    float TotalWeight() const;
};

}  // namespace vc
