#pragma once
// The weighted moving average shared by InputFilter (2D) and PositionFilter (3D): the new sample
// goes in front, the history shifts back one slot, and the newest N - 1 samples are weighed
// 1, c, c^2, ... from the newest.
#include <cstddef>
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

}  // namespace vc
