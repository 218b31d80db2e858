#include "framework/save/velmor_serializier.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/core/log.h"
#include "engine/storage/json_reader.h"
#include "engine/storage/json_writer.h"

namespace vc {
namespace stored_detail {
namespace {

struct KnownType {
    std::string_view name;
    StoredKind kind;
};

// These names are accepted whatever type the caller asks for; whether the value then converts is
// decided later. The array size is spelled out, so it must change together with the rows.
constexpr std::array<KnownType, 6> kBuiltIns{{
    {"System.Boolean", StoredKind::Boolean},
    {"System.Int32", StoredKind::Int32},
    {"System.Int64", StoredKind::Int64},
    {"System.Single", StoredKind::Single},
    {"System.Double", StoredKind::Double},
    {"System.String", StoredKind::String},
}};

// Every other type the game stores. Save text can be edited by hand: nothing outside this set is built.
constexpr KnownType kGameTypes[] = {
    {"Game.Vehicle.VehicleList", StoredKind::Enum},
    {"SuicideAchievment+DethType", StoredKind::Enum},
    {"Achievement+SaveLoadAchievmentStruct", StoredKind::Structure},
    {"Loadout", StoredKind::Structure},
    {"System.Collections.Generic.Dictionary`2[[System.Int32],[System.Int32]]", StoredKind::Structure},
    {"System.Collections.Generic.Dictionary`2[[System.String],[System.Boolean]]", StoredKind::Structure},
};

// The caller's own type is tried first, so a type can be rebuilt without a row in either table. An
// empty ownType means there is none, and the test for it keeps an empty "$type" from matching. On
// false, kind is left untouched.
bool FindKind(std::string_view name, std::string_view ownType, StoredKind ownKind, StoredKind& kind) {
    if (!ownType.empty() && name == ownType) {
        kind = ownKind;
        return true;
    }
    for (std::span<const KnownType> table : {std::span<const KnownType>(kBuiltIns), std::span<const KnownType>(kGameTypes)}) {
        for (const KnownType& t : table) {
            if (t.name == name) {
                kind = t.kind;
                return true;
            }
        }
    }
    return false;
}

// JSON has no number form for these three values, so they travel as strings. The spelling must
// match exactly, and out is written only on a match.
bool NonFinite(std::string_view text, double& out) {
    if (text == "NaN") out = std::numeric_limits<double>::quiet_NaN();
    else if (text == "Infinity") out = std::numeric_limits<double>::infinity();
    else if (text == "-Infinity") out = -std::numeric_limits<double>::infinity();
    else return false;
    return true;
}

// The result is a view into the caller's characters, so it must not outlive them.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Only ASCII letters are folded ('A' is 65, plus 32 gives 'a', 97). Other bytes must be equal as
// they are.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + 32) : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] + 32) : b[i];
        if (x != y) return false;
    }
    return true;
}

// Whether the "$content" of a convertible kind has the JSON form that kind is written in.
bool ContentFits(StoredKind kind, const engine::JsonValue& c) {
    // The conversion functions pick an accessor by kind alone, so every convertible kind needs its
    // test here. A structure passes through default; its shape is checked later by its own
    // FromJson.
    switch (kind) {
        case StoredKind::Boolean: return c.isBool();
        case StoredKind::Int32:
            return c.isInteger() && c.asInteger() >= std::numeric_limits<std::int32_t>::min() &&
                   c.asInteger() <= std::numeric_limits<std::int32_t>::max();
        case StoredKind::Int64: return c.isInteger();
        case StoredKind::Single:
        case StoredKind::Double: {
            double d = 0;
            return NumberFromJson(c, d);
        }
        case StoredKind::String: return c.isString();
        case StoredKind::Enum: return c.isString() || c.isInteger();
        default: return true;
    }
}

// Expects out to be empty, because the checks below look at the start and end of the whole string.
// A result of 1.0 becomes 1, and a quoted "NaN" loses its quotes.
void AppendGeneralText(double d, bool single, std::string& out) {
    // Narrowing restores the float that was stored: 0.1f widened to double is about
    // 0.100000001490116, which would otherwise be the value written.
    if (single) engine::JsonWriter::AppendSingle(static_cast<float>(d), out);
    else engine::JsonWriter::AppendDouble(d, out);
    // The stored form always shows a decimal point; plain text does not ("1", not "1.0").
    if (out.size() >= 2 && out.compare(out.size() - 2, 2, ".0") == 0) out.resize(out.size() - 2);
    if (out.size() >= 2 && out.front() == '"') out = out.substr(1, out.size() - 2);
}

}  // namespace

