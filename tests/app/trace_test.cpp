// Trace channels: which lists --trace takes, the fixed line a channel prints, the whole-second
// rule, and the game's answer to a channel it does not know.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "app/vantage_run.h"
#include "engine/core/trace.h"

namespace {

using engine::Trace;

// Checks the trace switches and the line formatter directly, then the command line option through
// the built game. The direct tests share the process-wide set of enabled channels, so the fixture
// turns all of them off after each test. The channel is a constant looked up by name at compile
// time.
constexpr engine::TraceChannel kPlayer = engine::TraceChannelNamed("player");

class TraceTest : public ::testing::Test {
protected:
    void TearDown() override { Trace::DisableAll(); }
};

TEST_F(TraceTest, EnablesTheListedChannelsOrNoneAtAll) {
    struct Case {
        const char* list;
        bool accepted;
        const char* error;
    };
    // Each error is compared as a prefix, so an entry may stop before the list of channels.
    // "player,radio" must leave "player" off too: a list is taken whole or not at all.
    const Case cases[] = {
        {"player", true, ""},
        {"player,player", true, ""},
        {"", false, "an empty trace channel name"},
        {"player,", false, "an empty trace channel name"},
        {",player", false, "an empty trace channel name"},
        {"player,quest", true, ""},
        {"radio", false, "no trace channel named \"radio\"; the channels are \"player\""},
        {"player,radio", false, "no trace channel named \"radio\""},
        {"Player", false, "no trace channel named \"Player\""},
        {"player ", false, "no trace channel named \"player \""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // Without this, a channel left on by the case before would make a refused list look
        // accepted.
        Trace::DisableAll();
        std::string error;
        EXPECT_EQ(Trace::Enable(c.list, error), c.accepted);
        EXPECT_EQ(Trace::On(kPlayer), c.accepted);
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST_F(TraceTest, ALineIsTheChannelAndItsTextAndIsCutToItsBuffer) {
    std::array<char, Trace::kMaxLine> line{};
    const std::size_t n =
        Trace::Format(line, kPlayer, "t=%.2f pos=(%.2f,%.2f,%.2f) ground=%d", 3.0, 1.2, 2.3, 5.3, 1);
    EXPECT_EQ(std::string(line.data()), "trace player t=3.00 pos=(1.20,2.30,5.30) ground=1\n");
    // The returned length counts the newline but not the terminator.
    EXPECT_EQ(n, std::string(line.data()).size());

    // A short buffer keeps the start and still ends the line.
    std::array<char, 16> small{};
    EXPECT_EQ(Trace::Format(small, kPlayer, "hp=%.1f", 100.0), 15u);
    // Of the 16 bytes one is the terminator and one the newline. "trace player " takes 13, which
    // leaves room for a single character of "hp=100.0".
    EXPECT_EQ(std::string(small.data()), "trace player h\n");
    std::array<char, 1> tiny{'x'};
    // One byte holds only the terminator, so the length is 0 and the old 'x' is overwritten.
    EXPECT_EQ(Trace::Format(tiny, kPlayer, "hp"), 0u);
    EXPECT_EQ(tiny[0], '\0');
}

TEST_F(TraceTest, AWholeSecondPassesWhenTheClockReachesOrCrossesIt) {
    struct Case {
        double before, now;
        bool passed;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // From 2.9 to 4.1 two seconds are crossed, yet the answer is a single true. From 1.0 to 1.98
    // it is false, because second 1 had been reached before. A clock that is not a number passes
    // nothing.
    const Case cases[] = {
        {0.98, 1.01, true}, {1.5, 2.0, true}, {0.0, 0.5, false},
        {1.0, 1.98, false}, {2.9, 4.1, true}, {nan, 1.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        EXPECT_EQ(Trace::PassedWholeSecond(c.before, c.now), c.passed) << c.now;
    }
}

class TraceRun : public VantageRun {};

TEST_F(TraceRun, AnUnknownChannelIsAUsageError) {
    const Result bad = Run({"--scene", "Menu", "--seconds", "0.1", "--trace", "player,radio"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("vantage: --trace: no trace channel named \"radio\""), std::string::npos)
        << bad.err;
    EXPECT_NE(bad.err.find("usage: vantage"), std::string::npos) << bad.err;
    // No scene line means the bad list was refused before the game started.
    EXPECT_EQ(bad.out.find("scene loaded"), std::string::npos) << bad.out;

    const Result good = Run({"--scene", "Menu", "--seconds", "0.1", "--trace", "player"});
    EXPECT_EQ(good.exitCode, 0) << good.err;
    EXPECT_NE(good.out.find("scene loaded: Menu"), std::string::npos) << good.out;
}

}  // namespace
