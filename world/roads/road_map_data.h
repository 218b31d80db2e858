#pragma once
// RoadMapData: a road map's text read into plain records (positions, lanes, limits and links by
// index), with no game objects made, so it may be read on any thread; RoadMap turns it into points.
// The format allows a point without links and a link whose "Link" is null: such links are left out
// (the point is a dead end). A link to a point the map does not hold is left out too, with a note
// naming both points. Only text that is not a road map refuses the whole map.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/storage/json_value.h"
#include "world/roads/road_point.h"

namespace vc {

struct RoadMapData {
    struct Point {
        engine::Vector3 position;
        int lineCount = 1;
        float speedLimit = RoadPoint::NoSpeedLimit;
        // This point's links: links[firstLink .. firstLink + linkCount).
        std::uint32_t firstLink = 0;
        std::uint32_t linkCount = 0;
    };
    struct Link {
        std::uint32_t target = 0;
        float spacerLineWidth = 0.0f;
    };

    // Every distinct point once, in the order the text first shows it.
    std::vector<Point> points;
    std::vector<Link> links;
    // The stored array: the point each entry stands for (an entry may repeat an earlier point).
    std::vector<std::uint32_t> entries;
    // One line per link left out because its target is not in the map.
    std::vector<std::string> droppedLinks;

    // Reads map text. Text that is not JSON or not a road-point array, or a point of the wrong shape,
    // is refused: false, `out` untouched, and an error naming `source` (and the point).
    static bool Read(std::string_view text, std::string_view source, RoadMapData& out, std::string& error);
    // The same from the array already parsed (the serializer's "$content").
    static bool FromJson(const engine::JsonValue& content, std::string_view source, RoadMapData& out,
                         std::string& error);
};

}  // namespace vc
