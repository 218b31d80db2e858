/*
 * Holds the ordered key maps of a loadout and turns the whole loadout into JSON and back. Reading
 * starts from a new loadout and copies in only what fits, so slots absent from the save stay
 * empty. The caller's loadout is replaced only when the whole read succeeds.
 */
#include "shop_ui/loadout.h"

#include <algorithm>
#include <charconv>

namespace vc {

LoadoutMap::LoadoutMap(std::initializer_list<Entry> entries) {
    // Goes through Set, so a key listed twice keeps its first place and takes its last ID.
    for (const Entry& e : entries) Set(e.first, e.second);
}

const LoadoutMap::Entry* LoadoutMap::Find(std::string_view key) const {
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.first == key; });
    // The pointer leads into the vector, so it must not be kept across a Set, which may add an
    // entry and move the others.
    return it == entries_.end() ? nullptr : &*it;
}

int LoadoutMap::Get(std::string_view key) const {
    const Entry* e = Find(key);
    return e == nullptr ? 0 : e->second;
}

bool LoadoutMap::Contains(std::string_view key) const {
    // Tells an emptied slot, present with 0, from one that was never set; Get answers 0 for both.
    return Find(key) != nullptr;
}

void LoadoutMap::Set(std::string_view key, int id) {
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.first == key; });
    if (it != entries_.end())
        it->second = id;
    else
        entries_.emplace_back(std::string(key), id);
}

const std::vector<std::string_view>& Loadout::SkinKeys() {
    // Thighs and shins are stored as "UpperLegsID" and "LowerLegsID".
    static const std::vector<std::string_view> keys = {
        "HeadID",          "FaceID",
        "BodyID",          "ArmsID",
        "ForearmsID",      "HandsID",
        "UpperLegsID",     "LowerLegsID",
        "FootsID",         "HatID",
        "GlassID",         "MaskID",
        "LeftBraceletID",  "RightBraceletID",
        "LeftHuckleID",    "RightHuckleID",
        "LeftPalmID",      "RightPalmID",
        "LeftToeID",       "RightToeID",
        "ExternalBodyID",  "ExternalForearmsID",
        "ExternalFootsID",
    };
    return keys;
}

LoadoutMap Loadout::NewSkin() {
    LoadoutMap skin;
    // Setting each key up front fixes the order of the map and makes Contains true for every skin
    // slot.
    for (std::string_view key : SkinKeys()) skin.Set(key, 0);
    return skin;
}

std::string Loadout::KeyFromWeaponSlot(int slotIndex) {
    return std::string(WeaponsKeyPrefix) + std::to_string(slotIndex);
}

int Loadout::WeaponSlotFromKey(std::string_view key) {
    if (!key.starts_with(WeaponsKeyPrefix)) return -1;
    const std::string_view digits = key.substr(WeaponsKeyPrefix.size());
    int index = -1;
    // The whole rest of the key must be one number: "WeaponSlot2" gives 2, while "WeaponSlot",
    // "WeaponSlot2x" and "WeaponSlot-1" give -1. A number too large for an int sets error and
    // gives -1 as well.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index, fromBase);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() || index < 0)
        return -1;
    return index;
}

namespace {

engine::JsonValue MapToJson(const LoadoutMap& map) {
    engine::JsonValue object = engine::JsonValue::Object();
    // The key is escaped here and unescaped in ReadMap, so the two must change together.
    for (const auto& [key, id] : map)
        object.Add(stored_detail::EscapeMapKey(key), StoredType<int>::ToJson(id));
    return object;
}

// An ID that is no integer is an empty slot.
int IdFromJson(const engine::JsonValue& j) {
    int id = 0;
    // The result of the conversion decides, so whatever a failed one left in id is not used.
    return StoredType<int>::FromJson(j, id) ? id : 0;
}

// Copies the members whose keys the loadout knows; false when the member is there but no object.
template <class KnownKey>
bool ReadMap(const engine::JsonValue& loadout, std::string_view name, LoadoutMap& out, KnownKey known) {
    const engine::JsonValue* map = loadout.Find(name);
    // An absent member is no failure and leaves out as it was: a save without "Skin" loads with
    // each skin slot at 0.
    if (map == nullptr) return true;
    if (!map->isObject()) return false;
    for (const engine::JsonMember& member : map->members()) {
        if (member.key == "$type") continue;
        const std::string key = stored_detail::UnescapeMapKey(member.key);
        // Skin keys are already in the map, so they are overwritten in place and keep the order of
        // SkinKeys whatever the save's order is. Weapon keys start from an empty map and take the
        // order of the save.
        if (known(key)) out.Set(key, IdFromJson(member.value));
    }
    return true;
}

// Keeps the array's slot count: missing slots are empty, extra ones are left out.
bool ReadSlots(const engine::JsonValue& loadout, std::string_view name, std::vector<int>& out) {
    const engine::JsonValue* list = loadout.Find(name);
    if (list == nullptr) return true;
    const std::vector<engine::JsonValue>* items = engine::JsonArrayItems(*list);
    if (items == nullptr) return false;
    // The size of out rules the loop: with 3 slots, a saved [7, 9] reads as 7, 9, 0 and a saved
    // [1, 2, 3, 4] as 1, 2, 3.
    for (size_t i = 0; i < out.size(); ++i) out[i] = i < items->size() ? IdFromJson((*items)[i]) : 0;
    return true;
}

}  // namespace

engine::JsonValue StoredType<Loadout>::ToJson(const Loadout& v) {
    engine::JsonValue o = engine::JsonValue::Object();
    // The member names must stay the same as those FromJson looks up, since a name it does not
    // find reads as empty slots.
    o.Add("Weapons", MapToJson(v.Weapons));
    o.Add("Skin", MapToJson(v.Skin));
    o.Add("ActiveSuperpowers", StoredType<std::vector<int>>::ToJson(v.ActiveSuperpowers));
    o.Add("PasiveSuperpowers", StoredType<std::vector<int>>::ToJson(v.PasiveSuperpowers));
    return o;
}

bool StoredType<Loadout>::FromJson(const engine::JsonValue& j, Loadout& v) {
    if (!j.isObject()) return false;
    Loadout result;
    const auto isWeaponKey = [](const std::string& key) { return Loadout::WeaponSlotFromKey(key) >= 0; };
    const auto isSkinKey = [](const std::string& key) {
        const auto& keys = Loadout::SkinKeys();
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    // The first member of the wrong shape ends the read, and v keeps what it held.
    if (!ReadMap(j, "Weapons", result.Weapons, isWeaponKey) || !ReadMap(j, "Skin", result.Skin, isSkinKey) ||
        !ReadSlots(j, "ActiveSuperpowers", result.ActiveSuperpowers) ||
        !ReadSlots(j, "PasiveSuperpowers", result.PasiveSuperpowers))
        return false;
    v = std::move(result);
    return true;
}

}  // namespace vc
