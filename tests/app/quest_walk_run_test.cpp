// Quests in the running game, read from the "quest" trace: the walk quest of tests/data/quest_walk
// played from its start column through its point, saved and paid; the game killed right after the
// payment and started again with the same data folder, the done quest stays off the map, its
// follow-up is placed and the money paid is still there. Without a quest file in the data folder the game's own quests are placed.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/player_trace_lines.h"
#include "app/vantage_run.h"

namespace {

const std::string kSource = VANTAGE_CONTENT_DIR "/..";

std::vector<std::string> QuestLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("trace quest t=", 0) == 0) lines.push_back(line);
    return lines;
}

// The index of the first line from `from` holding every piece of `pieces`, or -1.
int Find(const std::vector<std::string>& lines, const std::vector<std::string>& pieces, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i) {
        bool all = true;
        for (const std::string& piece : pieces) all = all && lines[i].find(piece) != std::string::npos;
        if (all) return i;
    }
    return -1;
}

class QuestWalkRun : public VantageRun {
protected:
    void CopyQuestFile() const {
        std::filesystem::create_directories(dir / "data");
        std::filesystem::copy_file(kSource + "/tests/data/quest_walk/QwestData.json", dir / "data" / "QwestData.json");
    }

    // The game on the walk script, its stdout read as it comes; killed with SIGKILL as soon as a line
    // holds `killAt`. Returns the output read; `killed` tells whether the kill came.
    std::string RunUntil(const std::string& killAt, bool& killed) const {
        const std::vector<std::string> args{VANTAGE_BINARY_DIR "/app/vantage",
                                            "--data-dir",
                                            (dir / "data").string(),
                                            "--headless",
                                            "--scene",
                                            "Game",
                                            "--seconds",
                                            "20",
                                            "--input-script",
                                            kSource + "/tests/scripts/quest_walk.jsonl",
                                            "--trace",
                                            "quest,player"};
        int out[2];
        if (::pipe(out) != 0) return {};
        const std::string errPath = (dir / "err.txt").string();
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(out[1], 1);
            ::dup2(::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        std::string text, line;
        killed = false;
        char chunk[4096];
        for (ssize_t n; !killed && (n = ::read(out[0], chunk, sizeof chunk)) > 0;) {
            for (ssize_t i = 0; i < n && !killed; ++i) {
                text += chunk[i];
                if (chunk[i] != '\n') {
                    line += chunk[i];
                    continue;
                }
                if (line.find(killAt) != std::string::npos) killed = ::kill(pid, SIGKILL) == 0;
                line.clear();
            }
        }
        ::close(out[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return text;
    }
};

TEST_F(QuestWalkRun, TheWalkIsPlayedSavedAndPaidAndAfterAKillItsFollowUpIsPlaced) {
    CopyQuestFile();
    bool killed = false;
    const std::string out = RunUntil("reward name=\"Walk\"", killed);
    const std::vector<std::string> lines = QuestLines(out);
    ASSERT_TRUE(killed) << out;

    // The whole quest, in order.
    int at = Find(lines, {"placed name=\"Walk\" at=(-72.19,2.30,327.73)"});
    EXPECT_GE(at, 0) << out;
    EXPECT_EQ(Find(lines, {"placed name=\"Walk 2\""}), -1) << "its parent is not done yet\n" << out;
    const std::vector<std::vector<std::string>> steps{
        {"started name=\"Walk\" timer=0.0"},
        {"task name=\"Walk\" index=0 kind=ReachPointTask move=first text=\"Walk ahead\""},
        {"completed name=\"Walk\""},
        {"saved name=\"Walk\" done=1"},
        {"reward name=\"Walk\" money=", " gems=0 exp=", " item=0"},
    };
    for (const std::vector<std::string>& step : steps) {
        const int next = Find(lines, step, at < 0 ? 0 : at);
        EXPECT_GT(next, at) << step.front() << "\n" << out;
        if (next > at) at = next;
    }
    // Paid as the quest says, with whatever bonus the player's VIP level adds.
    int money = 0, gems = -1, exp = 0, item = -1;
    ASSERT_EQ(std::sscanf(lines[static_cast<std::size_t>(at)].c_str(),
                          "trace quest t=%*f reward name=\"Walk\" money=%d gems=%d exp=%d item=%d", &money, &gems,
                          &exp, &item),
              4)
        << lines[static_cast<std::size_t>(at)];
    EXPECT_GE(money, 50);
    EXPECT_GE(exp, 100);
    const std::vector<PlayerTraceLine> before = PlayerTraceLines(out);
    ASSERT_FALSE(before.empty()) << out;

    // Killed before anything else was written: the status and the reward are on disk.
    const Result again = Run({"--scene", "Game", "--seconds", "3", "--trace", "quest,player"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const std::vector<PlayerTraceLine> after = PlayerTraceLines(again.out);
    ASSERT_FALSE(after.empty()) << again.out;
    EXPECT_EQ(after.front().money, before.front().money + money) << "the reward's money kept";
    const std::vector<std::string> second = QuestLines(again.out);
    EXPECT_EQ(Find(second, {"placed name=\"Walk\" "}), -1) << again.out;
    EXPECT_GE(Find(second, {"placed name=\"Walk 2\" at=(-80.10,2.30,323.67)"}), 0) << again.out;
}

TEST_F(QuestWalkRun, WithoutAQuestFileOfItsOwnTheGamePlacesItsFirstQuests) {
    const Result run = Run({"--scene", "Game", "--seconds", "2", "--trace", "quest"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = QuestLines(run.out);
    EXPECT_GE(Find(lines, {"placed name=\"Tasko____\" at=(-376.91,1.92,217.26)"}), 0) << run.out;
    EXPECT_GE(Find(lines, {"placed name=\"Car business\" at=(-393.39,2.31,303.60)"}), 0) << run.out;
    EXPECT_EQ(Find(lines, {"placed name=\"Steal a car 1\""}), -1) << "its parent is not done\n" << run.out;
}

}  // namespace
