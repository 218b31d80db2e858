#pragma once
// RoadMapPreprocessor: the map builder. It turns a node graph into builder records (two-way links, no
// link longer than TrafficManager::NodesMaxDistance) and writes them as road-map text. Every walk keeps
// its own stack, so a graph of any size never deepens the call stack.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/prelude.h"
#include "world/roads/node.h"
#include "world/roads/point_generator.h"
#include "world/roads/road_map.h"

namespace vc {

class RoadMapPreprocessor : public GameBehaviour {
public:
    using Record = PointGenerator::RoadPoint;

    // The camera config of the builder's scene; it has no defaults to load.
    class MyConfig {
    public:
        [[noreturn]] void LoadDefault();
    };

    // The records made, in the order they were made.
    std::vector<Record*> points;
    std::unordered_set<const Node*> usedNodes;
    std::unordered_set<const Record*> usedRPs;
    std::unordered_map<const Node*, Record*> nodeToPoints;
    std::vector<Ref<PointGenerator>> PointGen;
    // The graph that is written.
    std::vector<Record*> Mynodes;

    RoadMapPreprocessor() = default;
    // A copy takes the settings, not the records.
    RoadMapPreprocessor(const RoadMapPreprocessor& other) : GameBehaviour(other), PointGen(other.PointGen) {}
    RoadMapPreprocessor& operator=(const RoadMapPreprocessor&) = delete;

    // Drops links without a target and self links, and adds the missing way back of every link.
    static void CureNodes(std::span<Node* const> nodes);
    // Depth first from node: one record per reachable node with links (positions from the nodes).
    void NodeBypass(Node* node);
    // Depth first from rp: links longer than NodesMaxDistance get evenly spaced records between.
    void RoadPointDistanceBypass(Record* rp);
    // The road-map text of Mynodes; empty without nodes. Clears the work sets first.
    std::string PrebuildRoadPoints(std::span<Node* const> nodes);
    // Reads road-map text back; false (with the error logged) when it is not a road map.
    static bool Decoder(std::string_view text, RoadMap& out);
    // Copies the PointGen records' positions into Mynodes, three links deep.
    void AssignLinkPoint();
    void Rebuild() {}

    // The whole chain over a graph: cure, bypass, distance bypass, then the text of the nodes' records in
    // the nodes' order followed by the records cut in.
    std::string Build(std::span<Node* const> nodes);

private:
    Record* NewRecord();

    std::vector<std::unique_ptr<Record>> records_;
};

}  // namespace vc
