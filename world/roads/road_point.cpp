/*
 * Finds a link's spacer by comparing target pointers, and takes a placed point's position from its
 * transform.
 */
#include "world/roads/road_point.h"

namespace vc {

float RoadPoint::GetSpaceLineWidthToNode(const RoadPoint* toNode) const {
    if (toNode == nullptr) return 0.0f;
    for (const RoadLink& link : RoadLinks)
        if (link.Link.get() == toNode) return link.SpacerLineWidth;
    return 0.0f;
}

void RoadPoint::Start() {
    Point = transform().position();
}

}  // namespace vc
