/*
 * Smooths a stream of 2D samples: each new one enters at the front of a fixed-length history, and
 * the stored value becomes the weighted mean of all but the oldest slot.
 */
#include "camera/input_filter.h"

#include "engine/prelude.h"

namespace vc {

namespace {
int CheckedSamples(int numSamples) {
    if (numSamples >= 2) return numSamples;
    Log::Error("InputFilter: numSamples " + std::to_string(numSamples) + " is below 2; using 2");
    return 2;
}
}  // namespace

InputFilter::InputFilter(int numSamples_, float weightCoef_)
    : value(Vector2::zero()),
      samples(static_cast<std::size_t>(CheckedSamples(numSamples_)), Vector2::zero()),
      weightCoef(weightCoef_),
      numSamples(static_cast<int>(samples.size())) {}

void InputFilter::AddSample(Vector2 sample) {
    // The shift and the sum share one pass; the last slot is only history and never weighed.
    Vector2 carried = samples[0];
    samples[0] = sample;
    Vector2 sum = Vector2::zero();
    float total = 0.0f;
    float w = 1.0f;
    for (int i = 0; i <= numSamples - 2; ++i) {
        const Vector2 replaced = samples[static_cast<std::size_t>(i) + 1];
        samples[static_cast<std::size_t>(i) + 1] = carried;
        carried = replaced;
        sum += samples[static_cast<std::size_t>(i)] * w;
        total += w;
        w *= weightCoef;
    }
    // Dividing by the weight total keeps a steady input at its own level. With three slots and a
    // coefficient of 0.5, adding x = 4 and then x = 1 to a zeroed history gives (1 + 4 * 0.5) /
    // 1.5 = 2.
    value = sum / total;
}

}  // namespace vc
