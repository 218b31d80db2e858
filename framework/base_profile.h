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
#include <vector>

#include "engine/prelude.h"
#include "engine/storage/player_prefs.h"
#include "framework/velmor_serializier.h"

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

    // Writes the value's text under the key, then flushes the store.
    template <class T>
    static void StoreValue(const T& value, std::string_view key) {
        StoreText(Prefixed(key), VelmorSerializier::JSONSerialize(value));
    }
    static void StoreValue(const char* value, std::string_view key) { StoreValue(std::string(value), key); }

    // The stored value. A missing, empty or null value is replaced by the default (stored, flushed);
    // a value that cannot be read is logged and the default returned, leaving the stored text alone.
    template <class T>
    static T ResolveValue(std::string_view key, const T& defaultValue) {
        const std::string full = Prefixed(key);
        StoredValue value;
        std::string error;
        switch (Read(full, value, error, VelmorSerializier::ParseFor<T>)) {
            case ReadStatus::Missing:
            case ReadStatus::Empty:
            case ReadStatus::Null:
                StoreText(full, VelmorSerializier::JSONSerialize(defaultValue));
                return defaultValue;
            case ReadStatus::Damaged:
                LogUnreadable(full, error);
                return defaultValue;
            case ReadStatus::Present: break;
        }
        T out{};
        if (VelmorSerializier::Convert(value, out, error)) return out;
        LogUnreadable(full, error);
        return defaultValue;
    }
    static std::string ResolveValue(std::string_view key, const char* defaultValue) {
        return ResolveValue(key, std::string(defaultValue));
    }

    // The stored value, or the kind's zero value (logging the load error when nothing usable is
    // stored). Stores nothing.
    template <class T>
    static T ResolveValueWitoutDefault(std::string_view key) {
        const std::string full = Prefixed(key);
        StoredValue value;
        std::string error;
        switch (Read(full, value, error, VelmorSerializier::ParseFor<T>)) {
            case ReadStatus::Missing:
            case ReadStatus::Empty: LogLoadError(full); return T{};
            case ReadStatus::Damaged:
                LogLoadError(full);
                LogUnreadable(full, error);
                return T{};
            case ReadStatus::Null: return T{};
            case ReadStatus::Present: break;
        }
        T out{};
        if (VelmorSerializier::Convert(value, out, error)) return out;
        LogUnreadable(full, error);
        return T{};
    }

    // The stored value; throws NullValueStoredExeption when nothing usable is stored and
    // StoredValueCastError when it does not convert to T.
    template <class T>
    static T GetValue(std::string_view key) {
        const std::string full = Prefixed(key);
        StoredValue value;
        std::string error;
        if (Read(full, value, error, VelmorSerializier::ParseFor<T>) != ReadStatus::Present)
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
    // A missing element reads as the zero value and logs its load error.
    template <class T>
    static std::optional<std::vector<T>> ResolveArray(std::string_view key) {
        int length = CheckedLength(key);
        if (length <= 0) return std::nullopt;
        std::vector<T> result;
        result.reserve(static_cast<size_t>(length));
        for (int i = 0; i < length; ++i) result.push_back(ResolveValueWitoutDefault<T>(ElementKey(key, static_cast<size_t>(i))));
        return result;
    }

    template <class T>
    static void StoreLastElementOfArray(const T& value, std::string_view key) {
        int length = CheckedLength(key);
        // A damaged length is kept as it is, like any unreadable value.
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
    // The progress wipe, player progress included; the system settings stay.
    static void ClearBaseProfileWithoutSystemSettings();
    // The same wipe, but money, experience and the rest of the player's progress stay.
    static void ClearBaseDataAtlastLevel();

    static float SoundVolume();
    static void SetSoundVolume(float value);
    static float MusicVolume();
    static void SetMusicVolume(float value);
    static bool SkipTraining();
    static void SetSkipTraining(bool value);

private:
    enum class ReadStatus { Missing, Empty, Null, Present, Damaged };
    using ParseFn = bool (*)(std::string_view, StoredValue&, std::string&);

    static std::string Prefixed(std::string_view key);
    static std::string LengthKey(std::string_view key);
    static std::string ElementKey(std::string_view key, size_t index);
    static void StoreText(const std::string& fullKey, const std::string& text);
    static ReadStatus Read(const std::string& fullKey, StoredValue& value, std::string& error, ParseFn parse);
    static void LogLoadError(std::string_view fullKey);
    static void LogUnreadable(std::string_view fullKey, std::string_view reason);
    static int CheckedLength(std::string_view key);
    static void ClearArrayElements(std::string_view key);
};

}  // namespace vc
