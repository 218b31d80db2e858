/*
 * Implements the JSON tree value and the lookups for "$id", "$ref" and "$values". A value has
 * fields for all kinds, and kind_ tells which of them count; the static makers set both together.
 * Copying, comparing and destroying walk the tree through explicit work lists, so depth costs heap
 * memory rather than call stack. JsonIdIndex and JsonArrayItems hand out pointers into an existing
 * tree, which must stay alive and unchanged while they are in use.
 */
#include "engine/storage/json_value.h"

#include <utility>

namespace engine {

JsonValue JsonValue::Bool(bool value) {
    JsonValue v;
    v.kind_ = Kind::Bool;
    v.bool_ = value;
    return v;
}

JsonValue JsonValue::Integer(std::int64_t value) {
    JsonValue v;
    v.kind_ = Kind::Integer;
    v.integer_ = value;
    return v;
}

JsonValue JsonValue::Double(double value) {
    JsonValue v;
    v.kind_ = Kind::Double;
    v.double_ = value;
    return v;
}

JsonValue JsonValue::Single(float value) {
    // Widening a float to double is exact, so narrowing it again gives the same float. The flag
    // only affects how the number is written.
    JsonValue v = Double(static_cast<double>(value));
    v.single_ = true;
    return v;
}

JsonValue JsonValue::String(std::string value) {
    JsonValue v;
    v.kind_ = Kind::String;
    v.string_ = std::move(value);
    return v;
}

JsonValue JsonValue::Array() {
    JsonValue v;
    v.kind_ = Kind::Array;
    return v;
}

JsonValue JsonValue::Object() {
    JsonValue v;
    v.kind_ = Kind::Object;
    return v;
}

JsonValue::JsonValue(const JsonValue& other) { CopyFrom(other); }

JsonValue& JsonValue::operator=(const JsonValue& other) {
    if (this != &other) {
        // The full copy is made before anything here is released, so assigning a value one of its
        // own descendants works, and a copy that throws leaves this value untouched.
        JsonValue copy(other);
        *this = std::move(copy);
    }
    return *this;
}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept {
    if (this != &other) {
        // Taken out first: the source may be one of this value's own children.
        JsonValue taken(std::move(other));
        // With the old children gone, the vector assignments below have nothing to destroy, and so
        // cannot start a recursive chain of destructors.
        ReleaseChildren();
        kind_ = taken.kind_;
        bool_ = taken.bool_;
        single_ = taken.single_;
        integer_ = taken.integer_;
        double_ = taken.double_;
        string_ = std::move(taken.string_);
        items_ = std::move(taken.items_);
        members_ = std::move(taken.members_);
    }
    return *this;
}

JsonValue::~JsonValue() { ReleaseChildren(); }

// Flattens the tree into a work list so that every value destroyed has no children left.
void JsonValue::ReleaseChildren() {
    // This is also what ends the process: values emptied by `take` come back here through their
    // destructors and return at once.
    if (items_.empty() && members_.empty()) return;
    std::vector<JsonValue> pending;
    auto take = [&pending](JsonValue& v) {
        for (JsonValue& item : v.items_) pending.push_back(std::move(item));
        for (JsonMember& member : v.members_) pending.push_back(std::move(member.value));
        v.items_.clear();
        v.members_.clear();
    };
    take(*this);
    while (!pending.empty()) {
        // Moved out before the pop, because `take` appends to `pending` and may relocate its
        // elements. For [[1]] the inner array is taken out first, its 1 goes onto the list, and
        // the array dies empty.
        JsonValue last = std::move(pending.back());
        pending.pop_back();
        take(last);
    }
}

void JsonValue::CopyFrom(const JsonValue& other) {
    // Pairs a source node with the node that receives it. The target has to be a fresh value, as
    // it is in the copy constructor.
    std::vector<std::pair<const JsonValue*, JsonValue*>> work{{&other, this}};
    while (!work.empty()) {
        auto [from, to] = work.back();
        work.pop_back();
        to->kind_ = from->kind_;
        to->bool_ = from->bool_;
        to->single_ = from->single_;
        to->integer_ = from->integer_;
        to->double_ = from->double_;
        to->string_ = from->string_;
        // Sized once before any pointer into them is taken.
        to->items_.resize(from->items_.size());
        to->members_.resize(from->members_.size());
        for (size_t i = 0; i < from->items_.size(); ++i) work.emplace_back(&from->items_[i], &to->items_[i]);
        for (size_t i = 0; i < from->members_.size(); ++i) {
            to->members_[i].key = from->members_[i].key;
            work.emplace_back(&from->members_[i].value, &to->members_[i].value);
        }
    }
}

// Stricter than numeric or set equality: Integer 1 differs from Double 1.0, and members must
// appear in the same order. A NaN makes a document unequal even to itself, while the
// single-precision flag is ignored.
bool JsonValue::operator==(const JsonValue& other) const {
    std::vector<std::pair<const JsonValue*, const JsonValue*>> work{{this, &other}};
    while (!work.empty()) {
        auto [a, b] = work.back();
        work.pop_back();
        if (a->kind_ != b->kind_) return false;
        switch (a->kind_) {
            case Kind::Null: break;
            case Kind::Bool: if (a->bool_ != b->bool_) return false; break;
            case Kind::Integer: if (a->integer_ != b->integer_) return false; break;
            case Kind::Double: if (a->double_ != b->double_) return false; break;
            case Kind::String: if (a->string_ != b->string_) return false; break;
            case Kind::Array:
                // Sizes are compared first so that the loop can index both sides; the children
                // themselves are only queued.
                if (a->items_.size() != b->items_.size()) return false;
                for (size_t i = 0; i < a->items_.size(); ++i) work.emplace_back(&a->items_[i], &b->items_[i]);
                break;
            case Kind::Object:
                if (a->members_.size() != b->members_.size()) return false;
                for (size_t i = 0; i < a->members_.size(); ++i) {
                    if (a->members_[i].key != b->members_[i].key) return false;
                    work.emplace_back(&a->members_[i].value, &b->members_[i].value);
                }
                break;
        }
    }
    return true;
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    for (const JsonMember& member : members_)
        if (member.key == key) return &member.value;
    return nullptr;
}

JsonValue* JsonValue::Find(std::string_view key) {
    for (JsonMember& member : members_)
        if (member.key == key) return &member.value;
    return nullptr;
}

// The kind is not checked, so call it on arrays: comparison and the writer look at items_ for that
// kind alone. The returned reference is good until the next Append, which may move the elements.
JsonValue& JsonValue::Append(JsonValue value) {
    items_.push_back(std::move(value));
    return items_.back();
}

// Keeps order and does not look for an existing member of that name. The reference has the same
// short life as the one from Append.
JsonValue& JsonValue::Add(std::string key, JsonValue value) {
    members_.push_back(JsonMember{std::move(key), std::move(value)});
    return members_.back().value;
}

namespace {

// "$id" values are written as strings; numbers are accepted too.
bool IdText(const JsonValue& value, std::string& out) {
    if (value.isString()) {
        out = value.asString();
        return true;
    }
    if (value.isInteger()) {
        out = std::to_string(value.asInteger());
        return true;
    }
    return false;
}

}  // namespace

JsonIdIndex::JsonIdIndex(const JsonValue& root) {
    std::vector<const JsonValue*> work{&root};
    std::string id;
    while (!work.empty()) {
        const JsonValue* v = work.back();
        work.pop_back();
        if (v->isObject()) {
            const JsonValue* idValue = v->Find("$id");
            // emplace keeps the first entry for an id. The work list is taken from its end, so of
            // two sibling objects with the same id the later one is met first and wins.
            if (idValue != nullptr && IdText(*idValue, id)) ids_.emplace(id, v);
            for (const JsonMember& member : v->members()) work.push_back(&member.value);
        } else if (v->isArray()) {
            for (const JsonValue& item : v->items()) work.push_back(&item);
        }
    }
}

// Follows one step only; the object found is not resolved again. A "$ref" that is neither string
// nor integer also gives nullptr.
const JsonValue* JsonIdIndex::Resolve(const JsonValue& value) const {
    const JsonValue* ref = value.isObject() ? value.Find("$ref") : nullptr;
    if (ref == nullptr) return &value;
    std::string id;
    if (!IdText(*ref, id)) return nullptr;
    auto found = ids_.find(id);
    return found == ids_.end() ? nullptr : found->second;
}

// An empty array gives a pointer to an empty vector, which differs from nullptr. A reference
// object has no elements of its own, so resolve it before calling.
const std::vector<JsonValue>* JsonArrayItems(const JsonValue& value) {
    if (value.isArray()) return &value.items();
    if (value.isObject()) {
        const JsonValue* values = value.Find("$values");
        if (values != nullptr && values->isArray()) return &values->items();
    }
    return nullptr;
}

}  // namespace engine
