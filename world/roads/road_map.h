#pragma once
// RoadMap: the stored form of a road graph, one array of road points written by VelmorSerializier.
// Each point is written in full (with "$id") where it first occurs, depth first along its links, and
// as {"$ref": id} afterwards, so a connected map nests as deep as the walk goes. Reading and writing
// never recurse per level. The map owns the points it holds.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/prelude.h"
#include "framework/save/velmor_serializier.h"
#include "world/roads/road_map_data.h"
#include "world/roads/road_point.h"

namespace vc {

class RoadMap {
public:
    static constexpr std::string_view kTypeName = "Game.Traffic.RoadPoint[]";
    // Stored limits at or above this mean no limit: 3.4028235e38 is written rounded to 7 digits.
    static constexpr float kNoLimitThreshold = 3.4e38f;

    RoadMap() = default;
    RoadMap(RoadMap&&) noexcept = default;
    RoadMap& operator=(RoadMap&&) noexcept = default;
    RoadMap(const RoadMap&) = delete;
    RoadMap& operator=(const RoadMap&) = delete;

    // The stored array, in order.
    const std::vector<RoadPoint*>& points() const { return points_; }
    size_t size() const { return points_.size(); }
    bool empty() const { return points_.empty(); }

    // A new point owned by the map, appended to the array.
    RoadPoint* Add(Vector3 position, int lineCount = 1, float speedLimit = RoadPoint::NoSpeedLimit);
    // Links a to b and b to a with the same spacer.
    static void LinkBoth(RoadPoint* a, RoadPoint* b, float spacerLineWidth = 0.0f);
    // Moves every point out of the map (for a caller that keeps them); the map is left empty.
    std::vector<std::unique_ptr<RoadPoint>> Release();

    // The map text ("No---" if writing failed).
    std::string Write() const;
    // Reads map text as RoadMapData does (links without a target or to a point the map does not hold
    // are left out, the latter noted in `droppedLinks` when given); text that is not a road map is
    // refused: false, `out` untouched, and an error naming `source` and the point.
    static bool Read(std::string_view text, std::string_view source, RoadMap& out, std::string& error,
                     std::vector<std::string>* droppedLinks = nullptr);
    // The points of read records, linked as they are; the map owns them.
    static RoadMap Build(const RoadMapData& data);

    engine::JsonValue ToJson() const;
    bool FromJson(const engine::JsonValue& content, std::string_view source, std::string& error,
                  std::vector<std::string>* droppedLinks = nullptr);

private:
    std::vector<std::unique_ptr<RoadPoint>> owned_;
    std::vector<RoadPoint*> points_;
};

template <>
struct StoredType<RoadMap> {
    static std::string_view TypeName() { return RoadMap::kTypeName; }
    static constexpr StoredKind kKind = StoredKind::Structure;
    static constexpr bool kWrittenAsObject = false;
    static engine::JsonValue ToJson(const RoadMap& map) { return map.ToJson(); }
    static bool FromJson(const engine::JsonValue& json, RoadMap& map) {
        std::string error;
        std::vector<std::string> dropped;
        const bool read = map.FromJson(json, "road map", error, &dropped);
        for (const std::string& line : dropped) Log::Error(line);
        return read;
    }
};

}  // namespace vc
