#pragma once
// PositionFilter: the InputFilter's weighted moving average over 3D samples (camera targets).
#include "camera/input/weighted_samples.h"
#include "engine/math/vector3.h"

namespace vc {

class PositionFilter : public WeightedFilter<engine::Vector3> {
public:
    // numSamples below 2 would leave nothing to average: it is raised to 2 with a logged error.
    PositionFilter(int numSamples, float weightCoef)
        : WeightedFilter(numSamples, weightCoef, "PositionFilter") {}

    // Fills the whole history with v, so the value becomes exactly v.
    void Reset(engine::Vector3 v);
};

}  // namespace vc
