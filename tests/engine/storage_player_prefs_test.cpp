// The preference store: kinds, persistence across reopen, recovery from damaged files, and stores that
// can be read but not written.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "support/locked_child.h"

namespace fs = std::filesystem;
using engine::DataFolder;
using engine::LogCapture;
using engine::PlayerPrefs;
using locked_child::Lock;

namespace {

class StoragePlayerPrefs : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Close();
        // One folder per test; a parameterised test's name holds a "/".
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        folder_ = fs::temp_directory_path() /
                  ("vc-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + name);
        fs::remove_all(folder_);
        DataFolder::SetPath(folder_.string());
    }
    void TearDown() override {
        PlayerPrefs::Close();
        DataFolder::SetPath("");
        fs::remove_all(folder_);
    }
    std::string StorePath() const { return (folder_ / "prefs.sqlite3").string(); }
    void WriteFile(const std::string& path, const std::string& bytes) {
        fs::create_directories(folder_);
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The moved store itself, not its journal files.
    static bool IsAsideStore(const std::string& name) {
        auto ends = [&](const char* tail) { return name.size() > 4 && name.compare(name.size() - 4, 4, tail) == 0; };
        return name.rfind("prefs.sqlite3.damaged-", 0) == 0 && !ends("-wal") && !ends("-shm");
    }
    int CountAside() const {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(folder_))
            if (IsAsideStore(entry.path().filename().string())) ++n;
        return n;
    }
    fs::path folder_;
};

TEST_F(StoragePlayerPrefs, OpensLazilyInTheDataFolder) {
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    PlayerPrefs::SetInt("a", 1);
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::FilePath(), StorePath());
    EXPECT_TRUE(fs::exists(StorePath()));
    // Commits go to the write-ahead log; closing checkpoints it into the file.
    PlayerPrefs::Save();
    EXPECT_TRUE(fs::exists(StorePath() + "-wal"));
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_FALSE(fs::exists(StorePath() + "-wal"));
}

TEST_F(StoragePlayerPrefs, ValuesKeepTheirKind) {
    PlayerPrefs::SetInt("int", -42);
    PlayerPrefs::SetFloat("float", 0.25f);
    PlayerPrefs::SetString("text", "hello");
    EXPECT_EQ(PlayerPrefs::GetInt("int"), -42);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("float"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("text"), "hello");
    // Another kind reads as the default, never as a reinterpretation.
    EXPECT_EQ(PlayerPrefs::GetInt("float", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("text", 7), 7);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("int", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("int", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetString("missing", "d"), "d");
    // Overwriting with another kind replaces the kind.
    PlayerPrefs::SetString("int", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("int", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetString("int"), "now text");
}

// SQLite holds no NaN (binding one stores NULL); every float still reads back as itself, and as a float.
TEST_F(StoragePlayerPrefs, EveryFloatReadsBack) {
    const float values[] = {std::numeric_limits<float>::quiet_NaN(),
                            -std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::denorm_min(),
                            -0.0f,
                            3.5f};
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < std::size(values); ++i) {
            const float value = values[i];
            const std::string key = "float " + std::to_string(i);
            if (pass == 0) PlayerPrefs::SetFloat(key, value);
            const float read = PlayerPrefs::GetFloat(key, 1.0f);
            EXPECT_TRUE(std::isnan(value) ? std::isnan(read) : read == value) << key << " pass " << pass;
            EXPECT_EQ(std::signbit(read), std::signbit(value)) << key << " pass " << pass;
            EXPECT_TRUE(PlayerPrefs::HasKey(key));
            EXPECT_EQ(PlayerPrefs::GetInt(key, 7), 7) << key;
            EXPECT_EQ(PlayerPrefs::GetString(key, "d"), "d") << key;
        }
        PlayerPrefs::Close();  // the second pass reads them from the file
    }
}

TEST_F(StoragePlayerPrefs, TextKeepsEveryByte) {
    const std::string key("k\0ey\xc3\xa9", 6);
    const std::string value("a\0b\n\"c\xe2\x82\xac", 9);
    PlayerPrefs::SetString(key, value);
    EXPECT_EQ(PlayerPrefs::GetString(key), value);
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
}

TEST_F(StoragePlayerPrefs, DeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::DeleteKey("never there");
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(StoragePlayerPrefs, SavedAndClosedValuesSurviveReopening) {
    PlayerPrefs::SetInt("saved", 5);
    PlayerPrefs::Save();
    PlayerPrefs::SetString("closed", "x");  // Close commits what Save has not
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::GetInt("saved"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("closed"), "x");
    // Writing after a save opens a new transaction.
    PlayerPrefs::SetInt("saved", 6);
    PlayerPrefs::Save();
    PlayerPrefs::Checkpoint();
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("saved"), 6);
}

TEST_F(StoragePlayerPrefs, MovingTheDataFolderMovesTheStore) {
    PlayerPrefs::SetInt("old", 1);  // not saved yet: committed to the old folder on the move
    const fs::path moved = folder_ / "moved";
    DataFolder::SetPath(moved.string());
    EXPECT_FALSE(PlayerPrefs::HasKey("old"));
    EXPECT_EQ(PlayerPrefs::FilePath(), (moved / "prefs.sqlite3").string());
    DataFolder::SetPath(folder_.string());
    EXPECT_EQ(PlayerPrefs::GetInt("old"), 1);
}

TEST_F(StoragePlayerPrefs, OpenAtAnExplicitPath) {
    const std::string other = (folder_ / "other.sqlite3").string();
    fs::create_directories(folder_);
    ASSERT_TRUE(PlayerPrefs::Open(other));
    PlayerPrefs::SetInt("here", 1);
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("here"));  // the lazy store is a different file
    ASSERT_TRUE(PlayerPrefs::Open(other));
    EXPECT_EQ(PlayerPrefs::GetInt("here"), 1);
}

