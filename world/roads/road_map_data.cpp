/*
 * Reads a JSON array of road points into flat records that refer to each other by index. The
 * array's entries are numbered first; then a work list takes the points in that order and reads
 * their links, which can append newly met points to the same list. A point is recognised by the
 * address of its JSON object, so the parsed content must stay in place during the read. Malformed
 * points end the read with an error, while a link to an unknown reference only leaves a note. The
 * result is handed over after both passes succeed.
 */
#include "world/roads/road_map_data.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <utility>

#include "framework/save/velmor_serializier.h"
#include "world/roads/road_map.h"

namespace vc {
namespace {

using engine::JsonValue;

// Takes an id stored as text or as an integer; otherwise returns false and leaves `out` alone.
bool IdOf(const JsonValue& object, std::string& out) {
    const JsonValue* id = object.Find("$id");
    if (id == nullptr) return false;
    if (id->isString())
        out = id->asString();
    else if (id->isInteger())
        out = std::to_string(id->asInteger());
    else
        return false;
    return true;
}

// Used for messages only, so an unusable reference becomes "?" rather than an error.
std::string RefText(const JsonValue& ref) {
    const JsonValue* id = ref.Find("$ref");
    if (id == nullptr) return "?";
    if (id->isString()) return id->asString();
    if (id->isInteger()) return std::to_string(id->asInteger());
    return "?";
}

std::string PositionText(engine::Vector3 p) {
    // A float printed with %g needs about 12 characters, so three of them with brackets and
    // separators come to about 42, well within the buffer.
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return text;
}

bool ReadFloat(const JsonValue& object, std::string_view name, float& out, bool required) {
    const JsonValue* member = object.Find(name);
    // An absent optional member succeeds and leaves the caller's default in `out`; one that is
    // present but not a number fails even when optional.
    if (member == nullptr) return !required;
    double d = 0;
    if (!stored_detail::NumberFromJson(*member, d)) return false;
    out = static_cast<float>(d);
    return true;
}

// One reading of a map's array: the points in the order the text first shows them, then their links
// from a work list.
class MapReader {
public:
    using Point = RoadMapData::Point;
    using Link = RoadMapData::Link;

    MapReader(const JsonValue& content, std::string_view source, std::string& error)
        : index_(content), source_(source), error_(error) {}

    bool ReadEntries(const std::vector<JsonValue>& items) {
        result_.points.reserve(items.size());
        result_.entries.reserve(items.size());
        made_.reserve(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            const JsonValue* object = index_.Resolve(items[i]);
            if (object == nullptr)
                return Fail("entry " + std::to_string(i) + " refers to an unknown \"$ref\" \"" +
                            RefText(items[i]) + "\"");
            if (!object->isObject()) return Fail("entry " + std::to_string(i) + " is not a road point");
            std::uint32_t point = 0;
            // A repeated entry resolves to the object seen before and gets its index again: a
            // point with "$id" "1" followed by {"$ref": "1"} gives entries {0, 0}.
            if (!PointFor(object, point)) return false;
            result_.entries.push_back(point);
        }
        return true;
    }

    // Links are read from a work list, not by following them, so depth costs nothing. A point's links
    // are read in one go, so they lie together in `links`.
    bool ReadLinks() {
        // The size is read anew each turn because reading links can append points. The loop still
        // ends, since an object joins the list only once.
        for (size_t next = 0; next < pending_.size(); ++next) {
            const auto first = static_cast<std::uint32_t>(result_.links.size());
            if (!ReadLinksOf(next)) return false;
            // The record is indexed after its links are read, as a reference taken earlier could
            // dangle once `points` grows. If point 0 has two links and point 1 has three, their
            // ranges start at 0 and 2.
            result_.points[next].firstLink = first;
            result_.points[next].linkCount = static_cast<std::uint32_t>(result_.links.size()) - first;
        }
        return true;
    }

    RoadMapData& result() { return result_; }

private:
    bool Fail(std::string what) {
        error_ = std::string(source_) + ": " + std::move(what);
        return false;
    }

    // A point without a usable "$id" is named by its index instead.
    std::string Label(const JsonValue& object, size_t order) {
        return IdOf(object, idText_) ? idText_ : std::to_string(order);
    }
    // Only for points already made, where pending_[i] and points[i] describe the same point.
    std::string Name(size_t i) {
        return "point " + Label(*pending_[i], i) + " at " + PositionText(result_.points[i].position);
    }

    // The point an object stands for, made on first sight; false with the error set when it is malformed.
    bool PointFor(const JsonValue* object, std::uint32_t& out) {
        // Keyed by object address, so the full object and every reference resolved to it share one
        // index.
        auto found = made_.find(object);
        if (found != made_.end()) {
            out = found->second;
            return true;
        }
        const size_t order = result_.points.size();
        Point point;
        // Nothing is recorded until the point has passed its checks; then `points`, made_ and
        // pending_ grow together, which keeps their indices in step.
        if (!ReadPoint(*object, order, point)) return false;
        out = static_cast<std::uint32_t>(order);
        result_.points.push_back(point);
        made_.emplace(object, out);
        pending_.push_back(object);
        return true;
    }

