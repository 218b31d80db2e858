#include "camera/input/position_filter.h"

namespace vc {

void PositionFilter::Reset(engine::Vector3 v) {
    for (engine::Vector3& s : samples) s = v;
    AddSample(v);
    // The weighted sum of equal samples can round off by an ulp; the average of v alone is v.
    value = v;
}

}  // namespace vc
