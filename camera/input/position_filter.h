#pragma once
// PositionFilter: the InputFilter's weighted moving average over 3D samples (camera targets).
#include <vector>

#include "engine/math/vector3.h"

namespace vc {

class PositionFilter {
public:
    // numSamples below 2 would leave nothing to average: it is raised to 2 with a logged error.
    PositionFilter(int numSamples, float weightCoef);

    // Fills the whole history with v, so the value becomes exactly v.
    void Reset(engine::Vector3 v);
    void AddSample(engine::Vector3 sample);
    engine::Vector3 GetValue() const { return value; }

    engine::Vector3 value;
    std::vector<engine::Vector3> samples;  // newest first
    float weightCoef;
    int numSamples;
};

}  // namespace vc
