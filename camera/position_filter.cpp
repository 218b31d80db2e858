#include "camera/position_filter.h"

#include "engine/prelude.h"

namespace vc {

namespace {
int CheckedSamples(int numSamples) {
    if (numSamples >= 2) return numSamples;
    Log::Error("PositionFilter: numSamples " + std::to_string(numSamples) + " is below 2; using 2");
    return 2;
}
}  // namespace

PositionFilter::PositionFilter(int numSamples_, float weightCoef_)
    : value(Vector3::zero()),
      samples(static_cast<std::size_t>(CheckedSamples(numSamples_)), Vector3::zero()),
      weightCoef(weightCoef_),
      numSamples(static_cast<int>(samples.size())) {}

void PositionFilter::Reset(Vector3 v) {
    for (Vector3& s : samples) s = v;
    AddSample(v);
    // The weighted sum of equal samples can round off by an ulp; the average of v alone is v.
    value = v;
}

void PositionFilter::AddSample(Vector3 sample) {
    // The shift and the sum share one pass; the last slot is only history and never weighed.
    Vector3 carried = samples[0];
    samples[0] = sample;
    Vector3 sum = Vector3::zero();
    float total = 0.0f;
    float w = 1.0f;
    for (int i = 0; i <= numSamples - 2; ++i) {
        const Vector3 replaced = samples[static_cast<std::size_t>(i) + 1];
        samples[static_cast<std::size_t>(i) + 1] = carried;
        carried = replaced;
        sum += samples[static_cast<std::size_t>(i)] * w;
        total += w;
        w *= weightCoef;
    }
    value = sum / total;
}

}  // namespace vc
