#pragma once
// BaseProfile: the one place the game keeps its saved state. Static, typed operations over the
// preference store: each value is stored as VelmorSerializier text under "v1_3_" + key, arrays as a
// length key plus one key per element, and the progress wipes that keep the system settings.
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prelude.h"
#include "engine/storage/player_prefs.h"
#include "framework/save/velmor_serializier.h"

namespace vc {

// The settings BaseProfile keeps itself; the member names are their keys.
enum class SystemSettingsList { QualityLevel = 0, FarClipPlane = 1, SoundVolume = 2, MusicVolume = 3, PerformanceDetected = 4 };

// A stored value that exists but does not convert to the kind asked for.
class StoredValueCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BaseProfile {
public:
    static constexpr std::string_view SerializationPrefix = "v1_3_";
    static constexpr std::string_view ArrayLengthInteline = "Length";
    // Array lengths beyond this come only from damaged or edited saves.
    static constexpr int kMaxArrayLength = 1 << 20;

    class NullValueStoredExeption : public std::exception {};

    BaseProfile() = delete;

    // While one lives, stores are not flushed one by one: the outermost one flushes once as it ends,
    // so a save of many keys (an array, a set of them) costs one commit and lands whole.
    class FlushBatch {
    public:
        FlushBatch() { ++batchDepth_; }
        ~FlushBatch();
        FlushBatch(const FlushBatch&) = delete;
        FlushBatch& operator=(const FlushBatch&) = delete;
    };

    // Writes the value's text under the key, then flushes the store (inside a FlushBatch, at its end).
    template <class T>
    static void StoreValue(const T& value, std::string_view key) {
        StoreText(Prefixed(key), VelmorSerializier::JSONSerialize(value));
    }
    static void StoreValue(const char* value, std::string_view key) { StoreValue(std::string(value), key); }

    // The stored value. When nothing usable is stored the default is stored (flushed) and returned;
    // text that is there but cannot be read as T is logged in full before it is replaced.
    template <class T>
    static T ResolveValue(std::string_view key, const T& defaultValue) {
        Reading<T> r = ReadKey<T>(key);
        if (r.status == ReadStatus::Present) return std::move(r.out);
        if (r.status == ReadStatus::Failed) LogLoadError(r.full);
        if (r.status == ReadStatus::Damaged) {
            LogLoadError(r.full);
            LogDiscarded(r.full, r.error, r.text);
        }
        StoreText(r.full, VelmorSerializier::JSONSerialize(defaultValue));
        return defaultValue;
    }
    static std::string ResolveValue(std::string_view key, const char* defaultValue) {
        return ResolveValue(key, std::string(defaultValue));
    }

    // The stored value, or the kind's zero value (logging the load error when nothing usable is
    // stored). Stores nothing, so unreadable text stays as it is.
    template <class T>
    static T ResolveValueWitoutDefault(std::string_view key) {
        Reading<T> r = ReadKey<T>(key);
        if (r.status == ReadStatus::Present) return std::move(r.out);
        switch (r.status) {
            case ReadStatus::Missing:
            case ReadStatus::Empty:
            case ReadStatus::Failed:
                LogLoadError(r.full);
                break;
            case ReadStatus::Damaged:
                LogLoadError(r.full);
                LogKept(r.full, r.error);
                break;
            case ReadStatus::Null:
            case ReadStatus::Present: break;
        }
        return T{};
    }

    // The stored value; throws NullValueStoredExeption when nothing usable is stored and
    // StoredValueCastError when it does not convert to T.
    template <class T>
    static T GetValue(std::string_view key) {
        const std::string full = Prefixed(key);
        StoredValue value;
        std::string error;
        std::string text;
        if (Read(full, text, value, error, VelmorSerializier::ParseFor<T>) != ReadStatus::Present)
            throw NullValueStoredExeption();
        return To<T>(value);
    }

    // Converts a read value to T, or throws StoredValueCastError.
    template <class T>
    static T To(const StoredValue& value) {
        T out{};
        std::string error;
        if (!VelmorSerializier::Convert(value, out, error)) throw StoredValueCastError(error);
        return out;
    }

    // The length under key + "Length", then element i under key + i; every store flushes.
    template <class T>
    static void StoreArray(const std::vector<T>& values, std::string_view key) {
        StoreValue(static_cast<int>(values.size()), LengthKey(key));
        for (size_t i = 0; i < values.size(); ++i) StoreValue(static_cast<T>(values[i]), ElementKey(key, i));
    }

    // The stored array, or nullopt when its length is 0 or missing (a missing length is stored as 0).
    // A missing element before the last one stored reads as the zero value and logs its load error;
    // elements past the last one stored are not read (a damaged length), which logs one line.
    template <class T>
    static std::optional<std::vector<T>> ResolveArray(std::string_view key) {
        int length = CheckedLength(key);
        if (length <= 0) return std::nullopt;
        length = StoredLength(key, length);
        if (length == 0) return std::nullopt;
        std::vector<T> result;
        result.reserve(static_cast<size_t>(length));
        for (int i = 0; i < length; ++i) result.push_back(ResolveValueWitoutDefault<T>(ElementKey(key, static_cast<size_t>(i))));
        return result;
    }