bool IntegerFromJson(const engine::JsonValue& j, std::int64_t& out) {
    if (j.isInteger()) {
        out = j.asInteger();
        return true;
    }
    // A whole floating number ("3.0") is accepted as an integer.
    if (j.kind() == engine::JsonValue::Kind::Double) {
        double d = j.asDouble();
        // The bounds are -2^63, which fits, and 2^63, which is one past the largest int64 and so
        // is excluded; casting it would be undefined. 3.0 gives 3, while 3.5 fails the trunc test.
        if (std::isfinite(d) && std::trunc(d) == d && d >= -9.2233720368547758e18 && d < 9.2233720368547758e18) {
            out = static_cast<std::int64_t>(d);
            return true;
        }
    }
    return false;
}

// Strings count only when they are one of the names NonFinite knows, so "5" in quotes is refused.
// On false, out keeps its value.
bool NumberFromJson(const engine::JsonValue& j, double& out) {
    if (j.isNumber()) {
        out = j.asDouble();
        return true;
    }
    return j.isString() && NonFinite(j.asString(), out);
}

bool EnumFromJson(const engine::JsonValue& j, std::span<const std::string_view> names,
                  std::span<const std::int64_t> values, bool flags, std::int64_t& out) {
    // A number is taken without looking it up in values, which lets the numeric fallback of
    // EnumToJson read back.
    if (j.isInteger()) {
        out = j.asInteger();
        return true;
    }
    if (!j.isString()) return false;
    // names and values are parallel lists. The exact pass runs over all names before the
    // case-insensitive one, so two members that differ only in case still resolve to themselves.
    // value is set only on a match.
    auto lookup = [&](std::string_view name, std::int64_t& value) {
        name = Trim(name);
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return value = values[i], true;
        for (size_t i = 0; i < names.size(); ++i)
            if (EqualsIgnoreCase(names[i], name)) return value = values[i], true;
        return false;
    };
    std::string_view text = j.asString();
    if (!flags) return lookup(text, out);
    // Parts are gathered in a local, so one unknown name fails the whole set and leaves out alone.
    // With A=1 and B=4, "A, B" gives 1|4 = 5. A trailing comma leaves an empty last part, which is
    // looked up like any other name.
    std::int64_t result = 0;
    while (true) {
        size_t comma = text.find(',');
        std::int64_t part = 0;
        if (!lookup(text.substr(0, comma), part)) return false;
        result |= part;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    out = result;
    return true;
}

engine::JsonValue EnumToJson(std::int64_t value, std::span<const std::string_view> names,
                             std::span<const std::int64_t> values, bool flags) {
    // Zero has no bits to split, so even a flags enumeration looks for a member equal to it. Where
    // several members share a value, the first one's name is written.
    if (!flags || value == 0) {
        for (size_t i = 0; i < names.size(); ++i)
            if (values[i] == value) return engine::JsonValue::String(std::string(names[i]));
    } else {
        std::string text;
        std::int64_t covered = 0;
        for (size_t i = 0; i < names.size(); ++i) {
            // A member counts only if all its bits are set. With A=1, B=2 and AB=3, the value 3 is
            // written as "A,B,AB", which still ORs back to 3.
            if (values[i] != 0 && (value & values[i]) == values[i]) {
                if (!text.empty()) text += ',';
                text += names[i];
                covered |= values[i];
            }
        }
        // Names are used only if they account for every bit. With only A=1 and B=2 defined, 9
        // covers just 1, so the number 9 is written instead of losing the 8.
        if (covered == value) return engine::JsonValue::String(std::move(text));
    }
    // A value with no member name is kept as its number, so it still reads back.
    return engine::JsonValue::Integer(value);
}

// Enumerations, structures and null end in the default error. Any nonzero number is true, and so
// is NaN, since it compares unequal to zero.
bool ToBool(const StoredValue& v, bool& out, std::string& error) {
    const engine::JsonValue& c = v.content;
    switch (v.kind) {
        case StoredKind::Boolean: out = c.asBool(); return true;
        case StoredKind::Int32:
        case StoredKind::Int64: out = c.asInteger() != 0; return true;
        case StoredKind::Single:
        case StoredKind::Double: {
            double d = 0;
            NumberFromJson(c, d);
            out = d != 0.0;
            return true;
        }
        case StoredKind::String: {
            std::string_view s = Trim(c.asString());
            if (EqualsIgnoreCase(s, "true")) return out = true, true;
            if (EqualsIgnoreCase(s, "false")) return out = false, true;
            error = "\"" + c.asString() + "\" is not a boolean";
            return false;
        }
        default: error = "a stored " + v.typeName + " does not convert to System.Boolean"; return false;
    }
}

bool ToInt64(const StoredValue& v, std::int64_t& out, std::string& error) {
    const engine::JsonValue& c = v.content;
    switch (v.kind) {
        case StoredKind::Boolean: out = c.asBool() ? 1 : 0; return true;
        case StoredKind::Int32:
        case StoredKind::Int64: out = c.asInteger(); return true;
        case StoredKind::Single:
        case StoredKind::Double: {
            double d = 0;
            NumberFromJson(c, d);
            // Halves round to even, as numeric conversions do.
            double r = std::nearbyint(d);
            // The range is tested after rounding and before the cast. NaN would slip past both
            // comparisons, so the finite test is needed too.
            if (!std::isfinite(r) || r < -9.2233720368547758e18 || r >= 9.2233720368547758e18) {
                error = "the number is too large or too small for an integer";
                return false;
            }
            out = static_cast<std::int64_t>(r);
            return true;
        }
        case StoredKind::String: {
            std::string_view s = Trim(c.asString());
            // std::from_chars does not accept a leading plus sign, so it is removed first.
            if (!s.empty() && s.front() == '+') s.remove_prefix(1);
            auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
            // Parsing must consume the whole text: "12abc" stops after two characters and is
            // refused, though out may already hold 12. Use out only on true.
            if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) {
                error = "\"" + c.asString() + "\" is not an integer";
                return false;
            }
            return true;
        }
        default: error = "a stored " + v.typeName + " does not convert to an integer"; return false;
    }
}

