#pragma once
// Node: a point of the graph the road maps are built from. Its position is its object's; nodes made
// without an object (tests, bulk builds) take theirs from `Position`.
#include <limits>
#include <vector>

#include "engine/math/color.h"
#include "engine/prelude.h"
#include "world/roads/node_link.h"

namespace vc {

class Node : public GameBehaviour {
public:
    int LineCount = 1;
    float SpeedLimit = std::numeric_limits<float>::infinity();
    float DebugSize = 10.0f;
    Color DebugColor{1.0f, 1.0f, 0.0f, 0.5f};
    // The older plain neighbour list; ProblemFixer turns it into node links.
    std::vector<Ref<Node>> Links;
    std::vector<NodeLink> NodeLinks;
    // Used when the node has no object.
    Vector3 Position;

    std::vector<Node*> GetLinkedNodesList() const;
    // The spacer of the first node link to toNode, 0 when none leads there.
    float GetSpaceLineWidthToNode(const Node* toNode) const;
    Vector3 WorldPosition() const;
};

}  // namespace vc
