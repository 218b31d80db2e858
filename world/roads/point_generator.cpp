/*
 * Finds a link's spacer by comparing addresses, so records with equal contents are still different
 * points.
 */
#include "world/roads/point_generator.h"

namespace vc {

float PointGenerator::RoadPoint::GetSpaceLineWidthToNode(const RoadPoint* toNode) const {
    if (toNode == nullptr) return 0.0f;
    for (const RoadLink& link : RoadLinks)
        if (link.Link == toNode) return link.SpacerLineWidth;
    return 0.0f;
}

}  // namespace vc
