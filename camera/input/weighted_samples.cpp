/*
 * Guards the history length for the filters: with one slot the averaging loop would not run,
 * leaving a zero weight total as divisor.
 */
#include "camera/input/weighted_samples.h"

#include <string>

#include "engine/core/log.h"

namespace vc {

int CheckedSampleCount(int numSamples, std::string_view filterName) {
    if (numSamples >= 2) return numSamples;
    engine::Log::Error(std::string(filterName) + ": numSamples " + std::to_string(numSamples) +
                       " is below 2; using 2");
    return 2;
}

}  // namespace vc
