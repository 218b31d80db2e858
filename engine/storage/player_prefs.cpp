#include "engine/storage/player_prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/data_folder.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.sqlite3";
constexpr const char* kMemory = ":memory:";
// How every line that says the store lives in memory ends.
constexpr const char* kNotSaved = "progress will not be saved this run";

struct Store {
    sqlite3* db = nullptr;
    std::string path;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* delAll = nullptr;
    sqlite3_stmt* keys = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    // False while the values live only in memory.
    bool persistent = false;
    // For a store opened lazily in the data folder: the folder's generation it was opened in.
    int folderGeneration = -1;
};

// Why a step failed, and SQLite's primary result code for it.
struct Failure {
    std::string text;
    int code = SQLITE_OK;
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

int PrimaryCode(sqlite3* db) {
    return db != nullptr ? sqlite3_errcode(db) & 0xFF : SQLITE_NOMEM;
}

// The codes of a file that fails its check. Anything else (a file that cannot be opened, written or
// locked) says nothing about the store's bytes.
bool IsDamage(int code) {
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// The codes of a file that stopped taking writes.
bool IsUnwritable(int code) {
    return code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_PERM || code == SQLITE_FULL ||
           code == SQLITE_IOERR;
}

void Finalize(sqlite3_stmt*& statement) {
    sqlite3_finalize(statement);
    statement = nullptr;
}

void CloseHandles(Store& store) {
    for (sqlite3_stmt* Store::*statement :
         {&Store::get, &Store::set, &Store::del, &Store::delAll, &Store::keys, &Store::begin, &Store::commit})
        Finalize(store.*statement);
    if (store.db != nullptr) sqlite3_close(store.db);
    store.db = nullptr;
}

bool Exec(sqlite3* db, const char* sql, Failure& failure) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    failure = {std::string(sql) + ": " + (message != nullptr ? message : DbError(db)), PrimaryCode(db)};
    sqlite3_free(message);
    return false;
}

bool Prepare(sqlite3* db, const char* sql, sqlite3_stmt*& statement, Failure& failure) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) == SQLITE_OK) return true;
    failure = {std::string(sql) + ": " + DbError(db), PrimaryCode(db)};
    return false;
}

bool QuickCheck(sqlite3* db, Failure& failure) {
    sqlite3_stmt* check = nullptr;
    if (!Prepare(db, "PRAGMA quick_check", check, failure)) return false;
    bool ok = false;
    int rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        ok = text != nullptr && std::string_view(reinterpret_cast<const char*>(text)) == "ok";
        if (!ok)
            failure = {
                std::string("quick_check: ") + (text != nullptr ? reinterpret_cast<const char*>(text) : "?"),
                SQLITE_CORRUPT};
    } else {
        failure = {"quick_check: " + DbError(db), PrimaryCode(db)};
    }
    sqlite3_finalize(check);
    return ok;
}

