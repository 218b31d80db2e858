/*
 * Keeps a fixed-length history of 2D samples and replaces its weighted average whenever one is
 * added.
 */
#include "camera/input/input_filter.h"

#include "camera/input/weighted_samples.h"
#include "engine/core/log.h"
#include "engine/prelude.h"

namespace vc {

namespace {
int CheckedSamples(int numSamples) {
    if (numSamples >= 2) return numSamples;
    Log::Error("InputFilter: numSamples " + std::to_string(numSamples) + " is below 2; using 2");
    return 2;
}
}  // namespace

// The count is read back from the built history, so it matches the raised length: a request for 1
// stores 2.
InputFilter::InputFilter(int numSamples_, float weightCoef_)
    : value(Vector2::zero()),
      samples(static_cast<std::size_t>(CheckedSamples(numSamples_)), Vector2::zero()),
      weightCoef(weightCoef_),
      numSamples(static_cast<int>(samples.size())) {}

void InputFilter::AddSample(Vector2 sample) { value = AddWeightedSample(samples, sample, weightCoef); }

}  // namespace vc
