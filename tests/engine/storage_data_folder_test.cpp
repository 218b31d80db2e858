// The data folder: where it is, and what happens when it cannot be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/data_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolder;
using engine::LogCapture;

class StorageDataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = fs::temp_directory_path() /
                ("vc-folder-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(base_);
        fs::create_directories(base_);
    }
    void TearDown() override {
        DataFolder::SetPath("");
        fs::remove_all(base_);
    }
    fs::path base_;
};

TEST_F(StorageDataFolder, IsMadeOnFirstUse) {
    const fs::path folder = base_ / "a" / "b";
    DataFolder::SetPath(folder.string());
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(DataFolder::Path(), folder.string());
    EXPECT_TRUE(fs::is_directory(folder));
}

// Every user of the folder asks for it: a folder that cannot be made is reported once, not each time.
TEST_F(StorageDataFolder, AFolderThatCannotBeMadeIsReportedOnce) {
    const fs::path file = base_ / "file";
    std::ofstream(file) << "not a folder";
    const int before = DataFolder::Generation();
    DataFolder::SetPath((file / "data").string());
    EXPECT_NE(DataFolder::Generation(), before);
    LogCapture log;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(DataFolder::Path(), (file / "data").string());
    EXPECT_EQ(log.Count("DataFolder: cannot create " + (file / "data").string()), 1);
    // Once it can be made, a later failure is news again.
    fs::remove(file);
    DataFolder::Path();
    fs::remove_all(file);
    std::ofstream(file) << "not a folder";
    DataFolder::Path();
    EXPECT_EQ(log.Count("DataFolder: cannot create "), 2);
}

}  // namespace
