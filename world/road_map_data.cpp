/*
 * Reads the text of a RoadMap into flat arrays in which points refer to each other by index
 * instead of by pointer. Listed entries are made first, then a work list reads each point's links
 * and adds the points found only through them. Each point records where its run of links starts
 * and how long it is. Malformed data stops the read, while a link whose reference cannot be
 * resolved is noted in droppedLinks and left out.
 */
#include "world/road_map_data.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <utility>

#include "framework/save/velmor_serializier.h"
#include "world/road_map.h"

namespace vc {
namespace {

using engine::JsonValue;

// String and integer ids both come out as text. On false, out keeps its earlier content, so it
// must not be used.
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

// Serves messages only; "?" stands in when there is no readable reference.
std::string RefText(const JsonValue& ref) {
    const JsonValue* id = ref.Find("$ref");
    if (id == nullptr) return "?";
    if (id->isString()) return id->asString();
    if (id->isInteger()) return std::to_string(id->asInteger());
    return "?";
}

std::string PositionText(engine::Vector3 p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return text;
}

// Absence is an error only for a required member; otherwise out keeps its default. A present value
// that is not a number fails in both cases. Callers test the result for NaN or infinity
// themselves.
bool ReadFloat(const JsonValue& object, std::string_view name, float& out, bool required) {
    const JsonValue* member = object.Find(name);
    if (member == nullptr) return !required;
    double d = 0;
    if (!stored_detail::NumberFromJson(*member, d)) return false;
    out = static_cast<float>(d);
    return true;
}

}  // namespace

bool RoadMapData::FromJson(const JsonValue& content, std::string_view source, RoadMapData& out,
                           std::string& error) {
    auto fail = [&](std::string what) {
        error = std::string(source) + ": " + std::move(what);
        return false;
    };
    const std::vector<JsonValue>* items = engine::JsonArrayItems(content);
    if (items == nullptr) return fail("the road map is not an array of road points");

    const engine::JsonIdIndex index(content);
    RoadMapData result;
    result.points.reserve(items->size());
    result.entries.reserve(items->size());
    // Maps a resolved JSON object to its point's index, so several references to one object share
    // one point.
    std::unordered_map<const JsonValue*, std::uint32_t> made;
    made.reserve(items->size());
    // Points whose links are still to be read, in the order they were made.
    std::vector<const JsonValue*> pending;
    std::string idText;

    auto label = [&](const JsonValue& object, size_t order) {
        return IdOf(object, idText) ? idText : std::to_string(order);
    };
    // Works because points and pending grow together: index i means the same point in both.
    auto name = [&](size_t i) {
        return "point " + label(*pending[i], i) + " at " + PositionText(result.points[i].position);
    };
    // The point an object stands for, made on first sight; false with `error` set when it is malformed.
    auto pointFor = [&](const JsonValue* object, std::uint32_t& out) {
        auto found = made.find(object);
        if (found != made.end()) {
            out = found->second;
            return true;
        }
        // The index the new point will have, as nothing is appended before the checks are done.
        const size_t order = result.points.size();
        Point point;
        // Messages are only built for a point that is refused.
        auto where = [&] { return "point " + label(*object, order) + " at " + PositionText(point.position); };
        const JsonValue* position = object->Find("Point");
        if (position == nullptr || !position->isObject() ||
            !ReadFloat(*position, "x", point.position.x, true) ||
            !ReadFloat(*position, "y", point.position.y, true) ||
            !ReadFloat(*position, "z", point.position.z, true) || !std::isfinite(point.position.x) ||
            !std::isfinite(point.position.y) || !std::isfinite(point.position.z))
            return fail("point " + label(*object, order) + " has no valid \"Point\"");
        // Holds the default when "LineCount" is absent, and stays 64 bits wide until the range
        // check has passed.
        std::int64_t lines = point.lineCount;
        const JsonValue* lineCount = object->Find("LineCount");
        if (lineCount != nullptr && !stored_detail::IntegerFromJson(*lineCount, lines))
            return fail(where() + " has a malformed \"LineCount\"");
        if (lines < 1 || lines > 64) return fail(where() + " has " + std::to_string(lines) + " lanes");
        point.lineCount = static_cast<int>(lines);
        if (!ReadFloat(*object, "SpeedLimit", point.speedLimit, false) || std::isnan(point.speedLimit))
            return fail(where() + " has a malformed \"SpeedLimit\"");
        // Limits at or above the threshold, positive infinity included, are stored as the one
        // value NoSpeedLimit.
        if (point.speedLimit >= RoadMap::kNoLimitThreshold) point.speedLimit = RoadPoint::NoSpeedLimit;
        out = static_cast<std::uint32_t>(order);
        result.points.push_back(point);
        // Recorded before the point's links are read, so links that lead back here end at this
        // index and the work list stays finite.
        made.emplace(object, out);
        pending.push_back(object);
        return true;
    };

    for (size_t i = 0; i < items->size(); ++i) {
        const JsonValue* object = index.Resolve((*items)[i]);
        if (object == nullptr)
            return fail("entry " + std::to_string(i) + " refers to an unknown \"$ref\" \"" +
                        RefText((*items)[i]) + "\"");
        if (!object->isObject()) return fail("entry " + std::to_string(i) + " is not a road point");
        std::uint32_t point = 0;
        if (!pointFor(object, point)) return false;
        // An entry is an index into points. A point listed twice gives two equal entries; a point
        // reached only by a link gives none.
        result.entries.push_back(point);
    }

    // Links are read from a work list, not by following them, so depth costs nothing. A point's links
    // are read in one go, so they lie together in `links`.
    for (size_t next = 0; next < pending.size(); ++next) {
        // Fetched by index on each pass, because pointFor may grow pending and points while the
        // links are read.
        const JsonValue* links = pending[next]->Find("RoadLinks");
        const std::vector<JsonValue>* linkItems = links != nullptr ? engine::JsonArrayItems(*links) : nullptr;
        if (links != nullptr && !links->isNull() && linkItems == nullptr)
            return fail(name(next) + " has a malformed \"RoadLinks\"");
        // If point 0 keeps two links and point 1 keeps one, point 0 gets first 0 and count 2, and
        // point 1 gets first 2 and count 1.
        const auto first = static_cast<std::uint32_t>(result.links.size());
        if (linkItems != nullptr) {
            for (const JsonValue& item : *linkItems) {
                const JsonValue* linkObject = index.Resolve(item);
                // A reference that resolves to nothing costs only this link; the point and its
                // other links are kept.
                if (linkObject == nullptr) {
                    result.droppedLinks.push_back(std::string(source) + ": " + name(next) +
                                                  " has a link \"$ref\" \"" + RefText(item) +
                                                  "\" the map does not hold; the link is left out");
                    continue;
                }
                if (!linkObject->isObject())
                    return fail(name(next) + " has a link that is not a link object");
                const JsonValue* target = linkObject->Find("Link");
                // A link without a target leads nowhere: the point is a dead end that way.
                if (target == nullptr || target->isNull()) continue;
                const JsonValue* targetObject = index.Resolve(*target);
                if (targetObject == nullptr) {
                    result.droppedLinks.push_back(std::string(source) + ": " + name(next) +
                                                  " links to point \"" + RefText(*target) +
                                                  "\", which the map does not hold; the link is left out");
                    continue;
                }
                if (!targetObject->isObject())
                    return fail(name(next) + " has a link to something that is not a road point");
                Link link;
                if (!ReadFloat(*linkObject, "SpacerLineWidth", link.spacerLineWidth, false) ||
                    !std::isfinite(link.spacerLineWidth))
                    return fail(name(next) + " has a link with a malformed \"SpacerLineWidth\"");
                // Making the target appends to points, made and pending but not to links. Its own
                // links wait for its turn, so they cannot land in the middle of this point's run.
                if (!pointFor(targetObject, link.target)) return false;
                result.links.push_back(link);
            }
        }
        // Set for every point, even one that kept no links, whose count is then 0. Skipped and
        // dropped links are not counted, since the count comes from what was really appended.
        result.points[next].firstLink = first;
        result.points[next].linkCount = static_cast<std::uint32_t>(result.links.size()) - first;
    }
    // The first write to out; every failure above returns before it and leaves the caller's data
    // alone.
    out = std::move(result);
    return true;
}

// Expects the type name of RoadMap, so this takes text stored for that class. Null or a value of
// another type is refused before its content is looked at.
bool RoadMapData::Read(std::string_view text, std::string_view source, RoadMapData& out, std::string& error) {
    StoredValue value;
    std::string reason;
    if (!VelmorSerializier::ParseFor<RoadMap>(text, value, reason)) {
        error = std::string(source) + ": " + reason;
        return false;
    }
    if (value.isNull() || value.typeName != RoadMap::kTypeName) {
        error = std::string(source) + ": the text holds " +
                (value.isNull() ? std::string("null") : value.typeName) + ", not " +
                std::string(RoadMap::kTypeName);
        return false;
    }
    return FromJson(value.content, source, out, error);
}

}  // namespace vc