    template <class T>
    static void StoreLastElementOfArray(const T& value, std::string_view key) {
        int length = CheckedLength(key);
        // An impossible length is kept: following it would write far past any real array.
        if (length < 0 || length >= kMaxArrayLength) return;
        StoreValue(length + 1, LengthKey(key));
        StoreValue(value, ElementKey(key, static_cast<size_t>(length)));
    }

    // Deletes the elements and stores 0 as the length; T only names the element kind.
    template <class T = int>
    static void ClearArray(std::string_view key) {
        ClearArrayElements(key);
    }

    static bool HasKey(std::string_view key);
    static void ClearValue(std::string_view key);
    // Every key of the preference store, other subsystems' raw keys included (no flush).
    static void ClearProfile();
    // The player progress in the store as this run first found it, before anything wrote to it.
    // Found again when the store is closed or the data folder moves.
    enum class StoredProgress {
        None,            // no progress value and no raw money mirror
        NewPlayerStart,  // only what a run that ended early leaves: the start money, no experience
        Progress,        // other money, experience or a legacy weapon
    };
    static StoredProgress ProgressAtOpen();
    // The progress wipe, player progress included; the system settings stay.
    static void ClearBaseProfileWithoutSystemSettings();
    // The same wipe, but money, experience and the rest of the player's progress stay.
    static void ClearBaseDataAtlastLevel();

    // The wipes' steps that belong to the subsystems above the framework. After the profile's own
    // keys the wipes run them in this order; clearPlayerInfo runs in the full wipe only. The owners'
    // steps are registered at start-up (content/ does it with the scenes); a step missing then is
    // logged and its data stays.
    struct WipeSteps {
        void (*clearCompletedTrainings)() = nullptr;
        void (*clearBoughtItems)() = nullptr;
        void (*clearLoadout)() = nullptr;
        void (*clearPlayerRelations)() = nullptr;
        void (*clearPlayerInfo)() = nullptr;
    };
    static void SetWipeSteps(const WipeSteps& steps);

    static float SoundVolume();
    static void SetSoundVolume(float value);
    static float MusicVolume();
    static void SetMusicVolume(float value);
    static bool SkipTraining();
    static void SetSkipTraining(bool value);

private:
    // Failed: "No---", what a failed store leaves (nothing saved is in it).
    enum class ReadStatus { Missing, Empty, Failed, Null, Present, Damaged };
    using ParseFn = bool (*)(std::string_view, StoredValue&, std::string&);

    static std::string Prefixed(std::string_view key);
    static std::string LengthKey(std::string_view key);
    static std::string ElementKey(std::string_view key, size_t index);
    static void StoreText(const std::string& fullKey, const std::string& text);
    static ReadStatus Read(const std::string& fullKey, std::string& text, StoredValue& value, std::string& error,
                           ParseFn parse);
    // Read, then the conversion to T: Present only with out filled; text that does not convert, or
    // whose reader throws, is Damaged with the reason in error.
    template <class T>
    static ReadStatus ReadAs(const std::string& fullKey, std::string& text, T& out, std::string& error) {
        try {
            StoredValue value;
            const ReadStatus status = Read(fullKey, text, value, error, VelmorSerializier::ParseFor<T>);
            if (status != ReadStatus::Present) return status;
            return VelmorSerializier::Convert(value, out, error) ? ReadStatus::Present : ReadStatus::Damaged;
        } catch (const std::exception& e) {
            // A structure reader that throws is one more kind of unreadable text.
            error = e.what();
            return ReadStatus::Damaged;
        }
    }
    // One read of a key as T through ReadAs, with what it leaves behind for the log.
    template <class T>
    struct Reading {
        std::string full;
        std::string text;
        std::string error;
        T out{};
        ReadStatus status = ReadStatus::Missing;
    };
    template <class T>
    static Reading<T> ReadKey(std::string_view key) {
        Reading<T> r;
        r.full = Prefixed(key);
        r.status = ReadAs(r.full, r.text, r.out, r.error);
        return r;
    }
    static void NoteStoreAtOpen();
    static inline int batchDepth_ = 0;
    static void LogLoadError(std::string_view fullKey);
    static void LogDiscarded(std::string_view fullKey, std::string_view reason, std::string_view text);
    static void LogKept(std::string_view fullKey, std::string_view reason);
    static int CheckedLength(std::string_view key);
    // One past the last element below `length` that is stored (logged when short of `length`).
    static int StoredLength(std::string_view key, int length);
    // The indices below `length` of the stored elements, in no particular order.
    static std::vector<int> StoredElements(std::string_view key, int length);
    static void ClearArrayElements(std::string_view key);
};

}  // namespace vc
