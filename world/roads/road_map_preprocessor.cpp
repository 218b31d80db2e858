/*
 * Turns a graph of linked nodes into road-map text. Build runs the steps in a fixed order: links
 * are cured on the nodes themselves, linked nodes get records, positions are copied, long links
 * are cut, and the listed records are written. The steps share the work sets and the points list,
 * which PrebuildRoadPoints empties at the end of a run, while Mynodes keeps the graph just
 * written. The records are owned by records_ and outlive that clearing. Decoder and
 * AssignLinkPoint stand apart from this chain.
 */
#include "world/roads/road_map_preprocessor.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/log.h"
#include "world/traffic/traffic_manager.h"

namespace vc {

void RoadMapPreprocessor::MyConfig::LoadDefault() {
    throw std::logic_error("RoadMapPreprocessor::MyConfig::LoadDefault is not implemented");
}

// records_ owns the record and points lists it in creation order. Each record is its own heap
// allocation, so pointers held in links, maps and stacks stay valid while either vector grows.
RoadMapPreprocessor::Record* RoadMapPreprocessor::NewRecord() {
    records_.push_back(std::make_unique<Record>());
    points.push_back(records_.back().get());
    return points.back();
}

// Changes the caller's nodes in place. Self links are turned away before a way back is added, so
// the list that grows is always another node's and the index loop over this one is undisturbed. A
// target need not be in the span to receive its way back.
void RoadMapPreprocessor::CureNodes(std::span<Node* const> nodes) {
    std::vector<size_t> removals;
    for (Node* node : nodes) {
        if (node == nullptr) continue;
        removals.clear();
        for (size_t i = 0; i < node->NodeLinks.size(); ++i) {
            Node* target = node->NodeLinks[i].Link.get();
            if (target == nullptr || target == node) {
                removals.push_back(i);
                continue;
            }
            bool linksBack = false;
            for (const NodeLink& back : target->NodeLinks)
                if (back.Link.get() == node) {
                    linksBack = true;
                    break;
                }
            if (!linksBack)
                target->NodeLinks.push_back({Ref<Node>(node), node->NodeLinks[i].SpacerLineWidth});
        }
        // Erased from the highest index down: with removals 1 and 3, taking out 3 first leaves
        // index 1 pointing at the same link.
        for (auto it = removals.rbegin(); it != removals.rend(); ++it)
            node->NodeLinks.erase(node->NodeLinks.begin() + static_cast<std::ptrdiff_t>(*it));
    }
}

void RoadMapPreprocessor::NodeBypass(Node* node) {
    struct Frame {
        Node* node;
        Record* record;
        size_t next;
    };
    // A node with no links gets no record, so a node still isolated after the cure is absent from
    // the written map.
    auto skipped = [&](const Node* n) {
        return n == nullptr || usedNodes.contains(n) || n->NodeLinks.empty();
    };
    if (skipped(node)) return;
    std::vector<Frame> stack;
    // The node is marked and mapped before its links are walked, so a cycle leading back to it
    // finds that entry instead of opening a second record. RoadLinks gets one slot per node link,
    // so both lists share their indices.
    auto open = [&](Node* n) {
        usedNodes.insert(n);
        Record* record = NewRecord();
        record->LineCount = n->LineCount;
        record->SpeedLimit = std::isinf(n->SpeedLimit) && n->SpeedLimit > 0.0f
                                 ? std::numeric_limits<float>::max()
                                 : n->SpeedLimit;
        record->RoadLinks.resize(n->NodeLinks.size());
        nodeToPoints.emplace(n, record);
        stack.push_back({n, record, 0});
    };
    open(node);
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.node->NodeLinks.size()) {
            stack.pop_back();
            continue;
        }
        // next stays put when a child is opened. For A linked to B in slot 0, the first look opens
        // B; once B is popped, the second look finds B used and stores its record in slot 0.
        Node* linked = frame.node->NodeLinks[frame.next].Link.get();
        // The linked node is converted first; this link is filled in when the walk comes back here.
        if (!skipped(linked)) {
            open(linked);  // may grow the stack: `frame` is not used after this
            continue;
        }
        // A null link, or a node that has no record, leaves a null target but still keeps its
        // slot.
        auto record = linked != nullptr ? nodeToPoints.find(linked) : nodeToPoints.end();
        frame.record->RoadLinks[frame.next] = {record != nodeToPoints.end() ? record->second : nullptr,
                                               frame.node->GetSpaceLineWidthToNode(linked)};
        ++frame.next;
    }
}

