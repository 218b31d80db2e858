// Whole-file text access and resources by name.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/storage/text_file.h"

namespace fs = std::filesystem;
using engine::TextFile;

namespace {

// Each test works in its own temp folder, named after the test, so one test's files cannot turn up
// in another's.
class StorageTextFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("vc-text-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left. The folder is not created here, so
        // WriteAll has to make missing parents itself.
        fs::remove_all(folder_);
    }
    void TearDown() override {
        // The root is set through a static call and would otherwise go on naming a deleted folder.
        TextFile::SetResourceRoot("");
        fs::remove_all(folder_);
    }
    std::string Path(const char* name) const { return (folder_ / name).string(); }
    fs::path folder_;
};

TEST_F(StorageTextFile, WritesReplaceWholeFilesAndReadBackEveryByte) {
    // The explicit length carries the text past the embedded NUL, where a plain literal would stop
    // after "line two".
    const std::string text("line one\r\nline two\0end\xc3\xa9", 23);
    ASSERT_TRUE(TextFile::WriteAll(Path("sub/a.json"), text));
    std::string read;
    ASSERT_TRUE(TextFile::ReadAll(Path("sub/a.json"), read));
    EXPECT_EQ(read, text);
    // Shorter than the first text, so a write that did not truncate would leave an old tail.
    ASSERT_TRUE(TextFile::WriteAll(Path("sub/a.json"), "short"));
    ASSERT_TRUE(TextFile::ReadAll(Path("sub/a.json"), read));
    EXPECT_EQ(read, "short");
    EXPECT_FALSE(fs::exists(Path("sub/a.json.tmp")));
}

TEST_F(StorageTextFile, AMissingFileIsAnErrorAndLeavesTheOutputAlone) {
    engine::LogCapture log;
    // Filled beforehand, so that a failed read which cleared it would show.
    std::string read = "kept";
    EXPECT_FALSE(TextFile::ReadAll(Path("none.txt"), read));
    EXPECT_EQ(read, "kept");
    EXPECT_TRUE(log.Contains("cannot open"));
}

TEST_F(StorageTextFile, ResourcesAreFoundByNameWithOrWithoutExtension) {
    ASSERT_TRUE(TextFile::WriteAll(Path("CameraConfig.json"), "{}"));
    ASSERT_TRUE(TextFile::WriteAll(Path("notes.txt"), "n"));
    TextFile::SetResourceRoot(folder_.string());
    std::string read;
    EXPECT_TRUE(TextFile::LoadResource("CameraConfig", read));
    EXPECT_EQ(read, "{}");
    EXPECT_TRUE(TextFile::LoadResource("notes.txt", read));
    EXPECT_EQ(read, "n");
    EXPECT_FALSE(TextFile::LoadResource("Missing", read));
}

}  // namespace
