#pragma once
// InputFilter: weighted moving average of 2D samples (the move stick, walking velocities). The
// newest numSamples - 1 samples count, weighted 1, c, c^2, ... from the newest back.
#include <vector>

#include "engine/math/vector2.h"

namespace vc {

class InputFilter {
public:
    // numSamples below 2 would leave nothing to average: it is raised to 2 with a logged error.
    InputFilter(int numSamples, float weightCoef);

    void AddSample(engine::Vector2 sample);
    engine::Vector2 GetValue() const { return value; }

    engine::Vector2 value;
    std::vector<engine::Vector2> samples;  // newest first
    float weightCoef;
    int numSamples;
};

}  // namespace vc
