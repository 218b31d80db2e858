// The map builder: curing a node graph, turning it into records, cutting long links and writing the
// road-map text; every walk keeps its own stack, so a long chain cannot overflow the call stack.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "support/headless_world.h"
#include "world/roads/node_helper.h"
#include "world/roads/road_map_preprocessor.h"
#include "world/traffic/traffic_manager.h"

namespace vc {
namespace {

// Nodes without objects, as the bulk builders make them.
class NodeGraph {
public:
    // Each node has its own heap allocation, so the returned pointer stays valid while nodes_
    // grows. The graph owns the nodes; callers must not delete them.
    Node* Add(Vector3 p, int lanes = 1) {
        nodes_.push_back(std::make_unique<Node>());
        nodes_.back()->Position = p;
        nodes_.back()->LineCount = lanes;
        list.push_back(nodes_.back().get());
        return list.back();
    }
    // Adds one direction only. A test that wants a two-way link calls this twice, or leaves the
    // way back to CureNodes.
    static void Link(Node* a, Node* b, float spacer = 0.0f) {
        a->NodeLinks.push_back({Ref<Node>(b), spacer});
    }
    // The same nodes without ownership, in order of adding, in the form CureNodes and Build take.
    std::vector<Node*> list;

private:
    std::vector<std::unique_ptr<Node>> nodes_;
};

bool LinksTo(const Node* from, const Node* to) {
    for (const NodeLink& l : from->NodeLinks)
        if (l.Link.get() == to) return true;
    return false;
}

class MapBuilder : public HeadlessWorld {
protected:
    // Declared before builder and so destroyed after it: the builder's nodeToPoints map refers to
    // these nodes.
    NodeGraph graph;
    RoadMapPreprocessor builder;
};

TEST_F(MapBuilder, CureMakesEveryLinkTwoWayAndDropsSelfAndEmptyLinks) {
    Node* a = graph.Add({0, 0, 0});
    Node* b = graph.Add({10, 0, 0});
    Node* c = graph.Add({0, 0, 10});
    NodeGraph::Link(a, b, 1.5f);
    NodeGraph::Link(a, a);
    a->NodeLinks.push_back({});  // no target
    NodeGraph::Link(b, c);
    NodeGraph::Link(c, b);
    RoadMapPreprocessor::CureNodes(graph.list);
    ASSERT_EQ(a->NodeLinks.size(), 1u);
    EXPECT_EQ(a->NodeLinks[0].Link.get(), b);
    ASSERT_TRUE(LinksTo(b, a));
    // The way back that the cure adds takes over the spacer of the link it answers.
    EXPECT_FLOAT_EQ(b->GetSpaceLineWidthToNode(a), 1.5f);
    // Already two-way: nothing added.
    EXPECT_EQ(b->NodeLinks.size(), 2u);
    EXPECT_EQ(c->NodeLinks.size(), 1u);
}

TEST_F(MapBuilder, FindLinkGivesTheLastMatch) {
    Node* a = graph.Add({0, 0, 0});
    Node* b = graph.Add({1, 0, 0});
    NodeGraph::Link(a, b, 1.0f);
    NodeGraph::Link(a, b, 2.0f);
    ASSERT_NE(NodeHelper::FindLink(a->NodeLinks, b), nullptr);
    EXPECT_FLOAT_EQ(NodeHelper::FindLink(a->NodeLinks, b)->SpacerLineWidth, 2.0f);
    // No match gives null, so the result has to be checked before use.
    EXPECT_EQ(NodeHelper::FindLink(a->NodeLinks, a), nullptr);
}

TEST_F(MapBuilder, LongLinksAreCutIntoEvenPiecesWithTheSpacerMean) {
    // Two lanes here against the default of one on b, so the cut-in points show which end they
    // take their lane count from.
    Node* a = graph.Add({0, 0, 0}, 2);
    Node* b = graph.Add({0, 0, 120});
    Node* c = graph.Add({30, 0, 120});
    NodeGraph::Link(a, b, 1.0f);
    NodeGraph::Link(b, a, 3.0f);
    NodeGraph::Link(b, c);
    NodeGraph::Link(c, b);
    const std::string text = builder.Build(graph.list);
    RoadMap map;
    ASSERT_TRUE(RoadMapPreprocessor::Decoder(text, map));
    // 120 m gives floor(120 / 50) = 2 points 40 m apart; the 30 m link stays whole.
    ASSERT_EQ(map.size(), 5u);
    int inserted = 0;
    for (const RoadPoint* p : map.points()) {
        for (size_t i = 0; i < p->RoadLinks.size(); ++i) {
            const RoadPoint* t = p->LinkTarget(i);
            ASSERT_NE(t, nullptr);
            EXPECT_LE(Vector3::Distance(p->Point, t->Point), TrafficManager::NodesMaxDistance + 1e-3f);
        }
        // Leaves out the end nodes at z 0 and 120, so only the points cut into the long link are
        // looked at.
        if (p->Point.x == 0 && p->Point.z > 1 && p->Point.z < 119) {
            ++inserted;
            EXPECT_NEAR(std::fmod(p->Point.z, 40.0f), 0.0f, 1e-3f);
            EXPECT_EQ(p->LineCount, 2);
            EXPECT_FALSE(p->HasSpeedLimit());
            ASSERT_EQ(p->RoadLinks.size(), 2u);
            // The spacers 1 and 3 of the two directions average to 2, and each piece carries that
            // mean both ways.
            EXPECT_FLOAT_EQ(p->RoadLinks[0].SpacerLineWidth, 2.0f);
            EXPECT_FLOAT_EQ(p->RoadLinks[1].SpacerLineWidth, 2.0f);
        }
    }
    EXPECT_EQ(inserted, 2);
}

TEST_F(MapBuilder, PrebuiltTextReadsBackAsTheSameGraph) {
    Node* a = graph.Add({0, 0, 0}, 2);
    Node* b = graph.Add({40, 0, 0}, 1);
    Node* c = graph.Add({40, 0, 40}, 3);
    a->SpeedLimit = 30.0f;
    NodeGraph::Link(a, b, 0.5f);
    NodeGraph::Link(b, c);
    NodeGraph::Link(c, a, 0.25f);
    graph.Add({100, 0, 100});  // alone: no record
    const std::string text = builder.Build(graph.list);
    RoadMap map;
    ASSERT_TRUE(RoadMapPreprocessor::Decoder(text, map));
    ASSERT_EQ(map.size(), 3u);
    std::unordered_map<int, const RoadPoint*> byLanes;
    // The lane counts 2, 1 and 3 differ on purpose here: they tell which record came from which
    // node, so the test does not depend on the order of records in the text.
    for (const RoadPoint* p : map.points()) byLanes[p->LineCount] = p;
    ASSERT_EQ(byLanes.size(), 3u);
    const RoadPoint* ra = byLanes[2];
    const RoadPoint* rb = byLanes[1];
    const RoadPoint* rc = byLanes[3];
    EXPECT_EQ(ra->Point, Vector3(0, 0, 0));
    EXPECT_EQ(rc->Point, Vector3(40, 0, 40));
    EXPECT_FLOAT_EQ(ra->SpeedLimit, 30.0f);
    EXPECT_FALSE(rb->HasSpeedLimit());
    // Node links in order, then the ways back the cure added.
    ASSERT_EQ(ra->RoadLinks.size(), 2u);
    EXPECT_EQ(ra->LinkTarget(0), rb);
    EXPECT_FLOAT_EQ(ra->RoadLinks[0].SpacerLineWidth, 0.5f);
    // This is the way back for the link from c to a, so it carries that link's spacer of 0.25.
    EXPECT_EQ(ra->LinkTarget(1), rc);
    EXPECT_FLOAT_EQ(ra->RoadLinks[1].SpacerLineWidth, 0.25f);
    EXPECT_FLOAT_EQ(rb->GetSpaceLineWidthToNode(ra), 0.5f);
    // Written once more from the read graph, the text is the same.
    RoadMap again;
    ASSERT_TRUE(RoadMapPreprocessor::Decoder(map.Write(), again));
    // Compares two results of Write, not the builder's own text, which is only required to read
    // back as the same graph.
    EXPECT_EQ(again.Write(), map.Write());
    // No nodes give an empty string, not a map text with an empty list.
    EXPECT_EQ(builder.PrebuildRoadPoints({}), "");
}

TEST_F(MapBuilder, PlainLinksOfTheNodesBelowTheManagerBecomeNodeLinks) {
    auto* manager = GameObject::Create("TrafficManager")->AddComponent<TrafficManager>();
    manager->AllowTraffic = manager->AllowCivilians = false;
    Node* a = GameObject::Create("A", manager->gameObject())->AddComponent<Node>();
    Node* b = GameObject::Create("B", a->gameObject())->AddComponent<Node>();
    Node* elsewhere = GameObject::Create("C")->AddComponent<Node>();
    a->Links = {Ref<Node>(b), Ref<Node>(elsewhere)};
    elsewhere->Links = {Ref<Node>(a)};
    manager->ProblemFixer();
    // Only the owner of the links has to be below the manager; a target may lie elsewhere, as C
    // does here. The order of Links is kept.
    EXPECT_EQ(a->GetLinkedNodesList(), (std::vector<Node*>{b, elsewhere}));
    // B has no plain links of its own, and this step adds no ways back; that is left to CureNodes.
    EXPECT_TRUE(b->NodeLinks.empty());
    EXPECT_TRUE(elsewhere->NodeLinks.empty()) << "not below the manager";
}

TEST_F(MapBuilder, AHundredThousandPointChainDoesNotDeepenTheStack) {
    constexpr int kCount = 100000;
    // Nodes stand 10 m apart, so no link is long enough to be cut at first.
    for (int i = 0; i < kCount; ++i) graph.Add({0, 0, static_cast<float>(i) * 10.0f});
    for (int i = 0; i + 1 < kCount; ++i) NodeGraph::Link(graph.list[i], graph.list[i + 1]);
    RoadMapPreprocessor::CureNodes(graph.list);
    builder.NodeBypass(graph.list.front());
    // The walk starts at the first node and must reach every other one through the links, making
    // exactly one record for each.
    ASSERT_EQ(builder.points.size(), static_cast<size_t>(kCount));
    // The chain walked again, each of its links a 60 m one: 100 000 more records cut in by one walk.
    for (const auto& [node, record] : builder.nodeToPoints) record->Point = node->WorldPosition() * 6.0f;
    builder.RoadPointDistanceBypass(builder.points.front());
    // Each of the 99 999 links is now 60 m long and gets floor(60 / 50) = 1 point, so 100 000 + 99
    // 999 = 199 999 records.
    ASSERT_EQ(builder.points.size(), static_cast<size_t>(2 * kCount - 1));
    // The pieces are 30 m long, well under the limit, so this check needs no margin for rounding.
    for (const RoadMapPreprocessor::Record* r : builder.points)
        for (const PointGenerator::RoadLink& l : r->RoadLinks)
            ASSERT_LE(Vector3::Distance(r->Point, l.Link->Point), TrafficManager::NodesMaxDistance);
}

}  // namespace
}  // namespace vc
