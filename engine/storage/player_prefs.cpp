#include "engine/storage/player_prefs.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/data_folder.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.sqlite3";

struct Store {
    sqlite3* db = nullptr;
    std::string path;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* delAll = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    // For a store opened lazily in the data folder: the folder's generation it was opened in.
    int folderGeneration = -1;
};

std::mutex& StoreMutex() {
    static std::mutex mutex;
    return mutex;
}

Store& TheStore() {
    static Store store;
    return store;
}

std::string DbError(sqlite3* db) { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }

void Finalize(sqlite3_stmt*& statement) {
    sqlite3_finalize(statement);
    statement = nullptr;
}

void CloseHandles(Store& store) {
    Finalize(store.get);
    Finalize(store.set);
    Finalize(store.del);
    Finalize(store.delAll);
    Finalize(store.begin);
    Finalize(store.commit);
    if (store.db != nullptr) sqlite3_close(store.db);
    store.db = nullptr;
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = std::string(sql) + ": " + (message != nullptr ? message : DbError(db));
    sqlite3_free(message);
    return false;
}

bool Prepare(sqlite3* db, const char* sql, sqlite3_stmt*& statement, std::string& error) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) == SQLITE_OK) return true;
    error = std::string(sql) + ": " + DbError(db);
    return false;
}

bool QuickCheck(sqlite3* db, std::string& error) {
    sqlite3_stmt* check = nullptr;
    if (!Prepare(db, "PRAGMA quick_check", check, error)) return false;
    bool ok = false;
    int rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        ok = text != nullptr && std::string_view(reinterpret_cast<const char*>(text)) == "ok";
        if (!ok) error = std::string("quick_check: ") + (text != nullptr ? reinterpret_cast<const char*>(text) : "?");
    } else {
        error = "quick_check: " + DbError(db);
    }
    sqlite3_finalize(check);
    return ok;
}

// Opens and checks one file. On failure the handles stay open for the caller to close: closing
// removes the -wal file, which must be moved aside with the damaged store first.
bool TryOpen(Store& store, const std::string& path, std::string& error) {
    int rc = sqlite3_open_v2(path.c_str(), &store.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    bool ok = rc == SQLITE_OK;
    if (!ok) error = "open: " + DbError(store.db);
    if (ok) sqlite3_busy_timeout(store.db, 2000);
    ok = ok && Exec(store.db, "PRAGMA journal_mode=WAL", error);
    ok = ok && Exec(store.db, "PRAGMA synchronous=NORMAL", error);
    ok = ok && QuickCheck(store.db, error);
    ok = ok && Exec(store.db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)", error);
    ok = ok && Prepare(store.db, "SELECT value FROM prefs WHERE key = ?1", store.get, error);
    ok = ok && Prepare(store.db,
                       "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       store.set, error);
    ok = ok && Prepare(store.db, "DELETE FROM prefs WHERE key = ?1", store.del, error);
    ok = ok && Prepare(store.db, "DELETE FROM prefs", store.delAll, error);
    ok = ok && Prepare(store.db, "BEGIN", store.begin, error);
    ok = ok && Prepare(store.db, "COMMIT", store.commit, error);
    if (!ok) return false;  // the caller closes, after moving the files aside
    store.path = path;
    return true;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// Moves a damaged store and its journal files out of the way, keeping them for inspection.
void SetAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::string target = path + ".damaged-" + Timestamp();
    std::error_code error;
    for (int n = 2; fs::exists(target, error); ++n) target = path + ".damaged-" + Timestamp() + "-" + std::to_string(n);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::string from = path + suffix;
        if (!fs::exists(from, error)) continue;
        fs::rename(from, target + suffix, error);
        if (error) Log::Error("PlayerPrefs: cannot move " + from + " aside: " + error.message());
    }
    Log::Error("PlayerPrefs: the preference store " + path + " was damaged; it was moved to " + target +
               " and a fresh store was started");
}

bool OpenLocked(Store& store, const std::string& path) {
    std::string error;
    if (TryOpen(store, path, error)) return true;
    Log::Error("PlayerPrefs: cannot use " + path + " (" + error + ")");
    SetAside(path);
    CloseHandles(store);
    if (TryOpen(store, path, error)) return true;
    CloseHandles(store);
    // The game still runs; this session's settings just aren't kept.
    Log::Error("PlayerPrefs: cannot create a store at " + path + " (" + error + "); keeping settings in memory");
    if (!TryOpen(store, ":memory:", error)) {
        CloseHandles(store);
        Log::Error("PlayerPrefs: no store at all: " + error);
    }
    return false;
}

bool StepDone(Store& store, sqlite3_stmt* statement, const char* what) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    Log::Error(std::string("PlayerPrefs: ") + what + " failed: " + DbError(store.db));
    return false;
}

bool EnsureOpen(Store& store);