struct DamagedCase {
    const char* name;
    std::string bytes;
    friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }
};

class StorageDamagedStore : public StoragePlayerPrefs, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(StorageDamagedStore, IsSetAsideAndAFreshStoreStarts) {
    const std::string bytes = GetParam().bytes;
    WriteFile(StorePath(), bytes);
    WriteFile(StorePath() + "-wal", "stale journal");
    LogCapture log;
    PlayerPrefs::SetInt("after", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 3);
    EXPECT_TRUE(log.Contains("was damaged"));
    ASSERT_EQ(CountAside(), 1);
    // The damaged bytes are kept for inspection, with their journal beside them.
    for (const auto& entry : fs::directory_iterator(folder_)) {
        std::string name = entry.path().filename().string();
        if (IsAsideStore(name)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::string kept((std::istreambuf_iterator<char>(in)), {});
            EXPECT_EQ(kept, bytes);
            EXPECT_TRUE(fs::exists(entry.path().string() + "-wal"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, StorageDamagedStore,
                         ::testing::Values(DamagedCase{"Garbage", std::string(4096, 'x')},
                                           DamagedCase{"TruncatedHeader", std::string("SQLite format 3\0\x10", 18)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoragePlayerPrefs, AnEmptyFileIsANewStoreNotADamagedOne) {
    WriteFile(StorePath(), "");
    LogCapture log;
    PlayerPrefs::SetInt("k", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
    EXPECT_EQ(CountAside(), 0);
    EXPECT_FALSE(log.Contains("was damaged"));
}

// ---- stores that can be read but not written -------------------------------------------------------

constexpr const char* kNotSaved = "progress will not be saved";

// Every file in a folder with its bytes, to show that nothing was moved, made or changed. The journal's
// shared index ("-shm") is only named: it is SQLite's scratch space, which readers who may write it use.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        std::ifstream in(entry.path(), std::ios::binary);
        files[name] = name.ends_with("-shm") ? "" : std::string((std::istreambuf_iterator<char>(in)), {});
    }
    return files;
}

// What a check in a child process found, handed back as its report and exit code.
class Findings {
public:
    void Check(bool holds, const std::string& what) {
        if (!holds) problems_ += what + "\n";
    }
    int Report(const LogCapture& log, std::string& report) const {
        report = problems_;
        for (const auto& line : log.Lines()) report += "  logged: " + line.text + "\n";
        return problems_.empty() ? 0 : 1;
    }
    bool Passed() const { return problems_.empty(); }

private:
    std::string problems_;
};

// A run on a store it cannot save still plays: what it writes reads back for the rest of the run, and
// the one line that said so is all that is logged about the store.
void CheckPlaysOnInMemory(const LogCapture& log, Findings& findings) {
    findings.Check(!PlayerPrefs::IsPersistent(), "the store claims to save");
    for (int i = 0; i < 40; ++i) {
        PlayerPrefs::SetInt("coins", 1000 + i);
        PlayerPrefs::Save();
    }
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::DeleteKey("gone");
    PlayerPrefs::Checkpoint();
    findings.Check(PlayerPrefs::GetInt("coins") == 1039, "a write made in memory does not read back");
    findings.Check(PlayerPrefs::GetFloat("volume") == 0.25f, "a float written in memory does not read back");
    findings.Check(!PlayerPrefs::HasKey("gone"), "a deleted key is still there");
    findings.Check(log.Count(kNotSaved) == 1, "not one line about saving being off");
    findings.Check(!log.Contains("damaged") && !log.Contains("aside") && !log.Contains("failed"),
                   "a store that is not damaged is reported as damaged, or writes fail aloud");
}

enum class Target { Folder, File };

struct UnwritableCase {
    const char* name;
    Lock lock;
    Target target;
    bool killed;  // the last writes are still in the journal: the process that made them was killed
};

void PrintTo(const UnwritableCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr fs::perms kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
constexpr fs::perms kReadOnlyFile = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

class StorageUnwritable : public StoragePlayerPrefs {
protected:
    void TearDown() override {
        std::error_code error;
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, error);
        StoragePlayerPrefs::TearDown();
    }
};

class StorageUnwritableStore : public StorageUnwritable,
                               public ::testing::WithParamInterface<UnwritableCase> {
protected:
    // The save a player left: consent given, some coins, the sound turned down.
    void StoreSave(bool killed) {
        auto write = [] {
            PlayerPrefs::SetString("PPAccepted", "Yes");
            PlayerPrefs::SetInt("coins", 250);
            PlayerPrefs::SetFloat("volume", 0.5f);
            PlayerPrefs::SetInt("gone", 1);
            PlayerPrefs::Save();
        };
        if (!killed) {
            write();
            PlayerPrefs::Close();
            return;
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            write();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_GT(fs::file_size(StorePath() + "-wal"), 0u);
    }
};

TEST_P(StorageUnwritableStore, IsReadAndTheRunPlaysOnWithoutSaving) {
    const UnwritableCase& c = GetParam();
    StoreSave(c.killed);
    const std::string target = c.target == Target::Folder ? folder_.string() : StorePath();
    if (c.lock == Lock::Permissions && c.target == Target::Folder) fs::permissions(folder_, kReadOnlyFolder);
    if (c.lock == Lock::Permissions && c.target == Target::File) {
        // A file nobody may write, in a folder anybody may.
        fs::permissions(StorePath(), kReadOnlyFile);
        fs::permissions(folder_, fs::perms::all);
    }
    const auto before = Snapshot(folder_);
    const locked_child::ChildRun run = locked_child::RunLocked(c.lock, target, [](std::string& report) {
        LogCapture log;
        Findings findings;
        findings.Check(PlayerPrefs::GetString("PPAccepted", "No") == "Yes", "the consent is not read");
        findings.Check(PlayerPrefs::GetInt("coins") == 250, "the coins are not read");
        findings.Check(PlayerPrefs::GetFloat("volume") == 0.5f, "the volume is not read");
        CheckPlaysOnInMemory(log, findings);
        // Opened again, the store shows what its file holds: nothing of the run was saved.
        PlayerPrefs::Close();
        findings.Check(PlayerPrefs::GetInt("coins") == 250 && PlayerPrefs::HasKey("gone"),
                       "the run's writes were saved");
        findings.Check(log.Count(kNotSaved) == 2,
                       "reopening did not say again that progress will not be saved");
        return findings.Report(log, report);
    });
    if (!run.arranged) GTEST_SKIP() << "cannot take write access away here: " << run.report;
    EXPECT_EQ(run.exitCode, 0) << run.report;
    EXPECT_EQ(Snapshot(folder_), before) << "the files in the data folder changed";
}

INSTANTIATE_TEST_SUITE_P(
    Saves, StorageUnwritableStore,
    ::testing::Values(
        UnwritableCase{"FolderWithoutWritePermission", Lock::Permissions, Target::Folder, false},
        UnwritableCase{"FolderWithoutWritePermissionAfterAKill", Lock::Permissions, Target::Folder, true},
        UnwritableCase{"ReadOnlyFolderMount", Lock::ReadOnlyMount, Target::Folder, false},
        UnwritableCase{"ReadOnlyFolderMountAfterAKill", Lock::ReadOnlyMount, Target::Folder, true},
        UnwritableCase{"FileWithoutWritePermission", Lock::Permissions, Target::File, false},
        UnwritableCase{"ReadOnlyFileMount", Lock::ReadOnlyMount, Target::File, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Where no store can be read or made the run still plays, in memory, and says once that it will not
// save; nothing is set aside that is not damaged, and a set-aside that fails is never reported as done.
TEST_F(StorageUnwritable, ADataFolderThatIsAFile) {
    const std::string file = (folder_ / "not-a-folder").string();
    WriteFile(file, "a file");
    DataFolder::SetPath(file);
    LogCapture log;
    PlayerPrefs::SetInt("coins", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
    EXPECT_TRUE(log.Contains(file + ": Not a directory"));
    Findings findings;
    CheckPlaysOnInMemory(log, findings);
    std::string report;
    findings.Report(log, report);
    EXPECT_TRUE(findings.Passed()) << report;
    EXPECT_EQ(Snapshot(folder_), (std::map<std::string, std::string>{{"not-a-folder", "a file"}}));
}

TEST_F(StorageUnwritable, AReadOnlyFolderWithoutAStoreYet) {
    fs::create_directories(folder_);
    fs::permissions(folder_, kReadOnlyFolder);
    const auto run = locked_child::RunLocked(Lock::Permissions, folder_.string(), [](std::string& report) {
        LogCapture log;
        Findings findings;
        findings.Check(PlayerPrefs::GetString("PPAccepted", "No") == "No", "a consent out of nowhere");
        CheckPlaysOnInMemory(log, findings);
        return findings.Report(log, report);
    });
    if (!run.arranged) GTEST_SKIP() << "cannot take write access away here: " << run.report;
    EXPECT_EQ(run.exitCode, 0) << run.report;
    EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(StorageUnwritable, ADamagedStoreInAReadOnlyFolderStaysWhereItIs) {
    const std::string garbage(4096, 'x');
    WriteFile(StorePath(), garbage);
    fs::permissions(folder_, kReadOnlyFolder);
    const auto run = locked_child::RunLocked(Lock::Permissions, folder_.string(), [](std::string& report) {
        LogCapture log;
        Findings findings;
        PlayerPrefs::SetInt("coins", 1);
        findings.Check(PlayerPrefs::GetInt("coins") == 1, "the run does not play on in memory");
        findings.Check(log.Contains("cannot move"), "the failed move is not reported");
        findings.Check(!log.Contains("was moved") && !log.Contains("fresh store"),
                       "a failed move is reported as done");
        findings.Check(log.Count(kNotSaved) == 1, "not one line about saving being off");
        return findings.Report(log, report);
    });
    if (!run.arranged) GTEST_SKIP() << "cannot take write access away here: " << run.report;
    EXPECT_EQ(run.exitCode, 0) << run.report;
    EXPECT_EQ(Snapshot(folder_), (std::map<std::string, std::string>{{"prefs.sqlite3", garbage}}));
}

// A store that stops taking writes during the run (its disk full: here a file size limit) says so
// once and plays on in memory from what the file holds; what it took before stays in the file.
TEST_F(StorageUnwritable, AStoreThatStopsTakingWritesPlaysOnInMemory) {
    PlayerPrefs::SetString("PPAccepted", "Yes");
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::Close();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LogCapture log;
        Findings findings;
        PlayerPrefs::SetInt("coins", 250);
        PlayerPrefs::Save();
        findings.Check(PlayerPrefs::IsPersistent(), "the store does not save to begin with");
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{256 * 1024, 256 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        PlayerPrefs::SetString("too big", std::string(512 * 1024, 'x'));
        PlayerPrefs::Save();
        findings.Check(PlayerPrefs::GetString("PPAccepted") == "Yes" && PlayerPrefs::GetInt("coins") == 250,
                       "what the file took is not read on");
        CheckPlaysOnInMemory(log, findings);
        std::string report;
        const int code = findings.Report(log, report);
        if (code != 0) std::fputs(report.c_str(), stderr);
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's findings are on stderr";
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 250);
    EXPECT_TRUE(PlayerPrefs::HasKey("gone"));
    EXPECT_FALSE(PlayerPrefs::HasKey("too big"));
}

}  // namespace
