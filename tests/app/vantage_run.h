#pragma once
// VantageRun: a gtest fixture that runs the built game to its end in a temporary folder (its data
// folder and any script files the test writes there) and keeps its exit code and output.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class VantageRun : public ::testing::Test {
protected:
    struct Result {
        int exitCode = -1;
        std::string out;
        std::string err;
    };

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantage-run-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // A file in the test folder; returns its path.
    std::string Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = dir / name;
        std::ofstream(path) << text;
        return path.string();
    }

    // The game with its data in the test folder, plus `args`: headless, or in an off-screen window
    // (which runs headless, saying so, where no GL context can be made).
    Result Run(const std::vector<std::string>& args, bool windowed = false) const {
        const std::string outPath = (dir / "out.txt").string();
        const std::string errPath = (dir / "err.txt").string();
        std::vector<std::string> all{VANTAGE_BINARY_DIR "/app/vantage", "--data-dir",
                                     (dir / "data").string()};
        if (!windowed) all.push_back("--headless");
        all.insert(all.end(), args.begin(), args.end());
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
            ::dup2(::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
            if (windowed) ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            std::vector<char*> argv;
            for (const std::string& a : all) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        Result r;
        int status = 0;
        if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
            r.exitCode = WEXITSTATUS(status);
        r.out = Read(outPath);
        r.err = Read(errPath);
        return r;
    }

    static bool RanHeadless(const Result& run) {
        return run.err.find("running headless") != std::string::npos;
    }

    std::filesystem::path dir;

private:
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};
