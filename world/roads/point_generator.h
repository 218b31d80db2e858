#pragma once
// PointGenerator: holds one builder record of the map builder. The records are plain data linked by
// identity; the builder that makes them owns them.
#include <limits>
#include <vector>

#include "engine/prelude.h"

namespace vc {

class PointGenerator : public GameBehaviour {
public:
    struct RoadPoint;
    struct RoadLink {
        RoadPoint* Link = nullptr;
        float SpacerLineWidth = 0.0f;
    };
    struct RoadPoint {
        Vector3 Point;
        std::vector<RoadLink> RoadLinks;
        int LineCount = 1;
        float SpeedLimit = std::numeric_limits<float>::max();
        // The spacer of the first link to toNode (by identity), 0 when none leads there.
        float GetSpaceLineWidthToNode(const RoadPoint* toNode) const;
    };

    RoadPoint* roadpoint = nullptr;
};

}  // namespace vc
