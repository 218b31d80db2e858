#pragma once
// VelmorSerializier: the text of every value in the save profile. A value becomes compact, type-tagged
// JSON ({"$content":5,"$type":"System.Int32"}, or an object's members followed by "$type") and is
// rebuilt from it. The storable types are a fixed set: each has a StoredType specialisation (enums a
// StoredEnum one), and a "$type" outside that set is an error, never a way to build something else.
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/storage/json_value.h"
#include "framework/enum_member.h"

namespace vc {

enum class StoredKind : std::uint8_t { Null, Boolean, Int32, Int64, Single, Double, String, Enum, Structure };

// A value rebuilt from stored text, before it is converted to the type a caller asks for.
struct StoredValue {
    StoredKind kind = StoredKind::Null;
    std::string typeName;
    engine::JsonValue content;  // "$content", or an object's members without "$type"

    bool isNull() const { return kind == StoredKind::Null; }
    // Numbers, booleans, strings and enumeration values convert into each other.
    bool isConvertible() const { return kind != StoredKind::Null && kind != StoredKind::Structure; }
};

// What the serializer knows of one storable type: TypeName(), kKind, kWrittenAsObject (members then
// "$type", else wrapped in "$content"), ToJson(value) and FromJson(json, value) -> bool.
template <class T, class Enable = void>
struct StoredType;

// Specialise for each stored enumeration: kTypeName, kFlags, and kMembers (its EnumNames table).
template <class E>
struct StoredEnum;

template <class T>
concept Storable = requires { StoredType<T>::TypeName(); };

namespace stored_detail {
bool ToBool(const StoredValue& value, bool& out, std::string& error);
bool ToInt64(const StoredValue& value, std::int64_t& out, std::string& error);
bool ToDouble(const StoredValue& value, double& out, std::string& error);
bool ToText(const StoredValue& value, std::string& out, std::string& error);
// Parses stored text; `ownType`/`ownKind` name the one non-built-in type the caller can rebuild.
bool Parse(std::string_view text, std::string_view ownType, StoredKind ownKind, StoredValue& out, std::string& error);
std::string Wrap(engine::JsonValue json, std::string_view typeName, bool writtenAsObject);
void LogSerializeFailure(std::string_view what);
// Text map keys that would read as the format's own "$type" or "$content" are written with one more
// "$", and so are keys that look written that way already ("$$type"): every key reads back as itself.
std::string EscapeMapKey(std::string_view key);
std::string UnescapeMapKey(std::string_view key);
bool IntegerFromJson(const engine::JsonValue& json, std::int64_t& out);
bool NumberFromJson(const engine::JsonValue& json, double& out);
bool EnumFromJson(const engine::JsonValue& json, std::span<const std::string_view> names,
                  std::span<const std::int64_t> values, bool flags, std::int64_t& out);
engine::JsonValue EnumToJson(std::int64_t value, std::span<const std::string_view> names,
                             std::span<const std::int64_t> values, bool flags);
}  // namespace stored_detail

// ---- built-in kinds -------------------------------------------------------------------------------

template <>
struct StoredType<bool> {
    static std::string_view TypeName() { return "System.Boolean"; }
    static constexpr StoredKind kKind = StoredKind::Boolean;
    static constexpr bool kWrittenAsObject = false;
    static engine::JsonValue ToJson(bool v) { return engine::JsonValue::Bool(v); }
    static bool FromJson(const engine::JsonValue& j, bool& v) {
        if (j.isBool()) v = j.asBool();
        else if (j.isInteger()) v = j.asInteger() != 0;
        else return false;
        return true;
    }
};

template <class I>
struct StoredIntegerType {
    static constexpr bool kWrittenAsObject = false;
    static engine::JsonValue ToJson(I v) { return engine::JsonValue::Integer(v); }
    static bool FromJson(const engine::JsonValue& j, I& v) {
        std::int64_t wide = 0;
        if (!stored_detail::IntegerFromJson(j, wide)) return false;
        if (wide < std::numeric_limits<I>::min() || wide > std::numeric_limits<I>::max()) return false;
        v = static_cast<I>(wide);
        return true;
    }
};

template <>
struct StoredType<std::int32_t> : StoredIntegerType<std::int32_t> {
    static std::string_view TypeName() { return "System.Int32"; }
    static constexpr StoredKind kKind = StoredKind::Int32;
};

template <>
struct StoredType<std::int64_t> : StoredIntegerType<std::int64_t> {
    static std::string_view TypeName() { return "System.Int64"; }
    static constexpr StoredKind kKind = StoredKind::Int64;
};

template <>
struct StoredType<float> {
    static std::string_view TypeName() { return "System.Single"; }
    static constexpr StoredKind kKind = StoredKind::Single;
    static constexpr bool kWrittenAsObject = false;
    static engine::JsonValue ToJson(float v) { return engine::JsonValue::Single(v); }
    static bool FromJson(const engine::JsonValue& j, float& v) {
        double d = 0;
        if (!stored_detail::NumberFromJson(j, d)) return false;
        v = static_cast<float>(d);
        return true;
    }
};

template <>
struct StoredType<double> {
    static std::string_view TypeName() { return "System.Double"; }
    static constexpr StoredKind kKind = StoredKind::Double;
    static constexpr bool kWrittenAsObject = false;
    static engine::JsonValue ToJson(double v) { return engine::JsonValue::Double(v); }
    static bool FromJson(const engine::JsonValue& j, double& v) { return stored_detail::NumberFromJson(j, v); }
};

template <>
struct StoredType<std::string> {
    static std::string_view TypeName() { return "System.String"; }
    static constexpr StoredKind kKind = StoredKind::String;
    static constexpr bool kWrittenAsObject = false;
    static engine::JsonValue ToJson(const std::string& v) { return engine::JsonValue::String(v); }
    static bool FromJson(const engine::JsonValue& j, std::string& v) {
        if (j.isNull()) v.clear();
        else if (j.isString()) v = j.asString();
        else return false;
        return true;
    }
};

// ---- enumerations: written as member names ("A,B" for sets of flags) ------------------------------

template <class E>
    requires std::is_enum_v<E> && requires { StoredEnum<E>::kTypeName; }
struct StoredType<E> {
    static std::string_view TypeName() { return StoredEnum<E>::kTypeName; }
    static constexpr StoredKind kKind = StoredKind::Enum;
    static constexpr bool kWrittenAsObject = false;

