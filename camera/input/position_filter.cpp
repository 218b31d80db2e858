#include "camera/input/position_filter.h"

#include "camera/input/weighted_samples.h"
#include "engine/core/log.h"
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

void PositionFilter::AddSample(Vector3 sample) { value = AddWeightedSample(samples, sample, weightCoef); }

}  // namespace vc
