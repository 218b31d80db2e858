/*
 * Turns raw weights into percentages, blends several lists into one and draws a template in
 * proportion to its weight. Sums and draws read weights through Weight, so a negative or
 * non-finite entry counts as 0 in them. Both blends end in Normalize; the distance blend scales
 * normalised copies and hands them to the plain one. The random generator is shared by the draws
 * of all distributions.
 */
#include "world/traffic/prefab_distribution.h"

#include <charconv>
#include <cmath>
#include <random>

namespace vc {
namespace {

// Pedestrian choice only; the seed keeps headless runs repeatable.
std::minstd_rand& DrawRandom() {
    static std::minstd_rand random{0xD157u};
    return random;
}

// The shortest text that reads back as the same float ("33.33", "25", "0").
std::string FloatText(float value) {
    char buffer[32];
    // to_chars writes no terminating zero, so the text is cut at result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

float PrefabDistribution::Weight(const Chance& chance) {
    return std::isfinite(chance.Percent) && chance.Percent > 0.0f ? chance.Percent : 0.0f;
}

float PrefabDistribution::TotalWeight() const {
    double sum = 0.0;
    for (const Chance& c : Chances) sum += Weight(c);
    return static_cast<float>(sum);
}

PrefabDistribution& PrefabDistribution::Normalize() {
    // In double: 100 / 3 * 1 * 100 must round to 3333, and a float's 33.333332 * 100 may not.
    double sum = 0.0;
    for (const Chance& c : Chances) sum += Weight(c);
    for (Chance& c : Chances) {
        if (sum <= 0.0) {
            c.Percent = 0.0f;
            continue;
        }
        const double p = 100.0 / sum * Weight(c);
        // Each entry is rounded on its own, so the total can miss 100 slightly: three equal
        // weights give 33.33 each, 99.99 together.
        c.Percent = static_cast<float>(std::nearbyint(p * 100.0) / 100.0);
    }
    return *this;
}

// Weights are summed as they stand, without normalising the inputs, so a list with larger numbers
// pulls harder: {A 1} with {A 1, B 2} gives A 2 and B 2, hence 50 and 50.
PrefabDistribution PrefabDistribution::AverageDistribution(
    std::span<const PrefabDistribution* const> distributions) {
    PrefabDistribution result;
    for (const PrefabDistribution* d : distributions) {
        if (d == nullptr) continue;
        for (const Chance& c : d->Chances) {
            Chance* same = nullptr;
            for (Chance& r : result.Chances)
                if (r.Prefab == c.Prefab) {
                    same = &r;
                    break;
                }
            if (same != nullptr)
                same->Percent += Weight(c);
            else
                result.Chances.push_back({c.Prefab, Weight(c)});
        }
    }
    return std::move(result.Normalize());
}

PrefabDistribution PrefabDistribution::AverageDistanceDistribution(
    const std::vector<std::pair<const PrefabDistribution*, float>>& distributionToDistance) {
    double inverseSum = 0.0;
    for (const auto& [d, distance] : distributionToDistance) inverseSum += 1.0 / distance;
    std::vector<PrefabDistribution> copies;
    copies.reserve(distributionToDistance.size());
    for (const auto& [d, distance] : distributionToDistance) {
        PrefabDistribution copy;
        if (d != nullptr) copy.Chances = d->Chances;
        copy.Normalize();
        // Distances 10 and 30 give inverses 0.1 and 0.0333, hence shares 0.75 and 0.25; a 40
        // percent entry then weighs 30 or 10.
        const double share = (1.0 / distance) * (1.0 / inverseSum);
        for (Chance& c : copy.Chances) {
            const double w = share * c.Percent;
            c.Percent = w < 0.1 ? 0.0f : static_cast<float>(w);
        }
        copies.push_back(std::move(copy));
    }
    std::vector<const PrefabDistribution*> parts;
    parts.reserve(copies.size());
    for (const PrefabDistribution& c : copies) parts.push_back(&c);
    return std::move(AverageDistribution(parts).Normalize());
}

GameObject* PrefabDistribution::GetRandomPrefab() const {
    if (Chances.empty()) return nullptr;
    const float total = TotalWeight();
    // Nothing carries weight: nothing to draw.
    if (total <= 0.0f) return nullptr;
    const float r = std::uniform_real_distribution<float>(0.0f, total)(DrawRandom());
    float before = 0.0f;
    for (const Chance& c : Chances) {
        const float w = Weight(c);
        // The comparison is strict: with weights 20, 0, 30 a draw of 20 passes the first two and
        // takes the third, so a zero weight is not picked here.
        if (r < before + w) return c.Prefab.get();
        before += w;
    }
    // TotalWeight adds in double and this loop in float, so rounding can leave r at or past the
    // final sum; the last entry then takes it.
    return Chances.back().Prefab.get();
}

std::string PrefabDistribution::GetStatusForLog() const {
    std::string out;
    for (const Chance& c : Chances) {
        const GameObject* prefab = c.Prefab.get();
        out += FloatText(c.Percent);
        out += "% - ";
        out += prefab != nullptr ? prefab->name() : std::string("null");
        out += '\n';
    }
    return out;
}

}  // namespace vc