    static engine::JsonValue ToJson(E v) {
        return stored_detail::EnumToJson(static_cast<std::int64_t>(v), Table().names, Table().values,
                                         StoredEnum<E>::kFlags);
    }
    static bool FromJson(const engine::JsonValue& j, E& v) {
        std::int64_t raw = 0;
        if (!stored_detail::EnumFromJson(j, Table().names, Table().values, StoredEnum<E>::kFlags, raw)) return false;
        v = static_cast<E>(raw);
        return true;
    }

private:
    struct Lists {
        std::vector<std::string_view> names;
        std::vector<std::int64_t> values;
    };
    static const Lists& Table() {
        static const Lists lists = [] {
            Lists l;
            for (const auto& m : StoredEnum<E>::kMembers) {
                l.names.push_back(m.name);
                l.values.push_back(static_cast<std::int64_t>(m.value));
            }
            return l;
        }();
        return lists;
    }
};

// ---- containers (as members, and the two stored dictionary kinds) ---------------------------------

template <class T>
    requires Storable<T>
struct StoredType<std::vector<T>> {
    static std::string_view TypeName() {
        static const std::string name = std::string(StoredType<T>::TypeName()) + "[]";
        return name;
    }
    static constexpr StoredKind kKind = StoredKind::Structure;
    static constexpr bool kWrittenAsObject = false;
    static engine::JsonValue ToJson(const std::vector<T>& v) {
        engine::JsonValue list = engine::JsonValue::Array();
        for (const T& item : v) list.Append(StoredType<T>::ToJson(item));
        return list;
    }
    static bool FromJson(const engine::JsonValue& j, std::vector<T>& v) {
        const std::vector<engine::JsonValue>* items = engine::JsonArrayItems(j);
        if (items == nullptr) return false;
        std::vector<T> result(items->size());
        for (size_t i = 0; i < items->size(); ++i)
            if (!StoredType<T>::FromJson((*items)[i], result[i])) return false;
        v = std::move(result);
        return true;
    }
};

template <class K, class V>
std::string StoredDictionaryName() {
    return "System.Collections.Generic.Dictionary`2[[" + std::string(StoredType<K>::TypeName()) + "],[" +
           std::string(StoredType<V>::TypeName()) + "]]";
}

// Text keys: a JSON object with the keys as member names.
template <class V>
    requires Storable<V>
struct StoredType<std::map<std::string, V>> {
    static std::string_view TypeName() {
        static const std::string name = StoredDictionaryName<std::string, V>();
        return name;
    }
    static constexpr StoredKind kKind = StoredKind::Structure;
    static constexpr bool kWrittenAsObject = true;
    static engine::JsonValue ToJson(const std::map<std::string, V>& m) {
        engine::JsonValue object = engine::JsonValue::Object();
        for (const auto& [key, value] : m)
            object.Add(stored_detail::EscapeMapKey(key), StoredType<V>::ToJson(value));
        return object;
    }
    static bool FromJson(const engine::JsonValue& j, std::map<std::string, V>& m) {
        if (!j.isObject()) return false;
        std::map<std::string, V> result;
        for (const engine::JsonMember& member : j.members()) {
            if (member.key == "$type") continue;
            if (!StoredType<V>::FromJson(member.value, result[stored_detail::UnescapeMapKey(member.key)]))
                return false;
        }
        m = std::move(result);
        return true;
    }
};

// Other keys: a list of {"Key":k,"Value":v} objects.
template <class K, class V>
    requires Storable<K> && Storable<V> && (!std::is_same_v<K, std::string>)
struct StoredType<std::map<K, V>> {
    static std::string_view TypeName() {
        static const std::string name = StoredDictionaryName<K, V>();
        return name;
    }
    static constexpr StoredKind kKind = StoredKind::Structure;
    static constexpr bool kWrittenAsObject = false;
    static engine::JsonValue ToJson(const std::map<K, V>& m) {
        engine::JsonValue list = engine::JsonValue::Array();
        for (const auto& [key, value] : m) {
            engine::JsonValue pair = engine::JsonValue::Object();
            pair.Add("Key", StoredType<K>::ToJson(key));
            pair.Add("Value", StoredType<V>::ToJson(value));
            list.Append(std::move(pair));
        }
        return list;
    }
    static bool FromJson(const engine::JsonValue& j, std::map<K, V>& m) {
        const std::vector<engine::JsonValue>* items = engine::JsonArrayItems(j);
        if (items == nullptr) return false;
        std::map<K, V> result;
        for (const engine::JsonValue& pair : *items) {
            const engine::JsonValue* key = pair.Find("Key");
            const engine::JsonValue* value = pair.Find("Value");
            K k{};
            V v{};
            if (key == nullptr || value == nullptr || !StoredType<K>::FromJson(*key, k) ||
                !StoredType<V>::FromJson(*value, v))
                return false;
            result[k] = std::move(v);
        }
        m = std::move(result);
        return true;
    }
};

// For structure writers: reads member `name` into `out`; a missing member keeps `out` as it is.
template <class T>
bool ReadStoredMember(const engine::JsonValue& object, std::string_view name, T& out) {
    const engine::JsonValue* member = object.Find(name);
    return member == nullptr || StoredType<T>::FromJson(*member, out);
}

// ---- the serializer ------------------------------------------------------------------------------

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

class VelmorSerializier {
public:
    VelmorSerializier() = delete;

