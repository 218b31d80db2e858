#pragma once
// NodeHelper: the graph-editing commands. Only the link lookup does anything outside an editor.
#include <vector>

#include "engine/prelude.h"
#include "world/roads/node.h"

namespace vc {

class NodeHelper : public GameBehaviour {
public:
    // The last link of the list that leads to exampleNode; null when none does.
    static NodeLink* FindLink(std::vector<NodeLink>& linkList, const Node* exampleNode);
    void CloneNode() {}
    void LinkNodes() {}
    void UnlinkNodes() {}
};

}  // namespace vc
