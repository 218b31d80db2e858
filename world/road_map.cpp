/*
 * Builds a graph of road points, writes it as JSON and reads it back. Points link to each other in
 * cycles, so the JSON holds each reached point in full once, under an "$id", and repeats it as a
 * "$ref". The map owns its points in one list and keeps the listed entries, as plain pointers, in
 * another. Both writing and reading avoid recursion, since a road can chain links to great depth.
 */
#include "world/road_map.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <utility>

namespace vc {
namespace {

using engine::JsonValue;

JsonValue IdText(int id) { return JsonValue::String(std::to_string(id)); }

// Takes a string or an integer id and gives it as text either way. On false, out is left as it
// was.
bool IdOf(const JsonValue& object, std::string& out) {
    const JsonValue* id = object.Find("$id");
    if (id == nullptr) return false;
    if (id->isString()) out = id->asString();
    else if (id->isInteger()) out = std::to_string(id->asInteger());
    else return false;
    return true;
}

// Used for error messages, so an absent or oddly typed reference gives "?" instead of failing.
std::string RefText(const JsonValue& ref) {
    const JsonValue* id = ref.Find("$ref");
    if (id == nullptr) return "?";
    if (id->isString()) return id->asString();
    if (id->isInteger()) return std::to_string(id->asInteger());
    return "?";
}

std::string PositionText(Vector3 p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return text;
}

// An absent optional member succeeds and leaves out at the default it came with. A member that is
// present but not a number fails even when optional. Finiteness is not tested here; callers do
// that after the narrowing to float.
bool ReadFloat(const JsonValue& object, std::string_view name, float& out, bool required) {
    const JsonValue* member = object.Find(name);
    if (member == nullptr) return !required;
    double d = 0;
    if (!stored_detail::NumberFromJson(*member, d)) return false;
    out = static_cast<float>(d);
    return true;
}

}  // namespace

RoadPoint* RoadMap::Add(Vector3 position, int lineCount, float speedLimit) {
    auto point = std::make_unique<RoadPoint>();
    point->Point = position;
    point->LineCount = lineCount;
    point->SpeedLimit = speedLimit;
    // The raw pointer stays valid when owned_ grows, because only the unique_ptr moves and not the
    // point itself.
    points_.push_back(point.get());
    owned_.push_back(std::move(point));
    return points_.back();
}

// A road is two one-way links with the same width. Neither pointer may be null, and calling this
// twice for a pair adds the links twice.
void RoadMap::LinkBoth(RoadPoint* a, RoadPoint* b, float spacerLineWidth) {
    a->RoadLinks.push_back({Ref<RoadPoint>(b), spacerLineWidth});
    b->RoadLinks.push_back({Ref<RoadPoint>(a), spacerLineWidth});
}

// Ownership passes to the caller. The entry list is cleared too, since its pointers would
// otherwise refer to points the map no longer owns.
std::vector<std::unique_ptr<RoadPoint>> RoadMap::Release() {
    points_.clear();
    return std::exchange(owned_, {});
}

std::string RoadMap::Write() const { return VelmorSerializier::JSONSerialize(*this); }

// Walks depth first with its own stack. Take entries A and B that link to each other: A is opened
// as id 1, its link opens B in full as id 2, and B's link back becomes "$ref" 1. When the outer
// loop comes to B, its root slot becomes "$ref" 2.
JsonValue RoadMap::ToJson() const {
    JsonValue root = JsonValue::Array();
    // Every slot a point is written into exists before anything below it is filled in, so the
    // pointers held on the walk's stack stay valid.
    root.items().resize(points_.size());
    std::unordered_map<const RoadPoint*, int> ids;
    ids.reserve(owned_.size());

    // One point being written: its links array in the JSON, and the index of the next link to
    // follow.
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
        // Ids count from 1 in the order points are first reached. The id is registered before any
        // link is followed, so a cycle back to this point finds it and becomes a reference.
        const int id = static_cast<int>(ids.size()) + 1;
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
            // A null placeholder until the walk gets to this link; it stays null when the link has
            // no target.
            item.Add("Link", JsonValue());
            item.Add("SpacerLineWidth", JsonValue::Single(link.SpacerLineWidth));
            links.Append(std::move(item));
        }
        slot.Add("RoadLinks", std::move(links));
        slot.Add("LineCount", JsonValue::Integer(p->LineCount));
        slot.Add("SpeedLimit", JsonValue::Single(p->SpeedLimit));
        // Looked up last, once no more members are added to the slot.
        stack.push_back({p, slot.Find("RoadLinks"), 0});
    };

    for (size_t i = 0; i < points_.size(); ++i) {
        // An entry may already have been written in full inside an earlier entry's links, or be
        // listed twice.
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
            // Advanced before descending, so the walk resumes at the following link when the
            // target's frame is popped.
            const size_t k = frame.next++;
            const RoadPoint* target = frame.point->LinkTarget(k);
            JsonValue& slot = *frame.links->items()[k].Find("Link");
            if (target == nullptr) continue;
            auto seen = ids.find(target);
            if (seen != ids.end()) slot = reference(seen->second);
            else open(target, slot);  // may grow the stack: `frame` is not used after this
        }
    }
    return root;
}

