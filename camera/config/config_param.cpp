/*
 * Implements the parameter kinds: their array form, their blending and their copying. In the array
 * form, element 0 is the kind's name and the values start at element 1; Head() writes that name
 * and the Deserialize() methods leave it to the caller to check. Reading goes through local
 * variables that are stored only after all checks pass, so a failed read changes nothing.
 * Interpolate() and Set() compare kinds through As() and ignore a parameter of another kind.
 */
#include "camera/config/config_param.h"

#include <array>

#include "camera/interpolation.h"
#include "framework/enum_member.h"
#include "framework/save/velmor_serializier.h"

namespace vc {
namespace {

// One table serves both directions, writing through KindName() and reading through KindFromName().
// The names are part of the saved format, so renaming one stops existing files from matching.
constexpr auto kKindNames = MakeEnumNames<ConfigValue>({
    {"Bool", ConfigValue::Bool},
    {"Range", ConfigValue::Range},
    {"Vector3", ConfigValue::Vector3},
    {"Vector2", ConfigValue::Vector2},
    {"String", ConfigValue::String},
    {"Selection", ConfigValue::Selection},
});

engine::JsonValue Head(ConfigValue kind) {
    engine::JsonValue array = engine::JsonValue::Array();
    array.Append(engine::JsonValue::String(Param::KindName(kind)));
    return array;
}

// count includes the kind's name. A range asks for 4, so an array of 3 reports 3 values expected
// and 2 found. Extra elements are accepted and left unread.
bool CheckCount(const std::vector<engine::JsonValue>& data, std::size_t count, std::string& error) {
    if (data.size() >= count) return true;
    // The empty array is handled apart because size() - 1 on an unsigned zero would wrap to a huge
    // number.
    error = "expected " + std::to_string(count - 1) + " value(s) after the kind name, found " +
            std::to_string(data.empty() ? 0 : data.size() - 1);
    return false;
}

// Numbers are read with a general conversion: integers and floats alike.
bool ReadFloat(const std::vector<engine::JsonValue>& data, std::size_t i, float& out, std::string& error) {
    // data[i] is not bounds checked here, so CheckCount() has to run first. The index in the
    // message counts the kind's name as element 0.
    double d = 0;
    if (!stored_detail::NumberFromJson(data[i], d)) {
        error = "element " + std::to_string(i) + " is not a number";
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// A failure can leave the first part of out already written, which is why callers pass a scratch
// array and not their own fields.
bool ReadFloats(const std::vector<engine::JsonValue>& data, float* out, std::size_t count, std::string& error) {
    if (!CheckCount(data, count + 1, error)) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!ReadFloat(data, i + 1, out[i], error)) return false;
    return true;
}

// A downcast checked by the kind tag instead of RTTI. It relies on each kind belonging to exactly
// one final class, so a new class must bring its own kKind.
template <class T>
const T* As(const Param& p) {
    return p.Type() == T::kKind ? static_cast<const T*>(&p) : nullptr;
}

}  // namespace

const char* Param::KindName(ConfigValue kind) {
    return kKindNames.NameText(kind);
}

bool Param::KindFromName(std::string_view name, ConfigValue& kind) {
    return kKindNames.Find(name, kind);
}

std::unique_ptr<Param> Param::Create(ConfigValue kind) {
    // All enumerators return from the switch, so null comes back only for a number cast to
    // ConfigValue that names no kind. A new kind needs a case here and a row in the name table.
    switch (kind) {
        case ConfigValue::Bool: return std::make_unique<BoolParam>();
        case ConfigValue::Range: return std::make_unique<RangeParam>();
        case ConfigValue::Vector3: return std::make_unique<Vector3Param>();
        case ConfigValue::Vector2: return std::make_unique<Vector2Param>();
        case ConfigValue::String: return std::make_unique<StringParam>();
        case ConfigValue::Selection: return std::make_unique<SelectionParam>();
    }
    return nullptr;
}

ParamTable CloneTable(const ParamTable& table) {
    ParamTable copy;
    // Entries are put in source order, so the copy keeps the same positions. Cloning is needed
    // because the table owns its parameters through unique_ptr.
    for (const auto& [key, param] : table) copy.Put(key, param->Clone());
    return copy;
}

// ---- Bool ---------------------------------------------------------------------------------------

engine::JsonValue BoolParam::Serialize() const {
    engine::JsonValue a = Head(Type());
    a.Append(engine::JsonValue::Bool(value));
    return a;
}

bool BoolParam::Deserialize(const std::vector<engine::JsonValue>& data, std::string& error) {
    if (!CheckCount(data, 2, error)) return false;
    bool v = false;
    if (!StoredType<bool>::FromJson(data[1], v)) {
        error = "element 1 is not a bool";
        return false;
    }
    value = v;
    return true;
}

// A bool has no halfway state, so it takes the target's value at the first blend step, whatever t
// is.
void BoolParam::Interpolate(const Param&, const Param& p1, float) { Set(p1); }

void BoolParam::Set(const Param& p) {
    if (const auto* other = As<BoolParam>(p)) value = other->value;
}

// ---- Range --------------------------------------------------------------------------------------

engine::JsonValue RangeParam::Serialize() const {
    engine::JsonValue a = Head(Type());
    a.Append(engine::JsonValue::Single(value));
    a.Append(engine::JsonValue::Single(min));
    a.Append(engine::JsonValue::Single(max));
    return a;
}

bool RangeParam::Deserialize(const std::vector<engine::JsonValue>& data, std::string& error) {
    float v[3]{};
    // The order is value, min, max: an array of "Range", 5, 1, 10 gives value 5 with limits 1 and
    // 10.
    if (!ReadFloats(data, v, 3, error)) return false;
    value = v[0];
    min = v[1];
    max = v[2];
    return true;
}

void RangeParam::Interpolate(const Param& p0, const Param& p1, float t) {
    const auto* a = As<RangeParam>(p0);
    const auto* b = As<RangeParam>(p1);
    // Both ends must be ranges; if either is not, the parameter keeps its present value and
    // limits.
    if (a == nullptr || b == nullptr) return;
    // The limits blend with the same t as the value, so they travel together between modes. Each
    // line reads just the field it writes, so the result also holds when p0 or p1 is this very
    // parameter.
    value = Interpolation::LerpS2(a->value, b->value, t);
    min = Interpolation::LerpS2(a->min, b->min, t);
    max = Interpolation::LerpS2(a->max, b->max, t);
}

void RangeParam::Set(const Param& p) {
    if (const auto* other = As<RangeParam>(p)) {
        value = other->value;
        min = other->min;
        max = other->max;
    }
}

// ---- Vector3 ------------------------------------------------------------------------------------

engine::JsonValue Vector3Param::Serialize() const {
    engine::JsonValue a = Head(Type());
    a.Append(engine::JsonValue::Single(value.x));
    a.Append(engine::JsonValue::Single(value.y));
    a.Append(engine::JsonValue::Single(value.z));
    return a;
}

bool Vector3Param::Deserialize(const std::vector<engine::JsonValue>& data, std::string& error) {
    float v[3]{};
    if (!ReadFloats(data, v, 3, error)) return false;
    value = Vector3(v[0], v[1], v[2]);
    return true;
}

void Vector3Param::Interpolate(const Param& p0, const Param& p1, float t) {
    const auto* a = As<Vector3Param>(p0);
    const auto* b = As<Vector3Param>(p1);
    if (a == nullptr || b == nullptr) return;
    // The components blend separately with the same t, and the new vector is complete before it is
    // assigned, so p0 or p1 may be this parameter.
    value = Vector3(Interpolation::LerpS2(a->value.x, b->value.x, t), Interpolation::LerpS2(a->value.y, b->value.y, t),
                    Interpolation::LerpS2(a->value.z, b->value.z, t));
}

void Vector3Param::Set(const Param& p) {
    if (const auto* other = As<Vector3Param>(p)) value = other->value;
}

// ---- Vector2 ------------------------------------------------------------------------------------

engine::JsonValue Vector2Param::Serialize() const {
    engine::JsonValue a = Head(Type());
    a.Append(engine::JsonValue::Single(value.x));
    a.Append(engine::JsonValue::Single(value.y));
    return a;
}

bool Vector2Param::Deserialize(const std::vector<engine::JsonValue>& data, std::string& error) {
    float v[2]{};
    if (!ReadFloats(data, v, 2, error)) return false;
    value = Vector2(v[0], v[1]);
    return true;
}

void Vector2Param::Interpolate(const Param& p0, const Param& p1, float t) {
    const auto* a = As<Vector2Param>(p0);
    const auto* b = As<Vector2Param>(p1);
    // As with the other numeric kinds, a mismatch at either end leaves the value as it was.
    if (a == nullptr || b == nullptr) return;
    value = Vector2(Interpolation::LerpS2(a->value.x, b->value.x, t), Interpolation::LerpS2(a->value.y, b->value.y, t));
}

void Vector2Param::Set(const Param& p) {
    if (const auto* other = As<Vector2Param>(p)) value = other->value;
}

// ---- String -------------------------------------------------------------------------------------

engine::JsonValue StringParam::Serialize() const {
    engine::JsonValue a = Head(Type());
    a.Append(engine::JsonValue::String(value));
    return a;
}

bool StringParam::Deserialize(const std::vector<engine::JsonValue>& data, std::string& error) {
    if (!CheckCount(data, 2, error)) return false;
    // Only a real JSON string passes; a number or bool is refused and not turned into text.
    if (!data[1].isString()) {
        error = "element 1 is not a text";
        return false;
    }
    value = data[1].asString();
    return true;
}

// Text cannot be blended either: the target's text appears at the first step, and Set() ignores a
// target of another kind.
void StringParam::Interpolate(const Param&, const Param& p1, float) { Set(p1); }

void StringParam::Set(const Param& p) {
    // Only copies when the text differs, so the per-frame blend does not allocate.
    if (const auto* other = As<StringParam>(p); other != nullptr && other->value != value) value = other->value;
}

// ---- Selection ----------------------------------------------------------------------------------

engine::JsonValue SelectionParam::Serialize() const {
    // The index comes first and the options fill the rest of the array, so their number is not
    // stored: it follows from the array's length.
    engine::JsonValue a = Head(Type());
    a.Append(engine::JsonValue::Integer(index));
    for (const std::string& option : value) a.Append(engine::JsonValue::String(option));
    return a;
}

bool SelectionParam::Deserialize(const std::vector<engine::JsonValue>& data, std::string& error) {
    // Only the index is required; an array without options is valid and yields an empty list.
    if (!CheckCount(data, 2, error)) return false;
    std::int32_t i = 0;
    if (!StoredType<std::int32_t>::FromJson(data[1], i)) {
        error = "element 1 is not a whole number";
        return false;
    }
    std::vector<std::string> options;
    for (std::size_t k = 2; k < data.size(); ++k) {
        if (!data[k].isString()) {
            error = "element " + std::to_string(k) + " is not a text";
            return false;
        }
        options.push_back(data[k].asString());
    }
    // Stored only now, after the last option was checked, so a bad option late in the array leaves
    // both the index and the old list intact. The index is not compared with the number of options
    // here; Selected() handles one that is out of range.
    index = i;
    value = std::move(options);
    return true;
}

// Only the index is taken over, at the first step and regardless of t. The option list stays this
// parameter's own, so the per-frame blend copies no strings.
void SelectionParam::Interpolate(const Param&, const Param& p1, float) {
    if (const auto* other = As<SelectionParam>(p1)) index = other->index;
}

void SelectionParam::Set(const Param& p) {
    if (const auto* other = As<SelectionParam>(p)) index = other->index;
}

const std::string* SelectionParam::Selected() const {
    // With two options, index 1 gives the second, while 2 or -1 gives null. The sign is tested
    // before the cast to an unsigned type.
    if (index < 0 || static_cast<std::size_t>(index) >= value.size()) return nullptr;
    // Points into the option list, so the pointer is good only until the list is replaced, as
    // Deserialize() does, or the parameter is destroyed.
    return &value[static_cast<std::size_t>(index)];
}

}  // namespace vc
