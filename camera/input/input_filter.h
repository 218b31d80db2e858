#pragma once
// InputFilter: weighted moving average of 2D samples (the move stick, walking velocities). The
// newest numSamples - 1 samples count, weighted 1, c, c^2, ... from the newest back.
#include "camera/input/weighted_samples.h"
#include "engine/math/vector2.h"

namespace vc {

class InputFilter : public WeightedFilter<engine::Vector2> {
public:
    // numSamples below 2 would leave nothing to average: it is raised to 2 with a logged error.
    InputFilter(int numSamples, float weightCoef) : WeightedFilter(numSamples, weightCoef, "InputFilter") {}
};

}  // namespace vc
