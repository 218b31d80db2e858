#pragma once
// RoadPoint: a point of the vehicle or sidewalk graph, with its links, lane count and speed limit.
// Points placed in a scene take their position when they start; points read from a road map live
// detached from any object and are owned by the map that read them.
#include <limits>
#include <vector>

#include "engine/prelude.h"
#include "world/roads/road_link.h"

namespace vc {

class RoadPoint : public GameBehaviour {
public:
    // The largest float stands for "no limit".
    static constexpr float NoSpeedLimit = std::numeric_limits<float>::max();

    Vector3 Point;
    std::vector<RoadLink> RoadLinks;
    // Colour of the debug lines only; not stored in road maps.
    bool isTrafficPoints = false;
    int LineCount = 1;
    float SpeedLimit = NoSpeedLimit;

    // The spacer of the first link that leads to toNode, 0 when none does.
    float GetSpaceLineWidthToNode(const RoadPoint* toNode) const;
    // The target of link i (null once that point is gone).
    RoadPoint* LinkTarget(size_t i) const { return RoadLinks[i].Link.get(); }
    bool HasSpeedLimit() const { return SpeedLimit < NoSpeedLimit; }

    void Start() override;
};

}  // namespace vc