bool ToDouble(const StoredValue& v, double& out, std::string& error) {
    const engine::JsonValue& c = v.content;
    switch (v.kind) {
        case StoredKind::Boolean: out = c.asBool() ? 1.0 : 0.0; return true;
        case StoredKind::Int32:
        // Integers beyond 2^53 may lose their last digits: 9007199254740993 becomes
        // 9007199254740992.
        case StoredKind::Int64: out = static_cast<double>(c.asInteger()); return true;
        case StoredKind::Single:
        case StoredKind::Double: NumberFromJson(c, out); return true;
        case StoredKind::String: {
            std::string_view s = Trim(c.asString());
            if (NonFinite(s, out)) return true;
            if (!s.empty() && s.front() == '+') s.remove_prefix(1);
            if (!engine::JsonReader::ParseDouble(s, out)) {
                error = "\"" + c.asString() + "\" is not a number";
                return false;
            }
            return true;
        }
        default: error = "a stored " + v.typeName + " does not convert to a number"; return false;
    }
}

// Clears out even when the conversion then fails. Booleans are written with a capital, which
// ToBool reads back because it ignores case. An enumeration gives its stored name, or its number
// if it was saved as one.
bool ToText(const StoredValue& v, std::string& out, std::string& error) {
    const engine::JsonValue& c = v.content;
    out.clear();
    switch (v.kind) {
        case StoredKind::Boolean: out = c.asBool() ? "True" : "False"; return true;
        case StoredKind::Int32:
        case StoredKind::Int64: out = std::to_string(c.asInteger()); return true;
        case StoredKind::Single:
        case StoredKind::Double: {
            double d = 0;
            NumberFromJson(c, d);
            AppendGeneralText(d, v.kind == StoredKind::Single, out);
            return true;
        }
        case StoredKind::String: out = c.asString(); return true;
        case StoredKind::Enum:
            out = c.isString() ? c.asString() : std::to_string(c.asInteger());
            return true;
        default: error = "a stored " + v.typeName + " does not convert to System.String"; return false;
    }
}

