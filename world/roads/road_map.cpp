/*
 * Turns a graph of road points into JSON and builds one from index records. Writing walks the
 * links with an explicit stack and numbers points as it meets them; building makes the points
 * first and links them in a second pass. Ownership and array order are kept apart: owned_ keeps
 * the points alive, while points_ holds raw pointers that may repeat a point or lack one reached
 * only through links. Reading goes through RoadMapData, and the map is replaced only once that has
 * succeeded.
 */
#include "world/roads/road_map.h"

#include <cstdint>
#include <unordered_map>
#include <utility>

namespace vc {
namespace {

using engine::JsonValue;

JsonValue IdText(int id) {
    return JsonValue::String(std::to_string(id));
}

}  // namespace

RoadPoint* RoadMap::Add(Vector3 position, int lineCount, float speedLimit) {
    auto point = std::make_unique<RoadPoint>();
    point->Point = position;
    point->LineCount = lineCount;
    point->SpeedLimit = speedLimit;
    // The raw pointer is taken before the owner is moved away; the point itself stays at the same
    // address.
    points_.push_back(point.get());
    owned_.push_back(std::move(point));
    return points_.back();
}

// Both pointers must be non-null. Existing links are not looked for, so a second call for the same
// pair adds a second link each way.
void RoadMap::LinkBoth(RoadPoint* a, RoadPoint* b, float spacerLineWidth) {
    a->RoadLinks.push_back({Ref<RoadPoint>(b), spacerLineWidth});
    b->RoadLinks.push_back({Ref<RoadPoint>(a), spacerLineWidth});
}

std::vector<std::unique_ptr<RoadPoint>> RoadMap::Release() {
    points_.clear();
    return std::exchange(owned_, {});
}

std::string RoadMap::Write() const {
    return VelmorSerializier::JSONSerialize(*this);
}

JsonValue RoadMap::ToJson() const {
    JsonValue root = JsonValue::Array();
    // Every slot a point is written into exists before anything below it is filled in, so the
    // pointers held on the walk's stack stay valid.
    root.items().resize(points_.size());
    std::unordered_map<const RoadPoint*, int> ids;
    ids.reserve(owned_.size());

    // A point whose links are being followed: `links` is its JSON array already in the tree,
    // `next` the first link not yet visited.
    struct Frame {
        const RoadPoint* point;
        JsonValue* links;
        size_t next;
    };
    std::vector<Frame> stack;

    auto reference = [](int id) {
        JsonValue ref = JsonValue::Object();
        ref.Add("$ref", IdText(id));
        return ref;
    };
    auto open = [&](const RoadPoint* p, JsonValue& slot) {
        const int id = static_cast<int>(ids.size()) + 1;
        // The id is registered before any link is followed, so a road leading back here finds it
        // and becomes a reference instead of an endless walk.
        ids.emplace(p, id);
        slot = JsonValue::Object();
        slot.Add("$id", IdText(id));
        JsonValue position = JsonValue::Object();
        position.Add("x", JsonValue::Single(p->Point.x));
        position.Add("y", JsonValue::Single(p->Point.y));
        position.Add("z", JsonValue::Single(p->Point.z));
        slot.Add("Point", std::move(position));
        JsonValue links = JsonValue::Array();
        links.items().reserve(p->RoadLinks.size());
        for (const RoadLink& link : p->RoadLinks) {
            JsonValue item = JsonValue::Object();
            // The null holds the place of the target until the walk reaches this link, and it
            // stays when the link has no target.
            item.Add("Link", JsonValue());
            item.Add("SpacerLineWidth", JsonValue::Single(link.SpacerLineWidth));
            links.Append(std::move(item));
        }
        slot.Add("RoadLinks", std::move(links));
        slot.Add("LineCount", JsonValue::Integer(p->LineCount));
        slot.Add("SpeedLimit", JsonValue::Single(p->SpeedLimit));
        // The array is looked up only after the last member is added, so no later Add can move it.
        stack.push_back({p, slot.Find("RoadLinks"), 0});
    };

    // With A and B linked both ways and stored as [A, B], A gets "$id" "1", B is written inside
    // A's link with "$id" "2", B's link back is {"$ref": "1"}, and the second entry is {"$ref":
    // "2"}.
    for (size_t i = 0; i < points_.size(); ++i) {
        auto known = ids.find(points_[i]);
        if (known != ids.end()) {
            root.items()[i] = reference(known->second);
            continue;
        }
        open(points_[i], root.items()[i]);
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.next == frame.point->RoadLinks.size()) {
                stack.pop_back();
                continue;
            }
            // Advanced before descending, so this frame carries on with the following link when it
            // is on top again.
            const size_t k = frame.next++;
            const RoadPoint* target = frame.point->LinkTarget(k);
            JsonValue& slot = *frame.links->items()[k].Find("Link");
            if (target == nullptr) continue;
            auto seen = ids.find(target);
            if (seen != ids.end())
                slot = reference(seen->second);
            else
                open(target, slot);  // may grow the stack: `frame` is not used after this
        }
    }
    return root;
}

RoadMap RoadMap::Build(const RoadMapData& data) {
    RoadMap map;
    map.owned_.reserve(data.points.size());
    for (const RoadMapData::Point& p : data.points) {
        auto point = std::make_unique<RoadPoint>();
        point->Point = p.position;
        point->LineCount = p.lineCount;
        point->SpeedLimit = p.speedLimit;
        map.owned_.push_back(std::move(point));
    }
    // Links wait until all points exist, because a target may have a higher index than the point
    // that links to it. Indices are not checked here: targets and entries must be below
    // points.size(), as the reader in RoadMapData produces them.
    for (size_t i = 0; i < data.points.size(); ++i) {
        const RoadMapData::Point& p = data.points[i];
        std::vector<RoadLink>& links = map.owned_[i]->RoadLinks;
        links.reserve(p.linkCount);
        for (std::uint32_t k = p.firstLink; k < p.firstLink + p.linkCount; ++k) {
            const RoadMapData::Link& link = data.links[k];
            links.push_back({Ref<RoadPoint>(map.owned_[link.target].get()), link.spacerLineWidth});
        }
    }
    map.points_.reserve(data.entries.size());
    // Entries {0, 1, 0} give three array slots but two distinct points, the first and last slot
    // sharing one.
    for (std::uint32_t entry : data.entries) map.points_.push_back(map.owned_[entry].get());
    return map;
}

bool RoadMap::FromJson(const JsonValue& content, std::string_view source, std::string& error,
                       std::vector<std::string>* droppedLinks) {
    RoadMapData data;
    if (!RoadMapData::FromJson(content, source, data, error)) return false;
    *this = Build(data);
    // The caller's list is replaced, not appended to, and a refused map leaves it as it was.
    if (droppedLinks != nullptr) *droppedLinks = std::move(data.droppedLinks);
    return true;
}

bool RoadMap::Read(std::string_view text, std::string_view source, RoadMap& out, std::string& error,
                   std::vector<std::string>* droppedLinks) {
    RoadMapData data;
    if (!RoadMapData::Read(text, source, data, error)) return false;
    out = Build(data);
    if (droppedLinks != nullptr) *droppedLinks = std::move(data.droppedLinks);
    return true;
}

}  // namespace vc
