// Runs the built game executable the way a player or a script would: options, exit codes, the scene
// lines on stdout, the save store and an orderly stop on SIGTERM.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/player_prefs.h"

namespace {

namespace fs = std::filesystem;

const char* const kBinary = VANTAGE_BINARY_DIR "/app/vantage";

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class VantageBinary : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vantage-app-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        dataDir = dir / "data";
        fs::create_directories(dataDir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Starts the game with its output going to files in the test folder.
    pid_t Start(const std::vector<std::string>& args) {
        const std::string outPath = (dir / "out.txt").string();
        const std::string errPath = (dir / "err.txt").string();
        pid_t pid = ::fork();
        if (pid == 0) {
            const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int in = ::open("/dev/null", O_RDONLY);
            ::dup2(out, 1);
            ::dup2(err, 2);
            ::dup2(in, 0);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(kBinary));
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(kBinary, argv.data());
            ::_exit(127);
        }
        return pid;
    }
    RunResult Wait(pid_t pid) {
        RunResult run;
        int status = 0;
        ::waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.out = ReadFile(dir / "out.txt");
        run.err = ReadFile(dir / "err.txt");
        return run;
    }
    RunResult Play(const std::vector<std::string>& args) { return Wait(Start(args)); }

    std::vector<std::string> Headless(const char* seconds) {
        return {"--headless", "--data-dir", dataDir.string(), "--seconds", seconds};
    }
    void StoreConsent(const char* answer) {
        engine::PlayerPrefs::Open((dataDir / "prefs.sqlite3").string());
        engine::PlayerPrefs::SetString("PPAccepted", answer);
        engine::PlayerPrefs::Close();
    }

    fs::path dir;
    fs::path dataDir;
};

TEST_F(VantageBinary, AcceptedConsentRunsThroughTheSplashToTheMenu) {
    StoreConsent("Yes");
    const RunResult run = Play(Headless("25"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("scene loaded: Consent\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("scene loaded: Splash\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("scene loaded: Menu\n"), std::string::npos) << run.out;
}

TEST_F(VantageBinary, FirstStartStaysOnConsentAndKeepsTheStore) {
    const RunResult run = Play(Headless("25"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "scene loaded: Consent\n");
    EXPECT_TRUE(fs::exists(dataDir / "prefs.sqlite3"));
}

TEST_F(VantageBinary, StartSceneCanBeChosen) {
    const RunResult run =
        Play({"--headless", "--data-dir", dataDir.string(), "--seconds", "1", "--scene", "Game"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "scene loaded: Game\n");
}

TEST_F(VantageBinary, WithoutHeadlessItSaysItRunsHeadless) {
    const RunResult run = Play({"--data-dir", dataDir.string(), "--seconds", "0.05"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("headless"), std::string::npos) << run.err;
}

struct BadCommand {
    std::vector<std::string> args;
    const char* message;
};

void PrintTo(const BadCommand& c, std::ostream* os) {
    for (const auto& a : c.args) *os << '[' << a << ']';
}

class VantageBadCommand : public VantageBinary, public ::testing::WithParamInterface<BadCommand> {};

TEST_P(VantageBadCommand, PrintsUsageAndExitsWithTwo) {
    std::vector<std::string> args = {"--data-dir", dataDir.string()};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const RunResult run = Play(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Commands, VantageBadCommand,
                         ::testing::Values(BadCommand{{"--fly"}, "usage: vantage"},
                                           BadCommand{{"--seconds"}, "needs a value"},
                                           BadCommand{{"--seconds", "soon"}, "--seconds needs"},
                                           BadCommand{{"--seconds", "-3"}, "--seconds needs"},
                                           BadCommand{{"--seconds", "nan"}, "--seconds needs"},
                                           BadCommand{{"--data-dir", ""}, "--data-dir needs"},
                                           BadCommand{{"--scene", "Nowhere"}, "no scene named \"Nowhere\""}));

TEST_F(VantageBinary, HelpGoesToStdoutAndSucceeds) {
    const RunResult run = Play({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("usage: vantage"), std::string::npos);
}

TEST_F(VantageBinary, TerminationSignalEndsTheRunInOrder) {
    StoreConsent("Yes");
    const pid_t pid = Start({"--headless", "--data-dir", dataDir.string()});
    ASSERT_GT(pid, 0);
    // Wait (generously) until the game is running, then ask it to stop.
    bool running = false;
    for (int i = 0; i < 600 && !running; ++i) {
        running = ReadFile(dir / "out.txt").find("scene loaded: Consent") != std::string::npos;
        if (!running) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid, SIGTERM);
    const RunResult run = Wait(pid);
    ASSERT_TRUE(running) << run.err;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("stopped by signal"), std::string::npos) << run.err;
    engine::PlayerPrefs::Open((dataDir / "prefs.sqlite3").string());
    EXPECT_EQ(engine::PlayerPrefs::GetString("PPAccepted", "No"), "Yes");
    engine::PlayerPrefs::Close();
}

}  // namespace
