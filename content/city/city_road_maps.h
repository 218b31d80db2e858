#pragma once
// CityRoadMaps: the city's two road graphs as road maps, and the files the game reads them from. The
// files are written by the map builder: the graph becomes nodes, which are cured (two-way links, no
// self links), walked into points and cut so that no link is longer than the builder's limit.
#include <string>
#include <string_view>

#include "content/city/city_layout.h"
#include "world/roads/road_map.h"

namespace vc {

class CityRoadMaps {
public:
    static constexpr std::string_view kVehicleFile = "SerializedMapForVehicle.json";
    static constexpr std::string_view kPedestrianFile = "SerializedMapForPedestrian.json";

    // The points in graph order, linked as the graph links them.
    static RoadMap ToRoadMap(const CityGraph& graph);
    // The map text the builder makes of the graph: what the bundled files hold.
    static std::string BuildMapText(const CityGraph& graph);
    // Writes both maps into the folder; false (with the failing path logged) when a write fails.
    static bool WriteAll(const CityLayout& layout, const std::string& folder);
    // Where the bundled maps live (content/data).
    static std::string BundledFolder();
};

}  // namespace vc
