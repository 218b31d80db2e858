/*
 * Holds camera tuning as one table of typed parameters per mode and blends between modes over
 * time. A subclass fills Params in LoadDefault and calls FinishLoad, which reads a JSON file over
 * those values and seeds currParams and oldParams. SetCameraMode snapshots currParams into
 * oldParams, and Update moves currParams from that snapshot towards the current mode's table. That
 * blend pairs parameters by position, so Normalize has to run after any change to the keys.
 * Key-only getters serve the current mode, some from the blended values.
 */
#include "camera/config/config.h"

#include <cmath>

#include "camera/config/config_live_window.h"
#include "camera/config/io.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/json_reader.h"
#include "framework/save/velmor_serializier.h"

namespace vc {
namespace config_detail {

// The whole config text: its root object, tags and all, as the serializer hands it over.
struct ConfigText {
    engine::JsonValue root;
};

// Type names in .NET's notation. ReadRoot and the unwrap helpers compare them letter for letter
// and Serialize writes them, so a changed character here makes files that carry the present names
// fail those checks.
constexpr std::string_view kRootType = "System.Collections.Generic.Dictionary`2[[System.String],[System.Object]]";
constexpr std::string_view kModeType = kRootType;
constexpr std::string_view kTransitionsType =
    "System.Collections.Generic.Dictionary`2[[System.String],[System.Single]]";
constexpr std::string_view kArrayType = "System.Object[]";

}  // namespace config_detail

// Has to stand before the JSONSerialize and JSONDeserialize calls further down, because a template
// may not be specialized after a use has instantiated it.
template <>
struct StoredType<config_detail::ConfigText> {
    static std::string_view TypeName() { return config_detail::kRootType; }
    static constexpr StoredKind kKind = StoredKind::Structure;
    static constexpr bool kWrittenAsObject = true;
    static engine::JsonValue ToJson(const config_detail::ConfigText& v) { return v.root; }
    static bool FromJson(const engine::JsonValue& j, config_detail::ConfigText& v) {
        if (!j.isObject()) return false;
        v.root = j;
        return true;
    }
};

namespace {

using config_detail::kArrayType;
using config_detail::kModeType;
using config_detail::kTransitionsType;

// Created on first use, so it does not depend on static initialization order. The string ends in
// '/' at all times, since callers append a file name straight to it.
std::string& BuiltInDirStorage() {
    static std::string dir = std::string(VANTAGE_CONTENT_DIR) + "/data/Config/";
    return dir;
}

bool IsScalarType(std::string_view name) {
    return name == "System.String" || name == "System.Single" || name == "System.Double" ||
           name == "System.Int32" || name == "System.Int64" || name == "System.Boolean";
}

// Null for a non-object, an object without the tag and a tag that is not a string. The pointer
// reaches into v and lives only as long as v does.
const engine::JsonValue* TypeTag(const engine::JsonValue& v) {
    if (!v.isObject()) return nullptr;
    const engine::JsonValue* tag = v.Find("$type");
    return tag != nullptr && tag->isString() ? tag : nullptr;
}

// A scalar, bare or wrapped as {"$content": x, "$type": "System.Single"}.
bool UnwrapScalar(const engine::JsonValue& v, engine::JsonValue& out, std::string& error) {
    if (const engine::JsonValue* tag = TypeTag(v)) {
        const engine::JsonValue* content = v.Find("$content");
        if (!IsScalarType(tag->asString())) {
            error = "unknown \"$type\" \"" + tag->asString() + "\"";
            return false;
        }
        if (content == nullptr) {
            error = "a \"" + tag->asString() + "\" without \"$content\"";
            return false;
        }
        out = *content;
        return true;
    }
    out = v;
    return true;
}

// A parameter's array, bare or wrapped as {"$content": [...], "$type": "System.Object[]"}.
const engine::JsonValue* UnwrapArray(const engine::JsonValue& v, std::string& error) {
    if (v.isArray()) return &v;
    if (const engine::JsonValue* tag = TypeTag(v)) {
        if (tag->asString() != kArrayType) {
            error = "unknown \"$type\" \"" + tag->asString() + "\"";
            return nullptr;
        }
        const engine::JsonValue* content = v.Find("$content");
        if (content != nullptr && content->isArray()) return content;
    }
    error = "the value is not an array";
    return nullptr;
}

engine::JsonValue Tagged(engine::JsonValue content, std::string_view type) {
    engine::JsonValue wrapped = engine::JsonValue::Object();
    wrapped.Add("$content", std::move(content));
    wrapped.Add("$type", engine::JsonValue::String(std::string(type)));
    return wrapped;
}

std::string_view ScalarType(const engine::JsonValue& v) {
    switch (v.kind()) {
        case engine::JsonValue::Kind::Bool: return "System.Boolean";
        case engine::JsonValue::Kind::Integer: return "System.Int32";
        case engine::JsonValue::Kind::Double: return "System.Single";
        default: return "System.String";
    }
}

// Moves the keys of `order` to the front, in its order; the rest keep theirs after them.
void OrderLike(ParamTable& table, const ParamTable& order) {
    // The size test comes first so at(i) stays in range. Extra keys behind an aligned front are
    // allowed, so a table already in order is not rebuilt.
    bool aligned = table.size() >= order.size();
    for (std::size_t i = 0; aligned && i < order.size(); ++i) aligned = table.at(i).first == order.at(i).first;
    if (aligned) return;
    std::vector<ParamTable::Entry> entries = table.TakeEntries();
    std::vector<ParamTable::Entry> sorted;
    sorted.reserve(entries.size());
    // With order [A, B] and table [C, B, A] this loop takes A, then B, and the loop after it
    // appends C. A key of order that the table lacks is passed over.
    for (const auto& [key, param] : order) {
        for (auto& e : entries) {
            if (e.second != nullptr && e.first == key) {
                sorted.push_back(std::move(e));
                e.second = nullptr;
                break;
            }
        }
    }
    for (auto& e : entries)
        if (e.second != nullptr) sorted.push_back(std::move(e));
    table.Reorder(std::move(sorted));
}

}  // namespace

Config::Config() = default;

// A deep copy: the tables own their parameters through pointers, so each one is cloned and edits
// to one config leave the other alone. liveWindow_ is not copied, since a window is built for one
// config.
Config::Config(const Config& other)
    : GameBehaviour(other),
      Transitions(other.Transitions),
      currentMode(other.currentMode),
      transitionTime(other.transitionTime),
      currParams(CloneTable(other.currParams)),
      oldParams(CloneTable(other.oldParams)),
      ResourceAsset(other.ResourceAsset),
      hasResourceAsset(other.hasResourceAsset),
      TransitCallback(other.TransitCallback),
      TransitionStartCallback(other.TransitionStartCallback),
      ModeIndex(other.ModeIndex),
      enableLiveGUI(other.enableLiveGUI),
      scrolling(other.scrolling),
      WindowPos(other.WindowPos),
      WindowSize(other.WindowSize),
      modeIndex(other.modeIndex),
      showTransitions(other.showTransitions) {
    for (const auto& [name, table] : other.Params) Params.Put(name, CloneTable(table));
}
Config::~Config() = default;

void Config::Awake() { LoadDefault(); }

void Config::OnDestroy() {
    if (liveWindow_ != nullptr) liveWindow_->Close();
    liveWindow_.reset();
}

void Config::LoadDefault() {
    Normalize("");
    currentMode = "Default";
    transitionTime = 0.0f;
    if (const ParamTable* defaults = Params.Find("Default")) CopyInto(currParams, *defaults);
    // When Default exists, both ends of the blend now hold its values, so the time that runs from
    // zero here shows no change.
    if (const ParamTable* current = Params.Find(currentMode)) CopyInto(oldParams, *current);
    // CopyInto may have appended parameters, so the order is restored for Update's pairing by
    // index.
    Normalize("");
}

// ---- mode control -------------------------------------------------------------------------------

bool Config::SetCameraMode(std::string_view mode) {
    // An unknown mode or the one already active changes nothing, so a caller may ask for the same
    // mode every frame without restarting the blend.
    if (!Params.Contains(mode) || mode == currentMode) return false;
    const std::string newMode(mode);
    if (TransitionStartCallback) TransitionStartCallback(currentMode, newMode);
    currentMode = newMode;
    transitionTime = 0.0f;
    // The snapshot is taken from the blended values, not from the old mode's table, so a switch in
    // the middle of a blend goes on from where the values stand instead of jumping.
    CopyInto(oldParams, currParams);
    return true;
}

// Progress of the blend from 0 to 1, not seconds. With a transition of 0.25 and 0.1 seconds
// elapsed it gives 0.4; from 0.25 on it stays at 1. A mode with no time, or a time of zero, counts
// as finished, which also avoids dividing by zero.
float Config::GetTransitionTime(std::string_view mode) const {
    const float* time = Transitions.Find(mode);
    if (time == nullptr || *time <= 0.0f) return 1.0f;
    return std::min(transitionTime / *time, 1.0f);
}

void Config::Update() {
    transitionTime += Time::deltaTime();
    const float t = GetTransitionTime(currentMode);
    // The callback sees only progress strictly between the ends: the step that reaches 1 is not
    // reported.
    if (t > 0.0f && t < 1.0f && TransitCallback) TransitCallback(currentMode, t);
    if (Params.empty()) return;
    const ParamTable* target = Params.Find(currentMode);
    if (target == nullptr) return;
    // Normalize keeps the first mode's keys at the front of every table, in one order.
    const std::size_t count = Params.at(0).second.size();
    // Guards the at(i) calls below against a table that has not been normalized. Keys a mode holds
    // beyond the first count are not blended.
    if (target->size() < count || currParams.size() < count || oldParams.size() < count) return;
    for (std::size_t i = 0; i < count; ++i)
        currParams.at(i).second->Interpolate(*oldParams.at(i).second, *target->at(i).second, t);
    // A window that exists is still updated when the flag is off, because that is the call that
    // hides it.
    if (enableLiveGUI || liveWindow_ != nullptr) UpdateLiveWindow(enableLiveGUI);
}

void Config::AddMode(std::string_view cfgName) {
    if (Params.Contains(cfgName)) {
        Log::Error(std::string(ClassName()) + ": the config mode \"" + std::string(cfgName) + "\" already exists");
        return;
    }
    const ParamTable* defaults = Params.Find("Default");
    Params.Put(cfgName, defaults != nullptr ? CloneTable(*defaults) : ParamTable{});
    Transitions.Put(cfgName, DefaultTransitionTime);
    Normalize("");
}

void Config::DeleteMode(std::string_view cfgName) {
    Params.Erase(cfgName);
    Transitions.Erase(cfgName);
    ModeIndex = 0;
    Normalize("");
}

// ---- reading ------------------------------------------------------------------------------------

const Param* Config::CurrentParam(std::string_view key) const {
    const ParamPtr* p = currParams.Find(key);
    return p != nullptr ? p->get() : nullptr;
}

// Looks in the mode's own table, which the blend never writes. Null stands for an unknown mode and
// an unknown key alike.
const Param* Config::ModeParam(std::string_view mode, std::string_view key) const {
    const ParamTable* table = Params.Find(mode);
    if (table == nullptr) return nullptr;
    const ParamPtr* p = table->Find(key);
    return p != nullptr ? p->get() : nullptr;
}

Param* Config::ModeParam(std::string_view mode, std::string_view key) {
    ParamTable* table = Params.Find(mode);
    if (table == nullptr) return nullptr;
    ParamPtr* p = table->Find(key);
    return p != nullptr ? p->get() : nullptr;
}

namespace {
// Checks the kind before the static_cast, so a null pointer or another kind yields null instead of
// a bad cast. The caller must pass the T that belongs to kind, as nothing here compares the two.
template <class T>
const T* OfKind(const Param* p, ConfigValue kind) {
    return p != nullptr && p->Type() == kind ? static_cast<const T*>(p) : nullptr;
}
template <class T>
T* OfKind(Param* p, ConfigValue kind) {
    return p != nullptr && p->Type() == kind ? static_cast<T*>(p) : nullptr;
}

void LogMissing(const char* className, std::string_view what, std::string_view key) {
    Log::Error(std::string(className) + ": no " + std::string(what) + " parameter \"" + std::string(key) + "\"");
}
}  // namespace

float Config::GetFloat(std::string_view key) const {
    if (const auto* p = OfKind<RangeParam>(CurrentParam(key), ConfigValue::Range)) return p->value;
    LogMissing(ClassName(), "Range", key);
    return 0.0f;
}

Vector3 Config::GetVector3(std::string_view key) const {
    if (const auto* p = OfKind<Vector3Param>(CurrentParam(key), ConfigValue::Vector3)) return p->value;
    LogMissing(ClassName(), "Vector3", key);
    return Vector3();
}

Vector2 Config::GetVector2(std::string_view key) const {
    if (const auto* p = OfKind<Vector2Param>(CurrentParam(key), ConfigValue::Vector2)) return p->value;
    LogMissing(ClassName(), "Vector2", key);
    return Vector2();
}

// Held under the key and of the asked kind: a yes for another kind would send the reader to a getter that fails.
bool Config::IsFloat(std::string_view key) const { return OfKind<RangeParam>(CurrentParam(key), ConfigValue::Range); }

bool Config::IsVector3(std::string_view key) const {
    return OfKind<Vector3Param>(CurrentParam(key), ConfigValue::Vector3);
}

// Booleans, strings and selections come from the current mode's table rather than from currParams,
// so they take the new mode's value as soon as SetCameraMode returns, with no blend.
bool Config::GetBool(std::string_view key) const {
    if (const auto* p = OfKind<BoolParam>(ModeParam(currentMode, key), ConfigValue::Bool)) return p->value;
    LogMissing(ClassName(), "Bool", key);
    return false;
}

bool Config::IsBool(std::string_view key) const {
    return OfKind<BoolParam>(ModeParam(currentMode, key), ConfigValue::Bool);
}

// The pointer reaches into the stored parameter: later writes show through it, and it dangles once
// that parameter is destroyed, for instance with its mode.
const std::string* Config::GetString(std::string_view key) const {
    if (const auto* p = OfKind<StringParam>(ModeParam(currentMode, key), ConfigValue::String)) return &p->value;
    LogMissing(ClassName(), "String", key);
    return nullptr;
}

const std::string* Config::GetSelection(std::string_view key) const {
    if (const auto* p = OfKind<SelectionParam>(ModeParam(currentMode, key), ConfigValue::Selection))
        return p->Selected();
    LogMissing(ClassName(), "Selection", key);
    return nullptr;
}

// Bounds come unblended from the current mode's table, so during a transition between modes with
// different ranges GetFloat may lie outside them.
float Config::GetFloatMin(std::string_view key) const {
    if (const auto* p = OfKind<RangeParam>(ModeParam(currentMode, key), ConfigValue::Range)) return p->min;
    LogMissing(ClassName(), "Range", key);
    return 0.0f;
}

float Config::GetFloatMax(std::string_view key) const {
    if (const auto* p = OfKind<RangeParam>(ModeParam(currentMode, key), ConfigValue::Range)) return p->max;
    LogMissing(ClassName(), "Range", key);
    return 0.0f;
}

Vector3 Config::GetVector3Direct(std::string_view key) const {
    if (const auto* p = OfKind<Vector3Param>(ModeParam(currentMode, key), ConfigValue::Vector3)) return p->value;
    LogMissing(ClassName(), "Vector3", key);
    return Vector3();
}

// The getters that take a mode return a fallback silently on a miss, unlike the key-only ones,
// which log it.
bool Config::GetBool(std::string_view mode, std::string_view key) const {
    const auto* p = OfKind<BoolParam>(ModeParam(mode, key), ConfigValue::Bool);
    return p != nullptr && p->value;
}

// A result of -1 stands for no such Range parameter, so it cannot be told from a stored -1.
float Config::GetFloat(std::string_view mode, std::string_view key) const {
    const auto* p = OfKind<RangeParam>(ModeParam(mode, key), ConfigValue::Range);
    return p != nullptr ? p->value : -1.0f;
}

float Config::GetFloatMin(std::string_view mode, std::string_view key) const {
    const auto* p = OfKind<RangeParam>(ModeParam(mode, key), ConfigValue::Range);
    return p != nullptr ? p->min : -1.0f;
}

float Config::GetFloatMax(std::string_view mode, std::string_view key) const {
    const auto* p = OfKind<RangeParam>(ModeParam(mode, key), ConfigValue::Range);
    return p != nullptr ? p->max : -1.0f;
}

const std::string* Config::GetString(std::string_view mode, std::string_view key) const {
    const auto* p = OfKind<StringParam>(ModeParam(mode, key), ConfigValue::String);
    return p != nullptr ? &p->value : nullptr;
}

const std::string* Config::GetSelection(std::string_view mode, std::string_view key) const {
    const auto* p = OfKind<SelectionParam>(ModeParam(mode, key), ConfigValue::Selection);
    return p != nullptr ? p->Selected() : nullptr;
}

Vector2 Config::GetVector2(std::string_view mode, std::string_view key) const {
    const auto* p = OfKind<Vector2Param>(ModeParam(mode, key), ConfigValue::Vector2);
    return p != nullptr ? p->value : Vector2();
}

Vector3 Config::GetVector3(std::string_view mode, std::string_view key) const {
    const auto* p = OfKind<Vector3Param>(ModeParam(mode, key), ConfigValue::Vector3);
    return p != nullptr ? p->value : Vector3();
}

// ---- writing one mode's table -------------------------------------------------------------------

void Config::SetBool(std::string_view mode, std::string_view key, bool value) {
    // The setters change parameters that exist and never add one: a wrong mode, key or kind is
    // ignored. They write the mode's table, so for the current mode the value reaches currParams
    // through the blend in Update.
    if (auto* p = OfKind<BoolParam>(ModeParam(mode, key), ConfigValue::Bool)) p->value = value;
}

void Config::SetFloat(std::string_view mode, std::string_view key, float value) {
    if (auto* p = OfKind<RangeParam>(ModeParam(mode, key), ConfigValue::Range)) p->value = value;
}

void Config::SetString(std::string_view mode, std::string_view key, std::string_view value) {
    if (auto* p = OfKind<StringParam>(ModeParam(mode, key), ConfigValue::String)) p->value = std::string(value);
}

void Config::SetVector2(std::string_view mode, std::string_view key, Vector2 value) {
    if (auto* p = OfKind<Vector2Param>(ModeParam(mode, key), ConfigValue::Vector2)) p->value = value;
}

void Config::SetVector3(std::string_view mode, std::string_view key, Vector3 value) {
    if (auto* p = OfKind<Vector3Param>(ModeParam(mode, key), ConfigValue::Vector3)) p->value = value;
}

// Takes the first option with this text. Text that is not among the options leaves the old choice
// in place.
void Config::SetSelection(std::string_view mode, std::string_view key, std::string_view option) {
    auto* p = OfKind<SelectionParam>(ModeParam(mode, key), ConfigValue::Selection);
    if (p == nullptr) return;
    for (std::size_t i = 0; i < p->value.size(); ++i) {
        if (p->value[i] == option) {
            p->index = static_cast<int>(i);
            return;
        }
    }
}

void Config::SetSelection(std::string_view mode, std::string_view key, int index) {
    if (auto* p = OfKind<SelectionParam>(ModeParam(mode, key), ConfigValue::Selection)) p->index = index;
}

// ---- table building -----------------------------------------------------------------------------

ParamTable& Config::Mode(std::string_view name) {
    if (ParamTable* table = Params.Find(name)) return *table;
    return Params.Put(name, ParamTable{});
}

// Called by a subclass once Params holds its built-in values. The order counts: default times
// first, then the file over both, then the base reset that copies the result into currParams and
// oldParams. Clearing Transitions drops times left from an earlier load.
void Config::FinishLoad() {
    Transitions.Clear();
    for (const auto& [name, table] : Params) Transitions.Put(name, DefaultTransitionTime);
    Deserialize(DefaultConfigPath());
    // The explicit Config:: skips virtual dispatch; a plain LoadDefault() would call the subclass
    // again, which calls FinishLoad, without end.
    Config::LoadDefault();
}

void Config::Put(ParamTable& table, std::string_view key, ParamPtr param) { table.Put(key, std::move(param)); }

// Existing parameters of the same kind are overwritten in place and others are cloned in, so the
// two tables never share a parameter. Keys found only in target stay.
void Config::CopyInto(ParamTable& target, const ParamTable& source) {
    for (const auto& [key, param] : source) {
        ParamPtr* existing = target.Find(key);
        if (existing != nullptr && (*existing)->Type() == param->Type()) (*existing)->Set(*param);
        else target.Put(key, param->Clone());
    }
}

// Makes the first mode the pattern for the other tables: afterwards they start with its keys, in
// its order and with its kinds, and may keep extra keys behind them. The first mode's own table is
// not changed, so it can be walked while the others are filled.
void Config::Normalize(std::string_view file) {
    if (Params.empty()) return;
    const std::string firstName = Params.at(0).first;
    const ParamTable& first = Params.at(0).second;
    for (std::size_t m = 0; m < Params.size(); ++m) {
        auto& [modeName, table] = Params.at(m);
        if (m > 0) {
            for (const auto& [key, param] : first) {
                ParamPtr* own = table.Find(key);
                if (own != nullptr && (*own)->Type() == param->Type()) continue;
                if (own != nullptr) {
                    Log::Error(std::string(ClassName()) + ": " + std::string(file.empty() ? "tables" : file) +
                               ": \"" + modeName + "\" / \"" + key + "\" is a " + Param::KindName((*own)->Type()) +
                               ", not a " + Param::KindName(param->Type()) + " as in \"" + firstName +
                               "\"; the value of \"" + firstName + "\" is used");
                }
                // A mode added by a file without some keys takes them from the first mode.
                table.Put(key, param->Clone());
            }
            OrderLike(table, first);
        }
        // Modes without a transition time blend in the usual quarter second.
        if (!Transitions.Contains(modeName)) Transitions.Put(modeName, DefaultTransitionTime);
    }
    // Blend values that lack a key or hold another kind take it from the current mode where it has
    // the key, and from the first mode otherwise. The loop above has already settled the mode
    // tables, so the kinds agree here.
    const ParamTable* current = Params.Find(currentMode);
    for (ParamTable* values : {&currParams, &oldParams}) {
        if (values->empty() && currentMode.empty()) continue;  // not loaded yet
        for (const auto& [key, param] : first) {
            ParamPtr* own = values->Find(key);
            if (own != nullptr && (*own)->Type() == param->Type()) continue;
            const ParamPtr* source = current != nullptr ? current->Find(key) : nullptr;
            values->Put(key, (source != nullptr ? *source : param)->Clone());
        }
        OrderLike(*values, first);
    }
}

// ---- files --------------------------------------------------------------------------------------

std::string Config::BuiltInDir() { return BuiltInDirStorage(); }

// An empty argument restores the default folder; handling it first also keeps back() from being
// called on an empty string. A path without a closing slash gets one, so /data/cfg becomes
// /data/cfg/.
void Config::SetBuiltInDir(std::string dir) {
    if (dir.empty()) dir = std::string(VANTAGE_CONTENT_DIR) + "/data/Config/";
    if (dir.back() != '/') dir += '/';
    BuiltInDirStorage() = std::move(dir);
}

std::string Config::DefaultConfigPath() const {
    return engine::DataFolder::Path() + "/" + ResourceDirRel + ClassName() + ".json";
}

// hasResourceAsset tells an absent file from an empty one. After a failed read it is false, so the
// next Deserialize that needs the text tries the disk again; after a success the text is reused
// until this is called.
void Config::RefreshResourceAsset() {
    std::optional<std::string> text = IO::ReadTextFile(BuiltInDir() + ClassName() + ".json");
    ResourceAsset = text.value_or(std::string());
    hasResourceAsset = text.has_value();
}

void Config::Deserialize(const std::string& file) {
    std::string source = file;
    std::string text = IO::ReadTextFile(file).value_or(std::string());
    // An absent file and an empty one are treated alike: both fall back to the built-in asset.
    // source changes with the text so that messages name the file actually used.
    if (text.empty()) {
        if (!hasResourceAsset) RefreshResourceAsset();
        text = ResourceAsset;
        source = BuiltInDir() + ClassName() + ".json";
    }
    if (text.empty()) return;

    const std::string who = std::string(ClassName()) + ": " + source;
    engine::JsonValue json;
    std::string error;
    if (!engine::JsonReader::Parse(text, json, error)) {
        Log::Error(who + " is not valid JSON (" + error + "); the built-in values stand");
        return;
    }
    if (!json.isObject()) {
        Log::Error(who + ": the root is not an object; the built-in values stand");
        return;
    }
    // A tagged root goes through the serializer, with ConfigText describing the expected type; an
    // untagged object is used as parsed.
    if (TypeTag(json) != nullptr) {
        config_detail::ConfigText doc;
        if (!VelmorSerializier::JSONDeserialize(text, doc, error)) {
            Log::Error(who + ": \"$type\": " + error + "; the built-in values stand");
            return;
        }
        json = std::move(doc.root);
    }
    ReadRoot(json, source);
    // The file may have added modes or keys, so order and absent keys are settled before anything
    // blends.
    Normalize(source);
}

// Reads each entry by itself: a bad one is logged and skipped, and its neighbours still load.
// Tables change only in the two Put calls, after an entry has passed its checks.
void Config::ReadRoot(const engine::JsonValue& root, const std::string& file) {
    const std::string who = std::string(ClassName()) + ": " + file;
    std::string error;
    for (const engine::JsonMember& member : root.members()) {
        if (member.key == "$type" || !member.value.isObject()) continue;
        const bool transitions = member.key == "Transitions";
        if (const engine::JsonValue* tag = TypeTag(member.value)) {
            const std::string& name = tag->asString();
            if (name != kModeType && name != kTransitionsType) {
                Log::Error(who + ": \"" + member.key + "\": unknown \"$type\" \"" + name + "\"; skipped");
                continue;
            }
        }
        for (const engine::JsonMember& entry : member.value.members()) {
            if (entry.key == "$type") continue;
            error.clear();
            const std::string where = who + ": \"" + member.key + "\" / \"" + entry.key + "\": ";
            if (transitions) {
                engine::JsonValue number;
                double seconds = 0;
                if (!UnwrapScalar(entry.value, number, error) || !stored_detail::NumberFromJson(number, seconds)) {
                    Log::Error(where + (error.empty() ? "not a number" : error) + "; skipped");
                    continue;
                }
                // A negative time would run the blend backwards past the snapshot.
                if (!std::isfinite(seconds) || seconds < 0) {
                    Log::Error(where + "a transition time must be a finite number of seconds, at least 0; skipped");
                    continue;
                }
                Transitions.Put(entry.key, static_cast<float>(seconds));
                continue;
            }
            const engine::JsonValue* array = UnwrapArray(entry.value, error);
            if (array == nullptr) {
                Log::Error(where + error + "; the built-in value stands");
                continue;
            }
            // Strips the wrapper from each item, so the kind check and Param::Deserialize see one
            // plain list whether the file was tagged or not.
            std::vector<engine::JsonValue> items;
            items.reserve(array->items().size());
            bool ok = true;
            for (const engine::JsonValue& item : array->items()) {
                engine::JsonValue plain;
                if (!UnwrapScalar(item, plain, error)) {
                    ok = false;
                    break;
                }
                items.push_back(std::move(plain));
            }
            ConfigValue kind = ConfigValue::Bool;
            if (ok && (items.empty() || !items[0].isString() || !Param::KindFromName(items[0].asString(), kind))) {
                error = items.empty() || !items[0].isString() ? "the array does not start with a kind name"
                                                               : "unknown kind \"" + items[0].asString() + "\"";
                ok = false;
            }
            ParamPtr param = ok ? Param::Create(kind) : nullptr;
            // Fills a new parameter, not the stored one, so an array that fails halfway leaves no
            // partial value in the table.
            if (ok && !param->Deserialize(items, error)) ok = false;
            if (ok) {
                // The kind must match the mode's own parameter or, when the mode or key is new,
                // the first mode's. Otherwise a file could turn a Range of the first mode into a
                // Bool, and Normalize would spread that to the other modes. A key known to neither
                // is accepted.
                const Param* existing = ModeParam(member.key, entry.key);
                if (existing == nullptr && !Params.empty()) {
                    const ParamPtr* first = Params.at(0).second.Find(entry.key);
                    existing = first != nullptr ? first->get() : nullptr;
                }
                if (existing != nullptr && existing->Type() != kind) {
                    error = std::string("a ") + Param::KindName(kind) + " where a " +
                            Param::KindName(existing->Type()) + " belongs";
                    ok = false;
                }
            }
            if (!ok) {
                Log::Error(where + error + "; the built-in value stands");
                continue;
            }
            // A mode new to the tables is created by its first valid entry; one whose entries all
            // fail is not created here.
            Mode(member.key).Put(entry.key, std::move(param));
        }
    }
}

void Config::Serialize(const std::string& file) const {
    engine::JsonValue root = engine::JsonValue::Object();
    for (const auto& [modeName, table] : Params) {
        engine::JsonValue mode = engine::JsonValue::Object();
        for (const auto& [key, param] : table) {
            engine::JsonValue plain = param->Serialize();
            engine::JsonValue items = engine::JsonValue::Array();
            for (engine::JsonValue& item : plain.items()) {
                // Taken before the move: as arguments of one call, the kind might be read from an
                // item that is already emptied.
                std::string_view type = ScalarType(item);
                items.Append(Tagged(std::move(item), type));
            }
            mode.Add(key, Tagged(std::move(items), kArrayType));
        }
        mode.Add("$type", engine::JsonValue::String(std::string(kModeType)));
        root.Add(modeName, std::move(mode));
    }
    // A single mode has no other to blend with, so its time is left out.
    if (Params.size() > 1) {
        engine::JsonValue times = engine::JsonValue::Object();
        for (const auto& [modeName, table] : Params) {
            const float* seconds = Transitions.Find(modeName);
            times.Add(modeName, engine::JsonValue::Single(seconds != nullptr ? *seconds : DefaultTransitionTime));
        }
        times.Add("$type", engine::JsonValue::String(std::string(kTransitionsType)));
        root.Add("Transitions", std::move(times));
    }
    const std::string text = VelmorSerializier::JSONSerialize(config_detail::ConfigText{std::move(root)});
    // The serializer's failure text is no config: keep whatever file is there.
    if (text.empty() || text == "No---") {
        Log::Error(std::string(ClassName()) + ": the tables could not be written to " + file);
        return;
    }
    IO::WriteTextFile(file, text);
}

// A separate export: FinishLoad reads the .json at DefaultConfigPath, so this .txt does not affect
// the next load by itself.
void Config::SaveTheFile() const {
    // Inside the data folder: without the separator the export would land beside it.
    const std::string path = engine::DataFolder::Path() + "/" + ClassName() + ".txt";
    Log::Info("path: " + path);
    Serialize(path);
}

// ---- live window --------------------------------------------------------------------------------

void Config::EnableLiveGUI(bool enable) { enableLiveGUI = enable; }

// Turning the window off only hides it; the object stays for the next time and is released in
// OnDestroy.
void Config::UpdateLiveWindow(bool show, int id) {
    if (show) {
        GUIWindow(id);
    } else if (liveWindow_ != nullptr) {
        liveWindow_->Show(false);
    }
}

// The window is created on first show, so a config that is never inspected builds none. The id
// counts only at that moment; a different id later has no effect.
void Config::GUIWindow(int id) {
    if (liveWindow_ == nullptr) liveWindow_ = std::make_unique<ConfigLiveWindow>(*this, id);
    liveWindow_->Show(true);
    liveWindow_->Refresh();
}

}  // namespace vc
