#include "content/city/city_road_maps.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/storage/text_file.h"

namespace vc {

RoadMap CityRoadMaps::ToRoadMap(const CityGraph& graph) {
    RoadMap map;
    std::vector<RoadPoint*> points;
    points.reserve(graph.points.size());
    for (const CityGraphPoint& p : graph.points) points.push_back(map.Add(p.position, p.lineCount, p.speedLimit));
    for (size_t i = 0; i < graph.points.size(); ++i) {
        for (const CityGraphLink& link : graph.points[i].links)
            points[i]->RoadLinks.push_back({Ref<RoadPoint>(points[static_cast<size_t>(link.to)]), link.spacer});
    }
    return map;
}

bool CityRoadMaps::WriteAll(const CityLayout& layout, const std::string& folder) {
    const std::string vehicle = folder + "/" + std::string(kVehicleFile);
    const std::string pedestrian = folder + "/" + std::string(kPedestrianFile);
    bool ok = true;
    if (!engine::TextFile::WriteAll(vehicle, ToRoadMap(layout.vehicleGraph).Write())) {
        Log::Error("cannot write " + vehicle);
        ok = false;
    }
    if (!engine::TextFile::WriteAll(pedestrian, ToRoadMap(layout.sidewalkGraph).Write())) {
        Log::Error("cannot write " + pedestrian);
        ok = false;
    }
    return ok;
}

std::string CityRoadMaps::BundledFolder() { return std::string(VANTAGE_CONTENT_DIR) + "/data"; }

}  // namespace vc
