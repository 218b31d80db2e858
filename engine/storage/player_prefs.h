#pragma once
// The key-value preference store: typed values under string keys in one SQLite table in the data
// folder. Writes go into an open transaction; Save() commits it. A damaged file is set aside and a
// fresh store started, so the game always starts. A file the game may read but not write (a read-only
// folder or mount) is copied into memory: the run plays on with its values, says once that progress
// will not be saved, and nothing reaches the file. Where no store can be read or made at all, the run
// starts from an empty store in memory.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PlayerPrefs {
public:
    // Values keep their kind: GetInt of a key that holds a string or a float returns the default.
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    // A NaN (which SQLite would keep as NULL) is stored as the float's four bytes.
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // The stored keys that start with `prefix`, in byte order.
    static std::vector<std::string> KeysStartingWith(std::string_view prefix);

    // Commits the writes since the last save.
    static void Save();
    // Commits, then copies the write-ahead log into the database file.
    static void Checkpoint();

    // Opens the store at a file path (closing any open one). Normally the store opens itself lazily at
    // DataFolder::Path() + "/prefs.sqlite3" on first use. Returns false when the file's values could
    // not be used at all and the store starts empty in memory.
    static bool Open(const std::string& filePath);
    // Commits, checkpoints and closes. The next use opens the store again.
    static void Close();
    static bool IsOpen();
    // Whether writes reach the file: false while the store lives in memory for this run.
    static bool IsPersistent();
    // The file of the open store, also when only its values are used (empty when closed, ":memory:"
    // when the store started empty in memory).
    static std::string FilePath();
};

}  // namespace engine
