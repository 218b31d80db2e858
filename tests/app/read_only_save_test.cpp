// The game on a save it may read but not write (a read-only mount, or a folder the player may not
// write): it starts from the save as usual and says once that progress will not be saved.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/storage/player_prefs.h"
#include "support/locked_child.h"

namespace {

namespace fs = std::filesystem;
using locked_child::Lock;

// Starts the real game on a data folder that has been made unwritable, once for each way of
// locking it. The test first writes a save with consent given, locks the folder and takes a copy
// of its files in memory. The game then runs in a locked child process with its output going to
// files outside the data folder. Afterwards the exit code, the scenes, the warning and the
// unchanged files are checked.
const char* const kBinary = VANTAGE_BINARY_DIR "/app/vantage";

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keyed by file name, so comparing two of these maps finds a file that was added, removed or
// changed.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = ReadAll(entry.path());
    return files;
}

// Counts matches that do not overlap: "aa" is found twice in "aaaa". The part must not be empty,
// or the search would never move on.
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

class ReadOnlySave : public ::testing::TestWithParam<Lock> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vantage-ro-XXXXXX").string();
        // mkdtemp writes the folder's real name over the X's, so the pattern holds the path
        // afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The nobody user must reach the data folder.
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
        dataDir = dir / "data";
        fs::create_directories(dataDir);
    }
    void TearDown() override {
        std::error_code error;
        // Files cannot be deleted from a folder without write access, so the owner gets it back
        // first. The error code keeps a failed cleanup from throwing.
        fs::permissions(dataDir, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(dir, error);
    }
    fs::path dir;
    fs::path dataDir;
};

TEST_P(ReadOnlySave, AConsentedSaveStartsAtTheSplashAndSaysOnceThatItWillNotSave) {
    // The store is written and closed before the lock and the copy, while the folder can still be
    // written.
    engine::PlayerPrefs::Open((dataDir / "prefs.sqlite3").string());
    engine::PlayerPrefs::SetString("PPAccepted", "Yes");
    engine::PlayerPrefs::Close();
    // Only the permission case changes the mode here; for the mount the lock is left to RunLocked.
    if (GetParam() == Lock::Permissions)
        fs::permissions(dataDir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    const auto before = Files(dataDir);
    const std::string outPath = (dir / "out.txt").string();
    const std::string errPath = (dir / "err.txt").string();
    const std::string data = dataDir.string();
    // Opened here: the child may run as a user who could not create them.
    const int outFile = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The close-on-exec flag is not passed on by dup2, so the game keeps descriptors 1 and 2 but
    // not these two.
    const int errFile = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(outFile, 0);
    ASSERT_GE(errFile, 0);
    const locked_child::ChildRun run = locked_child::RunLocked(
        GetParam(), data,
        [&](std::string& report) {
            ::dup2(outFile, 1);
            ::dup2(errFile, 2);
            const char* argv[] = {kBinary,     "--headless", "--data-dir", data.c_str(),
                                  "--seconds", "3",          nullptr};
            ::execv(kBinary, const_cast<char* const*>(argv));
            // Reached only when execv fails, as it does not return otherwise.
            report = "cannot run the game";
            return 127;
        },
        kBinary);
    ::close(outFile);
    ::close(errFile);
    if (!run.arranged) GTEST_SKIP() << "cannot take write access away here: " << run.report;
    const std::string out = ReadAll(outPath);
    const std::string err = ReadAll(errPath);
    EXPECT_EQ(run.exitCode, 0) << run.report << err;
    // rfind from position 0 can match only at the start, so these must be the first two lines.
    EXPECT_EQ(out.rfind("scene loaded: Consent\nscene loaded: Splash\n", 0), 0u) << out;
    EXPECT_EQ(Count(err, "progress will not be saved"), 1) << err;
    EXPECT_EQ(Count(err, "PlayerPrefs"), 1) << err;
    EXPECT_EQ(Files(dataDir), before) << "the game changed the files in its read-only folder";
}

// The lock's printed form becomes the test's name suffix.
INSTANTIATE_TEST_SUITE_P(Locks, ReadOnlySave, ::testing::Values(Lock::Permissions, Lock::ReadOnlyMount),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

}  // namespace