void RoadMapPreprocessor::RoadPointDistanceBypass(Record* rp) {
    struct Frame {
        Record* record;
        size_t next;
    };
    if (rp == nullptr || usedRPs.contains(rp)) return;
    const float maxDistance = TrafficManager::NodesMaxDistance;
    std::vector<Frame> stack;
    usedRPs.insert(rp);
    stack.push_back({rp, 0});
    while (!stack.empty()) {
        Frame& frame = stack.back();
        Record* from = frame.record;
        if (frame.next == from->RoadLinks.size()) {
            stack.pop_back();
            continue;
        }
        // Advanced before the target is examined, so the walk goes on with the following link when
        // it returns to this record.
        const size_t i = frame.next++;
        Record* to = from->RoadLinks[i].Link;
        // Passing over used targets also keeps the way back just followed from being cut a second
        // time.
        if (to == nullptr || usedRPs.contains(to)) continue;
        const float distance = Vector3::Distance(to->Point, from->Point);
        if (distance > maxDistance) {
            // If the maximum were 100, a distance of 250 would give a count of 2 and a step of
            // 83.3, with records at 83.3 and 166.7. An exact 200 also gives 2, with a step of
            // 66.7, so the pieces stay below the maximum.
            const int count = static_cast<int>(std::floor(distance / maxDistance));
            // Read before the rewiring below, while both ends still link to each other directly.
            // Widths of 2 and 4 give the inserted links 3.
            const float spacer =
                (to->GetSpaceLineWidthToNode(from) + from->GetSpaceLineWidthToNode(to)) * 0.5f;
            const Vector3 direction = (to->Point - from->Point).Normalized();
            const float step = distance / static_cast<float>(count + 1);
            Record* previous = from;
            Record* first = nullptr;
            for (int j = 1; j <= count; ++j) {
                Record* inserted = NewRecord();
                // Already short: the walk need not look at them again.
                usedRPs.insert(inserted);
                inserted->Point = from->Point + direction * (step * static_cast<float>(j));
                inserted->LineCount = from->LineCount;
                // Slot 0 leads back and slot 1 leads on; slot 1 stays null until the next record,
                // or the far end, is known.
                inserted->RoadLinks = {{previous, spacer}, {nullptr, spacer}};
                if (previous != from) previous->RoadLinks[1].Link = inserted;
                if (first == nullptr) first = inserted;
                previous = inserted;
            }
            previous->RoadLinks[1].Link = to;
            from->RoadLinks[i].Link = first;
            // The far end's way back has to enter the chain from its own side, or it would still
            // jump straight to from.
            for (PointGenerator::RoadLink& back : to->RoadLinks)
                if (back.Link == from) {
                    back.Link = previous;
                    break;
                }
        }
        usedRPs.insert(to);
        stack.push_back({to, 0});  // `frame` is not used after this
    }
}

