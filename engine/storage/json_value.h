#pragma once
// A small JSON document model: null, bool, integer, floating number, string, array and object with
// members in insertion order. Copying, comparing and destroying never recurse, so documents nested
// thousands of levels deep are safe. Helpers resolve the "$id"/"$ref" and "$values" conventions.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct JsonMember;

class JsonValue {
public:
    enum class Kind : std::uint8_t { Null, Bool, Integer, Double, String, Array, Object };

    JsonValue() = default;
    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept = default;
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept;
    ~JsonValue();

    static JsonValue Bool(bool value);
    static JsonValue Integer(std::int64_t value);
    static JsonValue Double(double value);
    // A number written the way single-precision values are (7 significant digits).
    static JsonValue Single(float value);
    static JsonValue String(std::string value);
    static JsonValue Array();
    static JsonValue Object();

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isBool() const { return kind_ == Kind::Bool; }
    bool isInteger() const { return kind_ == Kind::Integer; }
    bool isNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Double; }
    bool isString() const { return kind_ == Kind::String; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isObject() const { return kind_ == Kind::Object; }
    // Whether a floating number is written with single precision.
    bool isSingle() const { return single_; }

    bool asBool() const { return bool_; }
    std::int64_t asInteger() const { return integer_; }
    // Integers read as doubles too.
    double asDouble() const { return kind_ == Kind::Integer ? static_cast<double>(integer_) : double_; }
    const std::string& asString() const { return string_; }

    const std::vector<JsonValue>& items() const { return items_; }
    std::vector<JsonValue>& items() { return items_; }
    const std::vector<JsonMember>& members() const { return members_; }
    std::vector<JsonMember>& members() { return members_; }

    // The first member of that name, or nullptr (also when this is not an object).
    const JsonValue* Find(std::string_view key) const;
    JsonValue* Find(std::string_view key);
    JsonValue& Append(JsonValue value);
    JsonValue& Add(std::string key, JsonValue value);

    bool operator==(const JsonValue& other) const;

private:
    void CopyFrom(const JsonValue& other);
    void ReleaseChildren();

    Kind kind_ = Kind::Null;
    bool bool_ = false;
    bool single_ = false;
    std::int64_t integer_ = 0;
    double double_ = 0.0;
    std::string string_;
    std::vector<JsonValue> items_;
    std::vector<JsonMember> members_;
};

struct JsonMember {
    std::string key;
    JsonValue value;
    bool operator==(const JsonMember& other) const = default;
};

// Objects marked with "$id" anywhere in a document, by id, for resolving {"$ref": id}.
class JsonIdIndex {
public:
    explicit JsonIdIndex(const JsonValue& root);
    // The object a {"$ref": ...} object points at; the value itself when it is no reference;
    // nullptr for a reference to an unknown id.
    const JsonValue* Resolve(const JsonValue& value) const;

private:
    std::unordered_map<std::string, const JsonValue*> ids_;
};

// The elements of an array written either bare or wrapped as {"$id"/"$type": ..., "$values": [...]};
// nullptr when the value is neither.
const std::vector<JsonValue>* JsonArrayItems(const JsonValue& value);

}  // namespace engine
