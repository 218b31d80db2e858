/*
 * Scans the whole list so a later duplicate wins; the result points into the caller's vector.
 */
#include "world/roads/node_helper.h"

namespace vc {

NodeLink* NodeHelper::FindLink(std::vector<NodeLink>& linkList, const Node* exampleNode) {
    NodeLink* found = nullptr;
    for (NodeLink& link : linkList)
        if (link.Link.get() == exampleNode) found = &link;
    return found;
}

}  // namespace vc
