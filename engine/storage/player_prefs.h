#pragma once
// The key-value preference store: typed values under string keys in one SQLite table in the data
// folder. Writes go into an open transaction; Save() commits it. A damaged file is set aside and a
// fresh store started, so the game always starts.
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    // Values keep their kind: GetInt of a key that holds a string or a float returns the default.
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Commits the writes since the last save.
    static void Save();
    // Commits, then copies the write-ahead log into the database file.
    static void Checkpoint();

    // Opens the store at a file path (closing any open one). Normally the store opens itself lazily at
    // DataFolder::Path() + "/prefs.sqlite3" on first use. Returns false only if no store could be made.
    static bool Open(const std::string& filePath);
    // Commits, checkpoints and closes. The next use opens the store again.
    static void Close();
    static bool IsOpen();
    // The file of the open store (empty when closed).
    static std::string FilePath();
};

}  // namespace engine
