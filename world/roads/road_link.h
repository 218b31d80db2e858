#pragma once
// RoadLink: one link of a road point, the point it leads to and the median gap beside it.
#include "engine/prelude.h"

namespace vc {

class RoadPoint;

struct RoadLink {
    // A shared handle, never a copy: both directions of a road meet in the same point objects.
    Ref<RoadPoint> Link;
    // Gap between the link's centre line and the inner edge of its first lane (medians), metres.
    float SpacerLineWidth = 0.0f;
};

}  // namespace vc
