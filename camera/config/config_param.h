#pragma once
// Typed camera tuning parameters (bool, range, vectors, text, selection) and the ordered tables that
// hold them by name. A parameter reads and writes itself as a plain array ("Range", value, min, max).
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prelude.h"
#include "engine/storage/json_value.h"

namespace vc {

enum class ConfigValue { Bool = 0, Range = 1, Vector3 = 2, Vector2 = 3, String = 4, Selection = 5 };

// Insertion-ordered map with lookups by string_view that never allocate.
template <class V>
class OrderedMap {
public:
    using Entry = std::pair<std::string, V>;

    V* Find(std::string_view key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* Find(std::string_view key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool Contains(std::string_view key) const { return index_.find(key) != index_.end(); }
    // Replaces the value of an existing key in place (keeping its position) or appends it.
    V& Put(std::string_view key, V value) {
        auto it = index_.find(key);
        if (it != index_.end()) return entries_[it->second].second = std::move(value);
        index_.emplace(std::string(key), entries_.size());
        entries_.emplace_back(std::string(key), std::move(value));
        return entries_.back().second;
    }
    bool Erase(std::string_view key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(it->second));
        Reindex();
        return true;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    Entry& at(std::size_t i) { return entries_[i]; }
    const Entry& at(std::size_t i) const { return entries_[i]; }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    // Puts the entries in a new order (a permutation of the current one).
    void Reorder(std::vector<Entry> entries) {
        entries_ = std::move(entries);
        Reindex();
    }
    std::vector<Entry> TakeEntries() {
        std::vector<Entry> out = std::move(entries_);
        Clear();
        return out;
    }

private:
    void Reindex() {
        index_.clear();
        for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
    }
    std::vector<Entry> entries_;
    std::map<std::string, std::size_t, std::less<>> index_;
};

class Param {
public:
    virtual ~Param() = default;
    virtual ConfigValue Type() const = 0;
    // The plain array form: the kind's name, then the values.
    virtual engine::JsonValue Serialize() const = 0;
    // Fills the parameter from the array form (the kind's name first). False, with a reason, when an
    // element has the wrong kind; the parameter is then unchanged.
    virtual bool Deserialize(const std::vector<engine::JsonValue>& data, std::string& error) = 0;
    // Sets this parameter between p0 and p1; parameters of another kind are ignored.
    virtual void Interpolate(const Param& p0, const Param& p1, float t) = 0;
    virtual void Set(const Param& p) = 0;
    virtual std::unique_ptr<Param> Clone() const = 0;

    static const char* KindName(ConfigValue kind);
    static bool KindFromName(std::string_view name, ConfigValue& kind);
    // A parameter of that kind with its empty value (false, zeros, empty text, no options).
    static std::unique_ptr<Param> Create(ConfigValue kind);
};

using ParamPtr = std::unique_ptr<Param>;
using ParamTable = OrderedMap<ParamPtr>;

// Independent copy of a table, every parameter cloned.
ParamTable CloneTable(const ParamTable& table);

class BoolParam final : public Param {
public:
    BoolParam() = default;
    explicit BoolParam(bool v) : value(v) {}
    static constexpr ConfigValue kKind = ConfigValue::Bool;
    ConfigValue Type() const override { return kKind; }
    engine::JsonValue Serialize() const override;
    bool Deserialize(const std::vector<engine::JsonValue>& data, std::string& error) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override { return std::make_unique<BoolParam>(*this); }
    bool value = false;
};

class RangeParam final : public Param {
public:
    RangeParam() = default;
    RangeParam(float v, float mn, float mx) : value(v), min(mn), max(mx) {}
    static constexpr ConfigValue kKind = ConfigValue::Range;
    ConfigValue Type() const override { return kKind; }
    engine::JsonValue Serialize() const override;
    bool Deserialize(const std::vector<engine::JsonValue>& data, std::string& error) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override { return std::make_unique<RangeParam>(*this); }
    float value = 0.0f;
    float min = 0.0f;
    float max = 0.0f;
};

class Vector3Param final : public Param {
public:
    Vector3Param() = default;
    explicit Vector3Param(Vector3 v) : value(v) {}
    static constexpr ConfigValue kKind = ConfigValue::Vector3;
    ConfigValue Type() const override { return kKind; }
    engine::JsonValue Serialize() const override;
    bool Deserialize(const std::vector<engine::JsonValue>& data, std::string& error) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override { return std::make_unique<Vector3Param>(*this); }
    Vector3 value;
};

class Vector2Param final : public Param {
public:
    Vector2Param() = default;
    explicit Vector2Param(Vector2 v) : value(v) {}
    static constexpr ConfigValue kKind = ConfigValue::Vector2;
    ConfigValue Type() const override { return kKind; }
    engine::JsonValue Serialize() const override;
    bool Deserialize(const std::vector<engine::JsonValue>& data, std::string& error) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override { return std::make_unique<Vector2Param>(*this); }
    Vector2 value;
};

class StringParam final : public Param {
public:
    StringParam() = default;
    explicit StringParam(std::string v) : value(std::move(v)) {}
    static constexpr ConfigValue kKind = ConfigValue::String;
    ConfigValue Type() const override { return kKind; }
    engine::JsonValue Serialize() const override;
    bool Deserialize(const std::vector<engine::JsonValue>& data, std::string& error) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override { return std::make_unique<StringParam>(*this); }
    std::string value;
};

class SelectionParam final : public Param {
public:
    SelectionParam() = default;
    SelectionParam(int i, std::vector<std::string> options) : index(i), value(std::move(options)) {}
    static constexpr ConfigValue kKind = ConfigValue::Selection;
    ConfigValue Type() const override { return kKind; }
    engine::JsonValue Serialize() const override;
    bool Deserialize(const std::vector<engine::JsonValue>& data, std::string& error) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override { return std::make_unique<SelectionParam>(*this); }
    // The selected option's text; nullptr when the index is outside the options.
    const std::string* Selected() const;
    int index = 0;
    std::vector<std::string> value;
};

}  // namespace vc