    // The stored text of a value; std::nullopt (a null reference) is "null". "No---" on failure.
    template <class T>
    static std::string JSONSerialize(const T& value) {
        if constexpr (IsOptional<T>::value) {
            if (!value.has_value()) return "null";
            return JSONSerialize(*value);
        } else {
            static_assert(Storable<T>, "not a storable type");
            try {
                return stored_detail::Wrap(StoredType<T>::ToJson(value), StoredType<T>::TypeName(),
                                           StoredType<T>::kWrittenAsObject);
            } catch (const std::exception& e) {
                stored_detail::LogSerializeFailure(e.what());
                return "No---";
            }
        }
    }

    // Rebuilds a value of any type in the fixed set. False with a reason for empty text ("No input"),
    // invalid JSON and unknown or malformed values.
    static bool JSONDeserialize(std::string_view text, StoredValue& out, std::string& error);

    // Rebuilds text as T: T's own type, or a built-in kind that converts to T (see Convert).
    template <class T>
    static bool JSONDeserialize(std::string_view text, T& out, std::string& error) {
        StoredValue value;
        if (!ParseFor<T>(text, value, error)) return false;
        if (value.isNull()) {
            if constexpr (IsOptional<T>::value) {
                out.reset();
                return true;
            }
            error = "the stored value is null";
            return false;
        }
        return Convert(value, out, error);
    }

    template <class T>
    static bool ParseFor(std::string_view text, StoredValue& out, std::string& error) {
        if constexpr (IsOptional<T>::value) {
            return ParseFor<typename T::value_type>(text, out, error);
        } else {
            return stored_detail::Parse(text, StoredType<T>::TypeName(), StoredType<T>::kKind, out, error);
        }
    }

    // Converts a rebuilt value to T: convertible kinds into each other (an int read as a float, a
    // number as a bool), structures and enumerations only to their own type.
    template <class T>
    static bool Convert(const StoredValue& value, T& out, std::string& error) {
        if constexpr (IsOptional<T>::value) {
            if (value.isNull()) {
                out.reset();
                return true;
            }
            typename T::value_type inner{};
            if (!Convert(value, inner, error)) return false;
            out = std::move(inner);
            return true;
        } else if constexpr (std::is_same_v<T, bool>) {
            return stored_detail::ToBool(value, out, error);
        } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
            std::int64_t wide = 0;
            if (!stored_detail::ToInt64(value, wide, error)) return false;
            if (wide < std::numeric_limits<T>::min() || wide > std::numeric_limits<T>::max()) {
                error = "the value is too large or too small for " + std::string(StoredType<T>::TypeName());
                return false;
            }
            out = static_cast<T>(wide);
            return true;
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            double d = 0;
            if (!stored_detail::ToDouble(value, d, error)) return false;
            out = static_cast<T>(d);
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            return stored_detail::ToText(value, out, error);
        } else {
            if (value.isNull() || value.typeName != StoredType<T>::TypeName()) {
                error = "a stored " + (value.isNull() ? std::string("null") : value.typeName) + " is not a " +
                        std::string(StoredType<T>::TypeName());
                return false;
            }
            T result{};
            if (!StoredType<T>::FromJson(value.content, result)) {
                error = "malformed " + value.typeName;
                return false;
            }
            out = std::move(result);
            return true;
        }
    }
};

}  // namespace vc
