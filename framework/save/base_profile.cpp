/*
 * Turns typed values into prefixed text keys in the preference store and decides what a read
 * yields when that text is missing, empty or damaged. Reads, stores, deletions and wipes first
 * pass through NoteStoreAtOpen, so the snapshot of earlier progress is taken before this class
 * changes anything. The header's templates do the conversion and call down to Read and StoreText
 * here. Arrays are a length key plus element keys, and the helpers reconcile the two when they
 * disagree. Wipes combine the key lists with callbacks that must be registered beforehand.
 */
#include "framework/save/base_profile.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "framework/save/progress_holder.h"
#include "framework/save/qwest_profile_list.h"
#include "framework/save/stats_list.h"
#include "framework/save/weapon_name_list.h"

namespace vc {
namespace {

// The function-local static is built on first use, so SetWipeSteps can be called from another
// file's static initialisation without depending on the order of start-up.
BaseProfile::WipeSteps& TheWipeSteps() {
    static BaseProfile::WipeSteps steps;
    return steps;
}

// A null step is logged and skipped rather than called, so one absent owner does not stop the
// steps after it.
void RunWipeStep(void (*step)(), std::string_view what) {
    if (step == nullptr) {
        engine::Log::Error("BaseProfile: the wipe has no step registered for " + std::string(what) +
                           "; that data stays saved");
        return;
    }
    step();
}

// Steps 1 to 5 of both wipes.
void ClearProgressKeys() {
    for (const auto& member : kStatsListMembers) BaseProfile::ClearValue(member.name);
    for (const auto& member : kWeaponNameListMembers) BaseProfile::ClearValue(member.name);
    for (const auto& member : kQwestProfileListMembers) BaseProfile::ClearValue(member.name);
    // Cleared together with the progress although its accessors stand beside the volume settings;
    // the volume keys are not in this wipe and so survive it.
    BaseProfile::ClearValue("SkipTraining");
    const BaseProfile::WipeSteps& steps = TheWipeSteps();
    RunWipeStep(steps.clearCompletedTrainings, "the completed trainings");
    RunWipeStep(steps.clearBoughtItems, "the bought items");
    RunWipeStep(steps.clearLoadout, "the loadout");
    RunWipeStep(steps.clearPlayerRelations, "the player's relations");
}

// What the store held when this run first used it; `generation` is the data folder it belongs to.
struct StoreAtOpen {
    bool known = false;
    int generation = 0;
    BaseProfile::StoredProgress progress = BaseProfile::StoredProgress::None;
};

StoreAtOpen& TheStoreAtOpen() {
    static StoreAtOpen state;
    return state;
}

}  // namespace

// Must run before a write: the answer is worked out once and then kept, so a store made earlier
// would be mistaken for progress from a previous run.
void BaseProfile::NoteStoreAtOpen() {
    StoreAtOpen& state = TheStoreAtOpen();
    const int generation = engine::DataFolder::Generation();
    // The kept answer holds only for the same data folder generation and while the store is open;
    // if either changes, the keys are examined afresh.
    if (state.known && state.generation == generation && engine::PlayerPrefs::IsOpen()) return;
    state.known = true;
    state.generation = generation;
    // Read quietly: this runs inside other reads, and damaged text is reported where it is used.
    auto stored = [](std::string_view key, auto& out) {
        const std::string text = engine::PlayerPrefs::GetString(Prefixed(key), {});
        std::string error;
        return !text.empty() && VelmorSerializier::JSONDeserialize(text, out, error);
    };
    // A run that ended before the menu leaves a new player's start behind: the start money, no
    // experience and no legacy weapon. Anything else is progress an exchange would change.
    bool held = false;
    if (engine::PlayerPrefs::HasKey(ProgressHolder::MoneyMirrorKey)) {
        // The fallback is deliberately one off StartMoney, so if GetInt falls back to it for an
        // existing key, the result counts as progress. A mirror of 1000 does not count; 1500 does.
        held = engine::PlayerPrefs::GetInt(ProgressHolder::MoneyMirrorKey, ProgressHolder::StartMoney - 1) !=
               ProgressHolder::StartMoney;
    }
    const std::string& experienceKey = ProgressHolder::InfoKey(PlayerInfoType::Experience);
    if (!held && engine::PlayerPrefs::HasKey(Prefixed(experienceKey))) {
        int experience = 0;
        // Experience that is present but empty or unreadable counts as progress, as does any value
        // other than 0. Doubt is settled in favour of the player's old data.
        held = !stored(experienceKey, experience) || experience != 0;
    }
    for (const auto& member : kWeaponNameListMembers) {
        if (held) break;
        bool owned = false;
        // Weapon flags lean the other way: only a flag that reads as true counts, so a missing,
        // damaged or false one changes nothing.
        held = stored(member.name, owned) && owned;
    }
    // Only the presence of a key matters here, not its value. A mirror of 1000 with experience 0
    // gives NewPlayerStart, and so does a lone gems key; with no money mirror and no progress key
    // the result is None.
    bool anyKey = engine::PlayerPrefs::HasKey(ProgressHolder::MoneyMirrorKey);
    for (PlayerInfoType type : kAllPlayerInfoTypes) {
        if (anyKey) break;
        anyKey = engine::PlayerPrefs::HasKey(Prefixed(ProgressHolder::InfoKey(type)));
    }
    state.progress = held ? StoredProgress::Progress : anyKey ? StoredProgress::NewPlayerStart : StoredProgress::None;
}

BaseProfile::StoredProgress BaseProfile::ProgressAtOpen() {
    NoteStoreAtOpen();
    return TheStoreAtOpen().progress;
}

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

std::string BaseProfile::ElementKey(std::string_view key, size_t index) {
    std::string k(key);
    k.append(std::to_string(index));
    return k;
}

// The snapshot comes before SetString, since this text may be the very first progress written.
// Inside a FlushBatch the depth is above 0 and the flush is left to the batch's destructor.
void BaseProfile::StoreText(const std::string& fullKey, const std::string& text) {
    NoteStoreAtOpen();
    engine::PlayerPrefs::SetString(fullKey, text);
    if (batchDepth_ == 0) engine::PlayerPrefs::Save();
}

BaseProfile::FlushBatch::~FlushBatch() {
    // With two nested batches the inner one takes the depth from 2 to 1 and flushes nothing; the
    // outer one reaches 0 and flushes once.
    if (--batchDepth_ == 0) engine::PlayerPrefs::Save();
}

BaseProfile::ReadStatus BaseProfile::Read(const std::string& fullKey, std::string& text, StoredValue& value,
                                          std::string& error, ParseFn parse) {
    NoteStoreAtOpen();
    text = engine::PlayerPrefs::GetString(fullKey, {});
    // An absent key and a key holding empty text both come back as empty text, so HasKey tells
    // them apart.
    if (text.empty()) return engine::PlayerPrefs::HasKey(fullKey) ? ReadStatus::Empty : ReadStatus::Missing;
    // Tested before parsing, so this marker is reported as a failed store and not logged as
    // damaged text.
    if (text == "No---") return ReadStatus::Failed;
    if (!parse(text, value, error)) return ReadStatus::Damaged;
    return value.isNull() ? ReadStatus::Null : ReadStatus::Present;
}

void BaseProfile::LogLoadError(std::string_view fullKey) {
    engine::Log::Error("BaseProfile: Error loading value with key = " + std::string(fullKey));
}

void BaseProfile::LogDiscarded(std::string_view fullKey, std::string_view reason, std::string_view text) {
    // The whole text, so a player's damaged save can still be mended by hand from the log.
    engine::Log::Error("BaseProfile: the value stored under " + std::string(fullKey) + " cannot be read (" +
                       std::string(reason) + ") and is replaced by the default; discarded text: " +
                       std::string(text));
}

void BaseProfile::LogKept(std::string_view fullKey, std::string_view reason) {
    engine::Log::Error("BaseProfile: the value stored under " + std::string(fullKey) + " cannot be read (" +
                       std::string(reason) + "); it is left as it is");
}

int BaseProfile::CheckedLength(std::string_view key) {
    // Resolving with a default of 0 means that even this check writes: a missing or unreadable
    // length is stored as 0.
    int length = ResolveValue(LengthKey(key), 0);
    if (length < 0 || length > kMaxArrayLength) {
        engine::Log::Error("BaseProfile: the array length stored under " + Prefixed(LengthKey(key)) + " (" +
                           std::to_string(length) + ") is out of range; the array is left as it is");
        // -1 keeps an impossible length apart from an empty array: ResolveArray gives nullopt for
        // both, StoreLastElementOfArray refuses to append, and ClearArrayElements resets the
        // length.
        return -1;
    }
    return length;
}

// Walks the keys that exist instead of counting up to the length, so a damaged length of a million
// costs no million lookups. For key "Items", "Items3" matches, while "ItemsLength" and "Items03"
// are passed over.
std::vector<int> BaseProfile::StoredElements(std::string_view key, int length) {
    const std::string prefix = Prefixed(key);
    std::vector<int> indices;
    for (const std::string& stored : engine::PlayerPrefs::KeysStartingWith(prefix)) {
        // Only the index texts ElementKey writes: digits without a leading zero.
        const std::string_view digits = std::string_view(stored).substr(prefix.size());
        if (digits.empty() || (digits[0] == '0' && digits.size() > 1)) continue;
        int index = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // The whole remainder must be a number, so "3Extra" is rejected, and a number too large
        // for int fails through ec.
        if (ec == std::errc() && end == digits.data() + digits.size() && index < length)
            indices.push_back(index);
    }
    return indices;
}

int BaseProfile::StoredLength(std::string_view key, int length) {
    int stored = 0;
    // Gaps do not shorten the array: with length 10 and elements 0, 1 and 4 stored, the result is
    // 5.
    for (int index : StoredElements(key, length)) stored = std::max(stored, index + 1);
    if (stored < length)
        engine::Log::Error("BaseProfile: the array length stored under " + Prefixed(LengthKey(key)) + " is " +
                           std::to_string(length) + ", but no element from " +
                           Prefixed(ElementKey(key, stored)) + " on is stored; the array is read as " +
                           std::to_string(stored) + " elements");
    return stored;
}

void BaseProfile::ClearArrayElements(std::string_view key) {
    int length = CheckedLength(key);
    if (length == 0) return;
    // Elements behind a damaged length are left: nothing reads them once the length is 0.
    if (length > 0)
        for (int index : StoredElements(key, length)) ClearValue(ElementKey(key, static_cast<size_t>(index)));
    // Written after the deletions; outside a FlushBatch this store also triggers the flush that
    // ClearValue itself does not make.
    StoreValue(0, LengthKey(key));
}

bool BaseProfile::HasKey(std::string_view key) { return engine::PlayerPrefs::HasKey(Prefixed(key)); }

void BaseProfile::ClearValue(std::string_view key) {
    NoteStoreAtOpen();
    engine::PlayerPrefs::DeleteKey(Prefixed(key));
}

void BaseProfile::ClearProfile() {
    NoteStoreAtOpen();
    engine::PlayerPrefs::DeleteAll();
}

void BaseProfile::ClearBaseProfileWithoutSystemSettings() {
    // The shared steps come first and the player info last, after the keys it is built around are
    // gone.
    ClearProgressKeys();
    RunWipeStep(TheWipeSteps().clearPlayerInfo, "the player's progress");
}

void BaseProfile::ClearBaseDataAtlastLevel() { ClearProgressKeys(); }

void BaseProfile::SetWipeSteps(const WipeSteps& steps) {
    // Replaces the whole set, so a step left null here also drops one registered earlier.
    TheWipeSteps() = steps;
}

// Stored and read as a double, then narrowed, whereas MusicVolume stays float throughout; the
// getter and setter must agree on the type.
float BaseProfile::SoundVolume() { return static_cast<float>(ResolveValue("SoundVolume", 1.0)); }

void BaseProfile::SetSoundVolume(float value) { StoreValue(static_cast<double>(value), "SoundVolume"); }

float BaseProfile::MusicVolume() { return ResolveValue("MusicVolume", 1.0f); }

void BaseProfile::SetMusicVolume(float value) { StoreValue(value, "MusicVolume"); }

bool BaseProfile::SkipTraining() { return ResolveValue("SkipTraining", false); }

void BaseProfile::SetSkipTraining(bool value) { StoreValue(value, "SkipTraining"); }

}  // namespace vc
