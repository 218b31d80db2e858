/*
 * Holds the untemplated half of the profile: building keys, sorting stored text into a status,
 * checking array lengths and wiping progress. The typed templates come through here, reading with
 * Read and writing with StoreText. Those two take full keys, while ClearValue, HasKey and
 * ResolveValue take bare ones and add the prefix themselves, so a key must be prefixed exactly
 * once on its way to the store.
 */
#include "framework/base_profile.h"

#include "characters/player_info_manager.h"
#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "framework/qwest_profile_list.h"
#include "framework/stats_list.h"
#include "framework/weapon_name_list.h"
#include "missions/training_manager.h"
#include "shop_ui/player_store_profile.h"
#include "shop_ui/shop_manager.h"
#include "world/factions_manager.h"

namespace vc {
namespace {

// Steps 1 to 5 of both wipes.
void ClearProgressKeys() {
    for (const auto& member : kStatsListMembers) BaseProfile::ClearValue(member.name);
    for (const auto& member : kWeaponNameListMembers) BaseProfile::ClearValue(member.name);
    for (const auto& member : kQwestProfileListMembers) BaseProfile::ClearValue(member.name);
    // With the key gone, the next SkipTraining call finds it missing, stores false and returns it.
    BaseProfile::ClearValue("SkipTraining");
    TrainingManager::ClearCompletedTrainingsInfo();
    ShopManager::ClearBI(false);
    PlayerStoreProfile::ClearLoadout();
    FactionsManager::ClearPlayerRelations();
}

}  // namespace

std::string BaseProfile::Prefixed(std::string_view key) {
    std::string full;
    full.reserve(SerializationPrefix.size() + key.size());
    full.append(SerializationPrefix);
    full.append(key);
    return full;
}

std::string BaseProfile::LengthKey(std::string_view key) {
    std::string k(key);
    k.append(ArrayLengthInteline);
    return k;
}

// The index follows the key directly: "Guns" and 3 give "Guns3", stored as "v1_3_Guns3", so no
// separate value may use such a name.
std::string BaseProfile::ElementKey(std::string_view key, size_t index) {
    std::string k(key);
    k.append(std::to_string(index));
    return k;
}

// Flushes on each write, so storing an array of 10 elements saves 11 times, the length included.
void BaseProfile::StoreText(const std::string& fullKey, const std::string& text) {
    engine::PlayerPrefs::SetString(fullKey, text);
    engine::PlayerPrefs::Save();
}

BaseProfile::ReadStatus BaseProfile::Read(const std::string& fullKey, StoredValue& value, std::string& error,
                                          ParseFn parse) {
    std::string text = engine::PlayerPrefs::GetString(fullKey, {});
    // Empty text alone cannot tell an absent key from a stored empty string, so the store is asked
    // again.
    if (text.empty()) return engine::PlayerPrefs::HasKey(fullKey) ? ReadStatus::Empty : ReadStatus::Missing;
    // What a failed store leaves behind; nothing was saved, so nothing is lost by replacing it.
    if (text == "No---") return ReadStatus::Empty;
    if (!parse(text, value, error)) return ReadStatus::Damaged;
    // A null parses without error but is kept apart: ResolveValue replaces it with the default,
    // ResolveValueWitoutDefault returns zero without logging, and GetValue throws.
    return value.isNull() ? ReadStatus::Null : ReadStatus::Present;
}

void BaseProfile::LogLoadError(std::string_view fullKey) {
    engine::Log::Error("BaseProfile: Error loading value with key = " + std::string(fullKey));
}

void BaseProfile::LogUnreadable(std::string_view fullKey, std::string_view reason) {
    engine::Log::Error("BaseProfile: the value stored under " + std::string(fullKey) + " cannot be read (" +
                       std::string(reason) + "); it is kept and the default is used");
}

// Reading has a side effect: a missing length is stored as 0. Lengths from 0 to 1048576 pass; one
// outside that range is logged and comes back as -1, which callers must test before using it as a
// count.
int BaseProfile::CheckedLength(std::string_view key) {
    int length = ResolveValue(LengthKey(key), 0);
    if (length < 0 || length > kMaxArrayLength) {
        LogUnreadable(Prefixed(LengthKey(key)), "array length " + std::to_string(length) + " is out of range");
        return -1;
    }
    return length;
}

void BaseProfile::ClearArrayElements(std::string_view key) {
    // A length of 3 deletes elements 0 to 2 and then stores 0. With -1 the loop does not run, but
    // the length is still overwritten.
    int length = CheckedLength(key);
    if (length == 0) return;
    // Elements behind a damaged length are left: nothing reads them once the length is 0.
    for (int i = 0; i < length; ++i) ClearValue(ElementKey(key, static_cast<size_t>(i)));
    StoreValue(0, LengthKey(key));
}

bool BaseProfile::HasKey(std::string_view key) { return engine::PlayerPrefs::HasKey(Prefixed(key)); }

// Unlike StoreText, this does not call Save itself.
void BaseProfile::ClearValue(std::string_view key) { engine::PlayerPrefs::DeleteKey(Prefixed(key)); }

void BaseProfile::ClearProfile() { engine::PlayerPrefs::DeleteAll(); }

void BaseProfile::ClearBaseProfileWithoutSystemSettings() {
    ClearProgressKeys();
    PlayerInfoManager::ClearPlayerInfo();
}

void BaseProfile::ClearBaseDataAtlastLevel() { ClearProgressKeys(); }

// Goes through double both here and in the setter, while MusicVolume stays float. The first read
// of a missing volume also stores the default of 1.
float BaseProfile::SoundVolume() { return static_cast<float>(ResolveValue("SoundVolume", 1.0)); }

void BaseProfile::SetSoundVolume(float value) { StoreValue(static_cast<double>(value), "SoundVolume"); }

float BaseProfile::MusicVolume() { return ResolveValue("MusicVolume", 1.0f); }

void BaseProfile::SetMusicVolume(float value) { StoreValue(value, "MusicVolume"); }

bool BaseProfile::SkipTraining() { return ResolveValue("SkipTraining", false); }

void BaseProfile::SetSkipTraining(bool value) { StoreValue(value, "SkipTraining"); }

}  // namespace vc