bool BeginWrite(Store& store) {
    if (!EnsureOpen(store)) return false;
    if (!sqlite3_get_autocommit(store.db)) return true;
    return StepDone(store, store.begin, "begin");
}

void Commit(Store& store) {
    if (store.db == nullptr || sqlite3_get_autocommit(store.db)) return;
    StepDone(store, store.commit, "commit");
}

bool EnsureOpen(Store& store) {
    if (store.db != nullptr) {
        if (store.folderGeneration < 0 || store.folderGeneration == DataFolder::Generation()) return true;
        // The data folder moved: finish with the old store, then follow the folder.
        Commit(store);
        CloseHandles(store);
    }
    store.folderGeneration = DataFolder::Generation();
    OpenLocked(store, DataFolder::Path() + "/" + kFileName);
    return store.db != nullptr;
}

template <class Bind>
void Write(std::string_view key, Bind bindValue) {
    std::lock_guard<std::mutex> lock(StoreMutex());
    Store& store = TheStore();
    if (!BeginWrite(store)) return;
    sqlite3_bind_text(store.set, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    bindValue(store.set);
    StepDone(store, store.set, "write");
    sqlite3_clear_bindings(store.set);
}

// Runs the lookup and hands the row (or nullptr when the key is absent) to the reader.
template <class Read>
auto Lookup(std::string_view key, Read read) {
    std::lock_guard<std::mutex> lock(StoreMutex());
    Store& store = TheStore();
    if (!EnsureOpen(store)) return read(nullptr);
    sqlite3_bind_text(store.get, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(store.get);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Log::Error("PlayerPrefs: read failed: " + DbError(store.db));
    auto result = read(rc == SQLITE_ROW ? store.get : nullptr);
    sqlite3_reset(store.get);
    sqlite3_clear_bindings(store.get);
    return result;
}

}  // namespace

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Write(key, [value](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    });
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Lookup(key, [defaultValue](sqlite3_stmt* row) {
        if (row == nullptr || sqlite3_column_type(row, 0) != SQLITE_TEXT) return std::string(defaultValue);
        const unsigned char* text = sqlite3_column_text(row, 0);
        return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    });
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Write(key, [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 2, value); });
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Lookup(key, [defaultValue](sqlite3_stmt* row) {
        if (row == nullptr || sqlite3_column_type(row, 0) != SQLITE_INTEGER) return defaultValue;
        sqlite3_int64 value = sqlite3_column_int64(row, 0);
        // A value written by something else may not fit; the nearest int beats a wrapped one.
        if (value > INT_MAX) return INT_MAX;
        if (value < INT_MIN) return INT_MIN;
        return static_cast<int>(value);
    });
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Write(key, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, static_cast<double>(value)); });
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Lookup(key, [defaultValue](sqlite3_stmt* row) {
        if (row == nullptr || sqlite3_column_type(row, 0) != SQLITE_FLOAT) return defaultValue;
        return static_cast<float>(sqlite3_column_double(row, 0));
    });
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Lookup(key, [](sqlite3_stmt* row) { return row != nullptr; });
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    std::lock_guard<std::mutex> lock(StoreMutex());
    Store& store = TheStore();
    if (!BeginWrite(store)) return;
    sqlite3_bind_text(store.del, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    StepDone(store, store.del, "delete");
    sqlite3_clear_bindings(store.del);
}

void PlayerPrefs::DeleteAll() {
    std::lock_guard<std::mutex> lock(StoreMutex());
    Store& store = TheStore();
    if (!BeginWrite(store)) return;
    StepDone(store, store.delAll, "delete all");
}

void PlayerPrefs::Save() {
    std::lock_guard<std::mutex> lock(StoreMutex());
    Commit(TheStore());
}

void PlayerPrefs::Checkpoint() {
    std::lock_guard<std::mutex> lock(StoreMutex());
    Store& store = TheStore();
    if (store.db == nullptr) return;
    Commit(store);
    if (sqlite3_wal_checkpoint_v2(store.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
        Log::Warning("PlayerPrefs: checkpoint failed: " + DbError(store.db));
}

bool PlayerPrefs::Open(const std::string& filePath) {
    Close();
    std::lock_guard<std::mutex> lock(StoreMutex());
    TheStore().folderGeneration = -1;
    return OpenLocked(TheStore(), filePath);
}

void PlayerPrefs::Close() {
    Checkpoint();
    std::lock_guard<std::mutex> lock(StoreMutex());
    Store& store = TheStore();
    CloseHandles(store);
    store.path.clear();
}

bool PlayerPrefs::IsOpen() {
    std::lock_guard<std::mutex> lock(StoreMutex());
    return TheStore().db != nullptr;
}

std::string PlayerPrefs::FilePath() {
    std::lock_guard<std::mutex> lock(StoreMutex());
    return TheStore().path;
}

}  // namespace engine