    bool ReadPoint(const JsonValue& object, size_t order, Point& point) {
        // Messages are only built for a point that is refused.
        auto where = [&] { return "point " + Label(object, order) + " at " + PositionText(point.position); };
        const JsonValue* position = object.Find("Point");
        // All three coordinates must be present and finite. The message leaves the position out,
        // since it may be only partly read.
        if (position == nullptr || !position->isObject() ||
            !ReadFloat(*position, "x", point.position.x, true) ||
            !ReadFloat(*position, "y", point.position.y, true) ||
            !ReadFloat(*position, "z", point.position.z, true) || !std::isfinite(point.position.x) ||
            !std::isfinite(point.position.y) || !std::isfinite(point.position.z))
            return Fail("point " + Label(object, order) + " has no valid \"Point\"");
        // Starts from the default of 1, so a missing "LineCount" passes the range check. The check
        // is made in 64 bits before narrowing: 4294967297 is refused rather than possibly turning
        // into 1.
        std::int64_t lines = point.lineCount;
        const JsonValue* lineCount = object.Find("LineCount");
        if (lineCount != nullptr && !stored_detail::IntegerFromJson(*lineCount, lines))
            return Fail(where() + " has a malformed \"LineCount\"");
        if (lines < 1 || lines > 64) return Fail(where() + " has " + std::to_string(lines) + " lanes");
        point.lineCount = static_cast<int>(lines);
        // NaN needs its own test because it compares false with the threshold below; infinity is
        // accepted and becomes the no-limit value.
        if (!ReadFloat(object, "SpeedLimit", point.speedLimit, false) || std::isnan(point.speedLimit))
            return Fail(where() + " has a malformed \"SpeedLimit\"");
        if (point.speedLimit >= RoadMap::kNoLimitThreshold) point.speedLimit = RoadPoint::NoSpeedLimit;
        return true;
    }

    bool ReadLinksOf(size_t next) {
        const JsonValue* links = pending_[next]->Find("RoadLinks");
        // A missing or null "RoadLinks" means no links; any other value that is not an array is an
        // error.
        const std::vector<JsonValue>* linkItems = links != nullptr ? engine::JsonArrayItems(*links) : nullptr;
        if (links != nullptr && !links->isNull() && linkItems == nullptr)
            return Fail(Name(next) + " has a malformed \"RoadLinks\"");
        if (linkItems == nullptr) return true;
        for (const JsonValue& item : *linkItems) {
            if (!ReadLink(next, item)) return false;
        }
        return true;
    }

    // One link of point `next`; a link the map cannot follow is left out with a note.
    bool ReadLink(size_t next, const JsonValue& item) {
        // The link object may itself be a reference, so it is resolved before its members are
        // looked up, and the target is resolved separately.
        const JsonValue* linkObject = index_.Resolve(item);
        if (linkObject == nullptr) {
            Drop(Name(next) + " has a link \"$ref\" \"" + RefText(item) + "\" the map does not hold");
            return true;
        }
        if (!linkObject->isObject()) return Fail(Name(next) + " has a link that is not a link object");
        const JsonValue* target = linkObject->Find("Link");
        // A link without a target leads nowhere: the point is a dead end that way.
        if (target == nullptr || target->isNull()) return true;
        const JsonValue* targetObject = index_.Resolve(*target);
        if (targetObject == nullptr) {
            Drop(Name(next) + " links to point \"" + RefText(*target) + "\", which the map does not hold");
            return true;
        }
        if (!targetObject->isObject())
            return Fail(Name(next) + " has a link to something that is not a road point");
        // The spacer is checked only for links that have a known target, so a bad one on a link
        // that is left out does not refuse the map.
        Link link;
        if (!ReadFloat(*linkObject, "SpacerLineWidth", link.spacerLineWidth, false) ||
            !std::isfinite(link.spacerLineWidth))
            return Fail(Name(next) + " has a link with a malformed \"SpacerLineWidth\"");
        // May make a new point at the end of the work list. Its index is valid at once, though its
        // own links are read on a later turn of ReadLinks.
        if (!PointFor(targetObject, link.target)) return false;
        result_.links.push_back(link);
        return true;
    }

    void Drop(const std::string& what) {
        result_.droppedLinks.push_back(std::string(source_) + ": " + what + "; the link is left out");
    }

    // Built from the whole content before any entry is read, so a reference can be resolved
    // wherever its object stands.
    const engine::JsonIdIndex index_;
    std::string_view source_;
    // Refers to the caller's string, as source_ refers to the caller's text, so both must outlive
    // the reader.
    std::string& error_;
    RoadMapData result_;
    std::unordered_map<const JsonValue*, std::uint32_t> made_;
    // Points whose links are still to be read, in the order they were made.
    std::vector<const JsonValue*> pending_;
    std::string idText_;
};

}  // namespace

bool RoadMapData::FromJson(const JsonValue& content, std::string_view source, RoadMapData& out,
                           std::string& error) {
    const std::vector<JsonValue>* items = engine::JsonArrayItems(content);
    if (items == nullptr) {
        error = std::string(source) + ": the road map is not an array of road points";
        return false;
    }
    MapReader reader(content, source, error);
    // Entries go first, so the points of the stored array get the lowest indices and those reached
    // only through links follow.
    if (!reader.ReadEntries(*items) || !reader.ReadLinks()) return false;
    out = std::move(reader.result());
    return true;
}

bool RoadMapData::Read(std::string_view text, std::string_view source, RoadMapData& out, std::string& error) {
    StoredValue value;
    std::string reason;
    if (!VelmorSerializier::ParseFor<RoadMap>(text, value, reason)) {
        error = std::string(source) + ": " + reason;
        return false;
    }
    // Content of another stored type is refused by name before its shape is looked at.
    if (value.isNull() || value.typeName != RoadMap::kTypeName) {
        error = std::string(source) + ": the text holds " +
                (value.isNull() ? std::string("null") : value.typeName) + ", not " +
                std::string(RoadMap::kTypeName);
        return false;
    }
    return FromJson(value.content, source, out, error);
}

}  // namespace vc