// The nodes only decide whether there is anything to write; the content comes from Mynodes.
// Clearing points drops raw pointers only, so the records listed in Mynodes stay alive.
std::string RoadMapPreprocessor::PrebuildRoadPoints(std::span<Node* const> nodes) {
    if (nodes.empty()) return {};
    usedNodes.clear();
    nodeToPoints.clear();
    points.clear();
    usedRPs.clear();
    RoadMap map;
    std::unordered_map<const Record*, RoadPoint*> written;
    written.reserve(Mynodes.size());
    std::vector<RoadPoint*> order;
    order.reserve(Mynodes.size());
    for (const Record* record : Mynodes) {
        auto known = written.find(record);
        // A record listed twice shares one written point. All points are added before any link,
        // since a link may lead to a record further down the list.
        RoadPoint* point = known != written.end()
                               ? known->second
                               : map.Add(record->Point, record->LineCount, record->SpeedLimit);
        written.emplace(record, point);
        order.push_back(point);
    }
    // Links to records the array does not hold have nothing to be written as; they are left out.
    for (const auto& [record, point] : written) {
        point->RoadLinks.reserve(record->RoadLinks.size());
        for (const PointGenerator::RoadLink& link : record->RoadLinks) {
            auto target = written.find(link.Link);
            if (target != written.end())
                point->RoadLinks.push_back({Ref<RoadPoint>(target->second), link.SpacerLineWidth});
        }
    }
    return map.Write();
}

bool RoadMapPreprocessor::Decoder(std::string_view text, RoadMap& out) {
    std::string error;
    if (RoadMap::Read(text, "road map", out, error)) return true;
    Log::Error(error);
    return false;
}

void RoadMapPreprocessor::AssignLinkPoint() {
    auto assign = [](Record* to, const Record* from) {
        if (to == nullptr || from == nullptr) return;
        to->Point = from->Point;
        to->LineCount = 1;
        to->SpeedLimit = 15.0f;
    };
    auto target = [](const Record* r, size_t i) -> Record* {
        return r != nullptr && i < r->RoadLinks.size() ? r->RoadLinks[i].Link : nullptr;
    };
    // Records are paired by index and their links by slot, and the shorter list sets the count.
    // Where either side lacks a partner, target yields null and assign leaves that pair alone.
    const size_t count = std::min(PointGen.size(), Mynodes.size());
    for (size_t i = 0; i < count; ++i) {
        const PointGenerator* generator = PointGen[i].get();
        const Record* source = generator != nullptr ? generator->roadpoint : nullptr;
        Record* mine = Mynodes[i];
        if (source == nullptr || mine == nullptr) continue;
        assign(mine, source);
        for (size_t j = 0; j < source->RoadLinks.size(); ++j) {
            const Record* s1 = target(source, j);
            Record* m1 = target(mine, j);
            assign(m1, s1);
            for (size_t k = 0; s1 != nullptr && k < s1->RoadLinks.size(); ++k) {
                const Record* s2 = target(s1, k);
                Record* m2 = target(m1, k);
                assign(m2, s2);
                for (size_t l = 0; s2 != nullptr && l < s2->RoadLinks.size(); ++l)
                    assign(target(m2, l), target(s2, l));
            }
        }
    }
}

std::string RoadMapPreprocessor::Build(std::span<Node* const> nodes) {
    CureNodes(nodes);
    for (Node* node : nodes) NodeBypass(node);
    // Positions must be in place before the distance walk, which measures between them.
    for (const auto& [node, record] : nodeToPoints) record->Point = node->WorldPosition();
    // In the order the records were made, so the text does not depend on hashing.
    const std::vector<Record*> made = points;
    // Runs over the snapshot because the walk appends to points. Starting from each record also
    // reaches separate parts of the graph, and records already used return at once.
    for (Record* record : made) RoadPointDistanceBypass(record);
    // The nodes' records in the nodes' order, then the points cut in, so that a graph that needs no
    // cure and no cut is written as it stands.
    Mynodes.clear();
    Mynodes.reserve(points.size());
    for (Node* node : nodes) {
        auto record = node != nullptr ? nodeToPoints.find(node) : nodeToPoints.end();
        if (record != nodeToPoints.end()) Mynodes.push_back(record->second);
    }
    // Indices from made.size() on are the records cut in: with 5 made and 7 now, these are 5 and
    // 6.
    for (size_t i = made.size(); i < points.size(); ++i) Mynodes.push_back(points[i]);
    return PrebuildRoadPoints(nodes);
}

}  // namespace vc
