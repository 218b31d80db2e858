#pragma once
// NodeLink: one link of a map-builder node, the node it leads to and the median gap beside it.
#include "engine/prelude.h"

namespace vc {

class Node;

struct NodeLink {
    Ref<Node> Link;
    float SpacerLineWidth = 0.0f;
};

}  // namespace vc
