#pragma once
// Loadout: what the player wears and carries, by item ID: weapon slots, skin slots and superpower
// slots (0 is an empty slot). It is saved whole under "Loadout"; the maps keep their keys in the
// order they were first set.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/save/velmor_serializier.h"

namespace vc {

// Text keys to item IDs in the order the keys were first set.
class LoadoutMap {
public:
    using Entry = std::pair<std::string, int>;

    LoadoutMap() = default;
    LoadoutMap(std::initializer_list<Entry> entries);

    // The ID under key; 0 when absent.
    int Get(std::string_view key) const;
    bool Contains(std::string_view key) const;
    // Sets key to id; a new key goes last.
    void Set(std::string_view key, int id);

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    bool operator==(const LoadoutMap&) const = default;

private:
    const Entry* Find(std::string_view key) const;
    std::vector<Entry> entries_;
};

struct Loadout {
    static constexpr int fromBase = 10;
    static constexpr std::string_view WeaponsKeyPrefix = "WeaponSlot";
    static constexpr int ActiveSuperpowerSlots = 3;
    static constexpr int PasiveSuperpowerSlots = 5;
    // The skin slot keys in the order a new loadout holds them.
    static const std::vector<std::string_view>& SkinKeys();

    // Slot key ("WeaponSlot" + index) to item ID; a key appears once its slot was filled or emptied.
    LoadoutMap Weapons;
    // Every skin key, each 0 in a new loadout.
    LoadoutMap Skin = NewSkin();
    std::vector<int> ActiveSuperpowers = std::vector<int>(ActiveSuperpowerSlots, 0);
    std::vector<int> PasiveSuperpowers = std::vector<int>(PasiveSuperpowerSlots, 0);

    // "WeaponSlot" followed by the index in decimal.
    static std::string KeyFromWeaponSlot(int slotIndex);
    // The decimal index after "WeaponSlot"; -1 when the key is no weapon slot key.
    static int WeaponSlotFromKey(std::string_view key);

    // The item in the weapon slot of key; 0 when empty or absent.
    int WeaponId(std::string_view key) const { return Weapons.Get(key); }
    void SetWeapon(std::string_view key, int id) { Weapons.Set(key, id); }

    bool operator==(const Loadout&) const = default;

private:
    static LoadoutMap NewSkin();
};

// The saved form: an object with the four members under their names. Reading keeps to what a
// loadout can hold: unknown keys are left out and an ID that is no integer is an empty slot.
template <>
struct StoredType<Loadout> {
    static std::string_view TypeName() { return "Loadout"; }
    static constexpr StoredKind kKind = StoredKind::Structure;
    static constexpr bool kWrittenAsObject = true;
    static engine::JsonValue ToJson(const Loadout& v);
    static bool FromJson(const engine::JsonValue& j, Loadout& v);
};

}  // namespace vc