// Opens and checks one file for reading and writing. On failure the handles stay open for the
// caller to close: closing removes the -wal file, which must be moved aside with a damaged store first.
bool TryOpen(Store& store, const std::string& path, Failure& failure) {
    int rc = sqlite3_open_v2(path.c_str(), &store.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    bool ok = rc == SQLITE_OK;
    if (!ok) failure = {"open: " + DbError(store.db), rc & 0xFF};
    if (ok) sqlite3_busy_timeout(store.db, 2000);
    ok = ok && Exec(store.db, "PRAGMA journal_mode=WAL", failure);
    ok = ok && Exec(store.db, "PRAGMA synchronous=NORMAL", failure);
    ok = ok && QuickCheck(store.db, failure);
    ok = ok && Exec(store.db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)", failure);
    ok = ok && Prepare(store.db, "SELECT value FROM prefs WHERE key = ?1", store.get, failure);
    ok = ok && Prepare(store.db,
                       "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       store.set, failure);
    ok = ok && Prepare(store.db, "DELETE FROM prefs WHERE key = ?1", store.del, failure);
    ok = ok && Prepare(store.db, "DELETE FROM prefs", store.delAll, failure);
    ok = ok && Prepare(store.db, "SELECT key FROM prefs WHERE key >= ?1 ORDER BY key", store.keys, failure);
    ok = ok && Prepare(store.db, "BEGIN", store.begin, failure);
    ok = ok && Prepare(store.db, "COMMIT", store.commit, failure);
    return ok;  // on failure the caller closes, after moving the files aside
}

// An empty store in memory; false (logged) when not even that can be made.
bool OpenInMemory(Store& store) {
    Failure failure;
    if (TryOpen(store, kMemory, failure)) {
        store.path = kMemory;
        return true;
    }
    CloseHandles(store);
    Log::Error("PlayerPrefs: no store at all: " + failure.text);
    return false;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// Moves a damaged store and its journal files out of the way, keeping them for inspection. Returns
// where the store went, or nothing when it could not be moved (its journal then stays beside it).
std::string SetAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::string target = path + ".damaged-" + Timestamp();
    std::error_code error;
    for (int n = 2; fs::exists(target, error); ++n) target = path + ".damaged-" + Timestamp() + "-" + std::to_string(n);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::string from = path + suffix;
        if (!fs::exists(from, error)) continue;
        fs::rename(from, target + suffix, error);
        if (!error) continue;
        Log::Error("PlayerPrefs: cannot move " + from + " aside: " + error.message());
        if (*suffix == '\0') return {};
    }
    return target;
}

// A store that fails its check: set aside, and a fresh one started in its place.
bool StartOver(Store& store, const std::string& path, const Failure& failure) {
    Log::Error("PlayerPrefs: cannot use " + path + " (" + failure.text + ")");
    const std::string target = SetAside(path);
    CloseHandles(store);
    if (target.empty()) {
        Log::Error(
            "PlayerPrefs: the preference store " + path +
            " is damaged and cannot be moved aside; it is left as it is, settings are kept in memory and " +
            kNotSaved);
        OpenInMemory(store);
        return false;
    }
    Failure fresh;
    if (TryOpen(store, path, fresh)) {
        store.path = path;
        store.persistent = true;
        Log::Error("PlayerPrefs: the preference store " + path + " was damaged; it was moved to " + target +
                   " and a fresh store was started");
        return true;
    }
    CloseHandles(store);
    Log::Error("PlayerPrefs: the preference store " + path + " was damaged; it was moved to " + target +
               ", but no store can be made in its place (" + fresh.text +
               "); keeping settings in memory: " + kNotSaved);
    OpenInMemory(store);
    return false;
}

std::string SystemError(const std::string& path) {
    return path + ": " + std::error_code(errno, std::generic_category()).message();
}

// Why this process may not write the store at `path`, or nothing when it may (SQLite also needs the
// folder, for its journal files).
std::string WriteBlocker(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return SystemError(folder);
    if (!S_ISDIR(info.st_mode))
        return folder + ": " + std::error_code(ENOTDIR, std::generic_category()).message();
    if (::faccessat(AT_FDCWD, path.c_str(), F_OK, AT_EACCESS) == 0 &&
        ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return SystemError(path);
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return SystemError(folder);
    return {};
}

// A file: URI for SQLite, with everything but plain path characters escaped.
std::string FileUri(const std::string& path, const char* query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
            c == '.' || c == '-' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?" + query;
}

// Opens a store that may not be written for reading only, checked. The journal of a run that was
// killed is read where SQLite can share it; else, or without a journal, the file alone is read
// (immutable: SQLite then leaves no files of its own beside it).
sqlite3* OpenForReading(const std::string& path, Failure& failure) {
    std::error_code error;
    const bool journal = std::filesystem::file_size(path + "-wal", error) > 0 && !error;
    for (const char* query : {"mode=ro", "immutable=1"}) {
        if (!journal && std::string_view(query) == "mode=ro") continue;
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(FileUri(path, query).c_str(), &db,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) failure = {"open: " + DbError(db), rc & 0xFF};
        if (rc == SQLITE_OK && QuickCheck(db, failure)) return db;
        sqlite3_close(db);
        if (IsDamage(failure.code)) break;
    }
    return nullptr;
}

// Copies every value of `from` into the open store.
bool CopyValues(sqlite3* from, Store& to, Failure& failure) {
    sqlite3_stmt* table = nullptr;
    if (!Prepare(from, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", table, failure))
        return false;
    const bool hasTable = sqlite3_step(table) == SQLITE_ROW;
    sqlite3_finalize(table);
    if (!hasTable) return true;  // a file without the table holds no values
    sqlite3_stmt* rows = nullptr;
    if (!Prepare(from, "SELECT key, value FROM prefs", rows, failure)) return false;
    bool ok = Exec(to.db, "SAVEPOINT copy", failure);
    int rc = SQLITE_ROW;
    while (ok && (rc = sqlite3_step(rows)) == SQLITE_ROW) {
        sqlite3_bind_value(to.set, 1, sqlite3_column_value(rows, 0));
        sqlite3_bind_value(to.set, 2, sqlite3_column_value(rows, 1));
        ok = sqlite3_step(to.set) == SQLITE_DONE;
        if (!ok) failure = {"copy: " + DbError(to.db), PrimaryCode(to.db)};
        sqlite3_reset(to.set);
    }
    sqlite3_clear_bindings(to.set);
    if (ok && rc != SQLITE_DONE) {
        failure = {"read: " + DbError(from), PrimaryCode(from)};
        ok = false;
    }
    sqlite3_finalize(rows);
    Failure ignored;
    return Exec(to.db, ok ? "RELEASE copy" : "ROLLBACK TO copy; RELEASE copy", ok ? failure : ignored) && ok;
}

// A store this process may not write (`reason` says why): its values are copied into memory, or,
// where it cannot be read either, the run starts from an empty store in memory.
bool OpenCopy(Store& store, const std::string& path, const std::string& reason) {
    std::error_code error;
    if (std::filesystem::file_size(path, error) > 0 && !error) {
        Failure failure;
        sqlite3* source = OpenForReading(path, failure);
        if (source != nullptr) {
            const bool copied = TryOpen(store, kMemory, failure) && CopyValues(source, store, failure);
            sqlite3_close(source);
            if (copied) {
                store.path = path;
                Log::Error("PlayerPrefs: cannot write " + path + " (" + reason +
                           "); its values are used from memory, and " + kNotSaved);
                return true;
            }
            CloseHandles(store);
        }
        if (IsDamage(failure.code)) return StartOver(store, path, failure);
        Log::Error("PlayerPrefs: cannot read or write " + path + " (" + reason + "; " + failure.text +
                   "); keeping settings in memory: " + kNotSaved);
    } else {
        Log::Error("PlayerPrefs: cannot create a store at " + path + " (" + reason +
                   "); keeping settings in memory: " + kNotSaved);
    }
    OpenInMemory(store);
    return false;
}

bool OpenLocked(Store& store, const std::string& path) {
    store.persistent = false;
    if (path == kMemory) return OpenInMemory(store);
    std::string blocked = WriteBlocker(path);
    if (blocked.empty()) {
        Failure failure;
        if (TryOpen(store, path, failure) && !sqlite3_db_readonly(store.db, "main")) {
            store.path = path;
            store.persistent = true;
            return true;
        }
        if (IsDamage(failure.code)) return StartOver(store, path, failure);
        blocked = failure.code != SQLITE_OK ? failure.text : "it opens for reading only";
        CloseHandles(store);
    }
    return OpenCopy(store, path, blocked);
}

// After a write to the file failed: when the file stopped taking writes, the store moves into memory
// with what the file's connection sees (this transaction's writes too, where SQLite kept it) and says
// so once. False when the store stays as it was.
bool MoveIntoMemory(Store& store, const char* what, int code) {
    if (!store.persistent || !IsUnwritable(code)) return false;
    const std::string why = DbError(store.db);
    Store copy;
    Failure failure;
    if (!TryOpen(copy, kMemory, failure) || !CopyValues(store.db, copy, failure)) {
        CloseHandles(copy);
        return false;
    }
    copy.path = store.path;
    copy.folderGeneration = store.folderGeneration;
    CloseHandles(store);  // rolls back what the file did not take
    store = copy;
    Log::Error("PlayerPrefs: " + copy.path + " stopped taking writes (" + what + ": " + why +
               "); keeping settings in memory from now on: " + kNotSaved);
    return true;
}

// Runs a statement to its end and resets it; the primary result code, SQLITE_OK when it ran.
int Run(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc & 0xFF;
}

bool EnsureOpen(Store& store);

bool BeginWrite(Store& store) {
    if (!EnsureOpen(store)) return false;
    if (!sqlite3_get_autocommit(store.db)) return true;
    if (Run(store.begin) == SQLITE_OK) return true;
    Log::Error("PlayerPrefs: begin failed: " + DbError(store.db));
    return false;
}

void Commit(Store& store) {
    if (store.db == nullptr || sqlite3_get_autocommit(store.db)) return;
    const int rc = Run(store.commit);
    if (rc != SQLITE_OK && !MoveIntoMemory(store, "commit", rc))
        Log::Error("PlayerPrefs: commit failed: " + DbError(store.db));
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

// Runs one of the store's write statements, bound afresh by `bind` for each try: when the file stops
// taking writes, the store moves into memory and the write is made there.
template <class Bind>
void WriteWith(sqlite3_stmt* Store::*statement, const char* what, Bind bind) {
    std::lock_guard<std::mutex> lock(StoreMutex());
    Store& store = TheStore();
    for (int tries = 0; tries < 2; ++tries) {
        if (!BeginWrite(store)) return;
        sqlite3_stmt* s = store.*statement;
        bind(s);
        const int rc = Run(s);
        sqlite3_clear_bindings(s);
        if (rc == SQLITE_OK) return;
        if (MoveIntoMemory(store, what, rc)) continue;
        Log::Error(std::string("PlayerPrefs: ") + what + " failed: " + DbError(store.db));
        return;
    }
}

template <class Bind>
void Write(std::string_view key, Bind bindValue) {
    WriteWith(&Store::set, "write", [&](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        bindValue(s);
    });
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
    Write(key, [value](sqlite3_stmt* s) {
        if (!std::isnan(value)) {
            sqlite3_bind_double(s, 2, static_cast<double>(value));
            return;
        }
        const auto bits = std::bit_cast<std::uint32_t>(value);
        const unsigned char bytes[4] = {
            static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
            static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
        sqlite3_bind_blob(s, 2, bytes, sizeof bytes, SQLITE_TRANSIENT);
    });
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Lookup(key, [defaultValue](sqlite3_stmt* row) {
        if (row == nullptr) return defaultValue;
        if (sqlite3_column_type(row, 0) == SQLITE_FLOAT)
            return static_cast<float>(sqlite3_column_double(row, 0));
        if (sqlite3_column_type(row, 0) != SQLITE_BLOB || sqlite3_column_bytes(row, 0) != 4)
            return defaultValue;
        const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(row, 0));
        const std::uint32_t bits = bytes[0] | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
                                   std::uint32_t{bytes[3]} << 24;
        const float value = std::bit_cast<float>(bits);
        return std::isnan(value) ? value : defaultValue;
    });
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Lookup(key, [](sqlite3_stmt* row) { return row != nullptr; });
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    WriteWith(&Store::del, "delete", [key](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    });
}

void PlayerPrefs::DeleteAll() {
    WriteWith(&Store::delAll, "delete all", [](sqlite3_stmt*) {});
}

std::vector<std::string> PlayerPrefs::KeysStartingWith(std::string_view prefix) {
    std::lock_guard<std::mutex> lock(StoreMutex());
    Store& store = TheStore();
    std::vector<std::string> keys;
    if (!EnsureOpen(store)) return keys;
    sqlite3_bind_text(store.keys, 1, prefix.data(), static_cast<int>(prefix.size()), SQLITE_STATIC);
    // In byte order the keys that start with the prefix come first and together.
    int rc;
    while ((rc = sqlite3_step(store.keys)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(store.keys, 0));
        const std::string_view key(text != nullptr ? text : "",
                                   static_cast<size_t>(sqlite3_column_bytes(store.keys, 0)));
        if (key.substr(0, prefix.size()) != prefix) break;
        keys.emplace_back(key);
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Log::Error("PlayerPrefs: read failed: " + DbError(store.db));
    sqlite3_reset(store.keys);
    sqlite3_clear_bindings(store.keys);
    return keys;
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
    if (!store.persistent) return;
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
    store.persistent = false;
}

bool PlayerPrefs::IsOpen() {
    std::lock_guard<std::mutex> lock(StoreMutex());
    return TheStore().db != nullptr;
}

bool PlayerPrefs::IsPersistent() {
    std::lock_guard<std::mutex> lock(StoreMutex());
    return TheStore().db != nullptr && TheStore().persistent;
}

std::string PlayerPrefs::FilePath() {
    std::lock_guard<std::mutex> lock(StoreMutex());
    return TheStore().path;
}

}  // namespace engine
