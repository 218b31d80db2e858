/*
 * Neighbours are listed one entry per stored link, so a node linked twice appears twice, while a
 * spacer lookup takes the first matching link and ignores later ones.
 */
#include "world/roads/node.h"

namespace vc {

std::vector<Node*> Node::GetLinkedNodesList() const {
    std::vector<Node*> linked;
    linked.reserve(NodeLinks.size());
    for (const NodeLink& link : NodeLinks) linked.push_back(link.Link.get());
    return linked;
}

float Node::GetSpaceLineWidthToNode(const Node* toNode) const {
    if (toNode == nullptr) return 0.0f;
    for (const NodeLink& link : NodeLinks)
        if (link.Link.get() == toNode) return link.SpacerLineWidth;
    return 0.0f;
}

Vector3 Node::WorldPosition() const {
    return gameObject() != nullptr ? transform().position() : Position;
}

}  // namespace vc
