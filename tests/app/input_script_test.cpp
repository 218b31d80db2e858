// vantage --input-script: a script that cannot be played stops the run before the game starts, with
// the file and the line at fault; a script that can plays into the game (its taps press the menu).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/vantage_run.h"

namespace {

class InputScriptRun : public VantageRun {};

TEST_F(InputScriptRun, ABadScriptStopsTheRunWithItsLineAndExitCode2) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"{\"at\": 0, \"hold\": \"Jump\"}\nnot json\n", "line 2: not JSON"},
        {"// a comment\n{\"at\": 1, \"axis\": \"Vertical\", \"value\": 3}\n",
         "line 2: \"value\" must lie within"},
        {"{\"at\": 2, \"key\": \"Escape\"}\n{\"at\": 1, \"key\": \"Escape\"}\n", "line 2: \"at\" is earlier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string path = Write("bad.jsonl", c.script);
        const Result run = Run({"--scene", "Menu", "--seconds", "1", "--input-script", path});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("vantage: input script \"" + path + "\" " + c.message), std::string::npos)
            << run.err;
        // Nothing started.
        EXPECT_EQ(run.out.find("scene loaded"), std::string::npos) << run.out;
    }
    const Result missing = Run({"--input-script", (dir / "none.jsonl").string()});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("none.jsonl\" cannot be read"), std::string::npos) << missing.err;
}

struct TapScreen {
    const char* name;
    bool windowed;
    std::vector<std::string> args;
};

void PrintTo(const TapScreen& s, std::ostream* os) {
    *os << s.name;
}

class InputScriptTap : public VantageRun, public ::testing::WithParamInterface<TapScreen> {};

// The same script presses the same button headless and in 16:9 windows of any size: taps are points
// of the screen, and the UI lays its buttons out on that screen.
TEST_P(InputScriptTap, PressesTheMenusPlayButton) {
    // "Play" stands 120 reference pixels above the middle of the 1080 high screen.
    const std::string path = Write("play.jsonl", "{\"at\": 1.0, \"tap\": [0.5, 0.3889]}\n");
    std::vector<std::string> args{"--scene", "Menu", "--seconds", "3", "--input-script", path};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const Result run = Run(args, GetParam().windowed);
    if (GetParam().windowed && RanHeadless(run)) GTEST_SKIP() << "no GL context can be made here";
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("scene loaded: Menu\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("scene loaded: Game\n"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Screens, InputScriptTap,
                         ::testing::Values(TapScreen{"Headless", false, {}},
                                           TapScreen{"Window1920x1080", true, {"--window", "1920x1080"}},
                                           TapScreen{"Window1280x720", true, {}}),
                         [](const ::testing::TestParamInfo<TapScreen>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