// The JSON text null succeeds and leaves a value of kind Null, so callers must test isNull. Every
// failure sets error and leaves out as an empty value. For {"$content":5,"$type":"System.Int32"}
// the result is kind Int32 with content 5.
bool Parse(std::string_view text, std::string_view ownType, StoredKind ownKind, StoredValue& out, std::string& error) {
    out = StoredValue{};
    if (text.empty()) {
        error = "No input";
        return false;
    }
    engine::JsonValue json;
    if (!engine::JsonReader::Parse(text, json, error)) return false;
    if (json.isNull()) return true;
    if (!json.isObject()) {
        error = "the stored value is not a JSON object";
        return false;
    }
    const engine::JsonValue* type = json.Find("$type");
    if (type == nullptr || !type->isString()) {
        error = "the stored value has no \"$type\"";
        return false;
    }
    StoredKind kind = StoredKind::Null;
    if (!FindKind(type->asString(), ownType, ownKind, kind)) {
        error = "unknown stored type \"" + type->asString() + "\"";
        return false;
    }
    // The name is copied now because type points into json, whose members are erased or moved
    // below.
    out.typeName = type->asString();
    out.kind = kind;
    engine::JsonValue* content = json.Find("$content");
    if (content != nullptr) {
        // An explicit "$content" wins for structures too, which is how lists and maps without text
        // keys are stored.
        out.content = std::move(*content);
    } else if (kind == StoredKind::Structure) {
        auto& members = json.members();
        // Only the exact tag is dropped. An escaped key such as "$$type" stays among the members
        // for UnescapeMapKey to restore.
        std::erase_if(members, [](const engine::JsonMember& m) { return m.key == "$type"; });
        out.content = std::move(json);
    } else {
        error = "the stored " + out.typeName + " has no \"$content\"";
        out = StoredValue{};
        return false;
    }
    // This catches a tag that disagrees with its content, such as 3000000000 under "System.Int32".
    if (!ContentFits(kind, out.content)) {
        error = "malformed \"$content\" for " + out.typeName;
        out = StoredValue{};
        return false;
    }
    return true;
}

// json is taken by value, so adding the tag does not alter a caller's copy. A value marked
// writtenAsObject that is not a JSON object still gets the "$content" form.
std::string Wrap(engine::JsonValue json, std::string_view typeName, bool writtenAsObject) {
    std::string text;
    if (writtenAsObject && json.isObject()) {
        json.Add("$type", engine::JsonValue::String(std::string(typeName)));
        engine::JsonWriter::Write(json, text);
        return text;
    }
    text.reserve(48);
    text += "{\"$content\":";
    engine::JsonWriter::Write(json, text);
    text += ",\"$type\":";
    engine::JsonWriter::AppendString(typeName, text);
    text += '}';
    return text;
}

void LogSerializeFailure(std::string_view what) { engine::Log::Error(std::string(what)); }

namespace {

// Whether a key is "$type" or "$content" behind `dollars` or more "$".
bool LooksLikeAFormatName(std::string_view key, size_t dollars) {
    // n is the number of leading "$" characters: 2 for "$$type". An empty key or one made only of
    // "$" has no name after them and is never a format name.
    const size_t n = key.find_first_not_of('$');
    if (n == std::string_view::npos || n < dollars) return false;
    const std::string_view name = key.substr(n);
    return name == "type" || name == "content";
}

}  // namespace

// Any format name with at least one "$" gains another: "$type" becomes "$$type" and "$$type"
// becomes "$$$type". A plain "type" is unchanged.
std::string EscapeMapKey(std::string_view key) {
    std::string escaped(key);
    if (LooksLikeAFormatName(key, 1)) escaped.insert(escaped.begin(), '$');
    return escaped;
}

// The threshold is one higher than in EscapeMapKey, because escaped names carry at least two "$".
// Keep the two numbers in step, or keys stop reading back as themselves.
std::string UnescapeMapKey(std::string_view key) {
    return std::string(LooksLikeAFormatName(key, 2) ? key.substr(1) : key);
}

}  // namespace stored_detail

// With no own type given, only the tables decide. "System.Int32[]" is therefore unknown here,
// although the typed overload can rebuild it for a matching vector.
bool VelmorSerializier::JSONDeserialize(std::string_view text, StoredValue& out, std::string& error) {
    return stored_detail::Parse(text, {}, StoredKind::Null, out, error);
}

}  // namespace vc
