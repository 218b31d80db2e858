// The preference store: kinds, persistence across reopen, and recovery from damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"

namespace fs = std::filesystem;
using engine::DataFolder;
using engine::LogCapture;
using engine::PlayerPrefs;

namespace {

class StoragePlayerPrefs : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Close();
        folder_ = fs::temp_directory_path() /
                  ("vc-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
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

}  // namespace