// Builds a separate map and moves it into this one at the end, so a failure leaves this map as it
// was, with error set. The first pass makes the listed points; the second reads links and makes
// points that are reached only through them.
bool RoadMap::FromJson(const JsonValue& content, std::string_view source, std::string& error) {
    auto fail = [&](std::string what) {
        error = std::string(source) + ": " + std::move(what);
        return false;
    };
    const std::vector<JsonValue>* items = engine::JsonArrayItems(content);
    if (items == nullptr) return fail("the road map is not an array of road points");

    const engine::JsonIdIndex index(content);
    RoadMap result;
    result.points_.reserve(items->size());
    result.owned_.reserve(items->size());
    // Keyed by the address of the resolved JSON object, so an object and the references to it lead
    // to one point.
    std::unordered_map<const JsonValue*, RoadPoint*> made;
    made.reserve(items->size());
    struct Pending {
        const JsonValue* object;
        RoadPoint* point;
        size_t order;
    };
    std::vector<Pending> pending;
    std::string idText;

    auto name = [&](const Pending& p) {
        std::string label = IdOf(*p.object, idText) ? idText : std::to_string(p.order);
        return "point " + label + " at " + PositionText(p.point->Point);
    };
    // The point an object stands for, made on first sight; null with `error` set when it is malformed.
    auto pointFor = [&](const JsonValue* object) -> RoadPoint* {
        auto found = made.find(object);
        if (found != made.end()) return found->second;
        // The point's position in creation order, which names it in messages when the object has
        // no "$id".
        const size_t order = result.owned_.size();
        auto point = std::make_unique<RoadPoint>();
        // Messages are only built for a point that is rejected.
        auto label = [&] { return IdOf(*object, idText) ? idText : std::to_string(order); };
        auto where = [&] { return "point " + label() + " at " + PositionText(point->Point); };
        const JsonValue* position = object->Find("Point");
        if (position == nullptr || !position->isObject() || !ReadFloat(*position, "x", point->Point.x, true) ||
            !ReadFloat(*position, "y", point->Point.y, true) || !ReadFloat(*position, "z", point->Point.z, true) ||
            !std::isfinite(point->Point.x) || !std::isfinite(point->Point.y) || !std::isfinite(point->Point.z)) {
            fail("point " + label() + " has no valid \"Point\"");
            return nullptr;
        }
        // Starts from the point's default, which stays when "LineCount" is absent. The range is
        // tested on the 64-bit value, before the cast to int could change it.
        std::int64_t lines = point->LineCount;
        const JsonValue* lineCount = object->Find("LineCount");
        if (lineCount != nullptr && !stored_detail::IntegerFromJson(*lineCount, lines)) {
            fail(where() + " has a malformed \"LineCount\"");
            return nullptr;
        }
        if (lines < 1 || lines > 64) {
            fail(where() + " has " + std::to_string(lines) + " lanes");
            return nullptr;
        }
        point->LineCount = static_cast<int>(lines);
        if (!ReadFloat(*object, "SpeedLimit", point->SpeedLimit, false) || std::isnan(point->SpeedLimit)) {
            fail(where() + " has a malformed \"SpeedLimit\"");
            return nullptr;
        }
        // Only NaN was refused above: positive infinity reaches this line and becomes
        // NoSpeedLimit, like other values at or over the threshold.
        if (point->SpeedLimit >= kNoLimitThreshold) point->SpeedLimit = RoadPoint::NoSpeedLimit;
        RoadPoint* raw = point.get();
        result.owned_.push_back(std::move(point));
        // Registered before its links are read, so a link back to this point, or to itself, finds
        // it instead of making another.
        made.emplace(object, raw);
        pending.push_back({object, raw, order});
        return raw;
    };

    for (size_t i = 0; i < items->size(); ++i) {
        const JsonValue* object = index.Resolve((*items)[i]);
        if (object == nullptr) return fail("entry " + std::to_string(i) + " refers to an unknown \"$ref\" \"" + RefText((*items)[i]) + "\"");
        if (!object->isObject()) return fail("entry " + std::to_string(i) + " is not a road point");
        RoadPoint* point = pointFor(object);
        if (point == nullptr) return false;
        // Holds just the listed entries, and the same point twice if it is listed twice. Points
        // found only through links are in owned_ alone.
        result.points_.push_back(point);
    }

    // Links are read from a work list, not by following them, so depth costs nothing.
    for (size_t next = 0; next < pending.size(); ++next) {
        // A copy, because pointFor below may append to pending and move its elements.
        const Pending current = pending[next];
        const JsonValue* links = current.object->Find("RoadLinks");
        const std::vector<JsonValue>* linkItems = links != nullptr ? engine::JsonArrayItems(*links) : nullptr;
        if (links != nullptr && !links->isNull() && linkItems == nullptr)
            return fail(name(current) + " has a malformed \"RoadLinks\"");
        // Absent, null and empty lists are all refused here: a point must have at least one link.
        if (linkItems == nullptr || linkItems->empty()) return fail(name(current) + " has no links");
        current.point->RoadLinks.reserve(linkItems->size());
        for (const JsonValue& item : *linkItems) {
            const JsonValue* linkObject = index.Resolve(item);
            const JsonValue* target = linkObject != nullptr && linkObject->isObject() ? linkObject->Find("Link") : nullptr;
            if (target == nullptr || target->isNull())
                return fail(name(current) + " has a link without a target");
            const JsonValue* targetObject = index.Resolve(*target);
            if (targetObject == nullptr)
                return fail(name(current) + " links to an unknown \"$ref\" \"" + RefText(*target) + "\"");
            if (!targetObject->isObject()) return fail(name(current) + " has a link to something that is not a road point");
            // A target seen for the first time joins the end of pending, so this same loop reads
            // its links later.
            RoadPoint* targetPoint = pointFor(targetObject);
            if (targetPoint == nullptr) return false;
            RoadLink link{Ref<RoadPoint>(targetPoint), 0.0f};
            if (!ReadFloat(*linkObject, "SpacerLineWidth", link.SpacerLineWidth, false) ||
                !std::isfinite(link.SpacerLineWidth))
                return fail(name(current) + " has a link with a malformed \"SpacerLineWidth\"");
            current.point->RoadLinks.push_back(std::move(link));
        }
    }
    *this = std::move(result);
    return true;
}

// Checks the text, then the stored type name, then the points. out is assigned only after all of
// them pass.
bool RoadMap::Read(std::string_view text, std::string_view source, RoadMap& out, std::string& error) {
    StoredValue value;
    std::string reason;
    if (!VelmorSerializier::ParseFor<RoadMap>(text, value, reason)) {
        error = std::string(source) + ": " + reason;
        return false;
    }
    if (value.isNull() || value.typeName != kTypeName) {
        error = std::string(source) + ": the text holds " + (value.isNull() ? std::string("null") : value.typeName) +
                ", not " + std::string(kTypeName);
        return false;
    }
    RoadMap map;
    if (!map.FromJson(value.content, source, error)) return false;
    out = std::move(map);
    return true;
}

}  // namespace vc
