#pragma once
// WeightedFilter<V>: the weighted moving average shared by InputFilter (2D) and PositionFilter (3D).
// The new sample goes in front, the history shifts back one slot, and the newest numSamples - 1
// samples are weighed 1, c, c^2, ... from the newest.
#include <cstddef>
#include <string_view>
#include <vector>

namespace vc {

template <class V>
V AddWeightedSample(std::vector<V>& samples, V sample, float weightCoef) {
    // The shift and the sum share one pass; the last slot is only history and never weighed.
    const int numSamples = static_cast<int>(samples.size());
    V carried = samples[0];
    samples[0] = sample;
    V sum = V::zero();
    float total = 0.0f;
    float w = 1.0f;
    for (int i = 0; i <= numSamples - 2; ++i) {
        const V replaced = samples[static_cast<std::size_t>(i) + 1];
        samples[static_cast<std::size_t>(i) + 1] = carried;
        carried = replaced;
        sum += samples[static_cast<std::size_t>(i)] * w;
        total += w;
        w *= weightCoef;
    }
    return sum / total;
}

// numSamples below 2 would leave nothing to average: it is raised to 2 with a logged error naming
// the filter.
int CheckedSampleCount(int numSamples, std::string_view filterName);

template <class V>
class WeightedFilter {
public:
    void AddSample(V sample) { value = AddWeightedSample(samples, sample, weightCoef); }
    V GetValue() const { return value; }

    V value = V::zero();
    std::vector<V> samples;  // newest first
    float weightCoef;
    int numSamples;

protected:
    WeightedFilter(int numSamples_, float weightCoef_, std::string_view filterName)
        : samples(static_cast<std::size_t>(CheckedSampleCount(numSamples_, filterName)), V::zero()),
          weightCoef(weightCoef_),
          numSamples(static_cast<int>(samples.size())) {}
};

}  // namespace vc
