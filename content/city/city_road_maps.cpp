/*
 * Turns a city graph either into a linked RoadMap in memory or into the text that
 * RoadMapPreprocessor builds from temporary nodes. Both conversions take two passes: one object
 * per graph point first, then the links, whose indices are resolved against the list from the
 * first pass. WriteAll runs the vehicle and sidewalk graphs of a layout through the text form and
 * saves each under the given folder.
 */
#include "content/city/city_road_maps.h"

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/text_file.h"
#include "world/roads/node.h"
#include "world/roads/road_map_preprocessor.h"

namespace vc {

RoadMap CityRoadMaps::ToRoadMap(const CityGraph& graph) {
    RoadMap map;
    std::vector<RoadPoint*> points;
    points.reserve(graph.points.size());
    for (const CityGraphPoint& p : graph.points) points.push_back(map.Add(p.position, p.lineCount, p.speedLimit));
    // A link may name a later point, so links wait until all points exist. link.to is used as an
    // index unchecked and must lie within the graph.
    for (size_t i = 0; i < graph.points.size(); ++i) {
        for (const CityGraphLink& link : graph.points[i].links)
            points[i]->RoadLinks.push_back({Ref<RoadPoint>(points[static_cast<size_t>(link.to)]), link.spacer});
    }
    return map;
}

std::string CityRoadMaps::BuildMapText(const CityGraph& graph) {
    // Keeps the nodes alive until the text is built; 'nodes' lists the same objects in graph order
    // for the builder.
    std::vector<std::unique_ptr<Node>> owned;
    std::vector<Node*> nodes;
    owned.reserve(graph.points.size());
    nodes.reserve(graph.points.size());
    for (const CityGraphPoint& p : graph.points) {
        owned.push_back(std::make_unique<Node>());
        Node* node = owned.back().get();
        node->Position = p.position;
        node->LineCount = p.lineCount;
        // Any limit at or above NoSpeedLimit becomes infinity on the node; lower values pass
        // unchanged.
        node->SpeedLimit = p.speedLimit >= RoadPoint::NoSpeedLimit ? std::numeric_limits<float>::infinity()
                                                                   : p.speedLimit;
        nodes.push_back(node);
    }
    for (size_t i = 0; i < graph.points.size(); ++i) {
        for (const CityGraphLink& link : graph.points[i].links)
            nodes[i]->NodeLinks.push_back({Ref<Node>(nodes[static_cast<size_t>(link.to)]), link.spacer});
    }
    RoadMapPreprocessor builder;
    return builder.Build(nodes);
}

bool CityRoadMaps::WriteAll(const CityLayout& layout, const std::string& folder) {
    const std::string vehicle = folder + "/" + std::string(kVehicleFile);
    const std::string pedestrian = folder + "/" + std::string(kPedestrianFile);
    bool ok = true;
    // A failed vehicle file does not stop the pedestrian one, so a single call can log both paths.
    if (!engine::TextFile::WriteAll(vehicle, BuildMapText(layout.vehicleGraph))) {
        Log::Error("cannot write " + vehicle);
        ok = false;
    }
    if (!engine::TextFile::WriteAll(pedestrian, BuildMapText(layout.sidewalkGraph))) {
        Log::Error("cannot write " + pedestrian);
        ok = false;
    }
    return ok;
}

std::string CityRoadMaps::BundledFolder() { return std::string(VANTAGE_CONTENT_DIR) + "/data"; }

}  // namespace vc
