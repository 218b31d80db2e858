// The log: a line that keeps coming frame after frame is written once a second, with the count of
// those left out; what counts as the same line is its text and its call site. Run on the fixed
// headless clock (1/60 s frames).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/prelude.h"
#include "support/headless_world.h"

using namespace engine;

namespace {

// Runs what it is given in every Update.
struct EveryFrame : GameBehaviour {
    std::function<void()> work;
    void Update() override {
        if (work) work();
    }
};

struct Broken : GameBehaviour {
    bool failing = true;
    void Update() override {
        if (failing) throw std::runtime_error("boom");
    }
};

class LogRepeats : public HeadlessWorld {
protected:
    // The texts of the lines captured, in order.
    std::vector<std::string> Written() const {
        std::vector<std::string> out;
        for (const LogLine& line : log.Lines()) out.push_back(line.text);
        return out;
    }
    LogCapture log;
};

using Texts = std::vector<std::string>;

TEST_F(LogRepeats, ABrokenComponentIsReportedOnceASecondWithACount) {
    Broken* broken = GameObject::Create("broken")->AddComponent<Broken>();
    const std::string line = "Update of broken failed: boom";
    Step(60);
    EXPECT_EQ(Written(), (Texts{line})) << "one line for the first second";
    Step();
    EXPECT_EQ(Written(), (Texts{line, line + " (repeated 59 times)"}));
    Step(29);
    broken->failing = false;
    log.Clear();
    Step(120);
    EXPECT_EQ(Written(), (Texts{line + " (repeated 29 times)"})) << "the count of a line that stopped";
    Step(120);
    EXPECT_EQ(log.Lines().size(), 1u) << "and nothing after";
}

struct RepeatCase {
    const char* name;
    std::function<void()> eachFrame;
    int frames;
    const char* text;
    int written;
};

void PrintTo(const RepeatCase& c, std::ostream* os) {
    *os << c.name;
}

class SameLine : public LogRepeats, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(SameLine, IsWrittenOnceASecond) {
    EveryFrame* every = GameObject::Create("every")->AddComponent<EveryFrame>();
    every->work = GetParam().eachFrame;
    Step(GetParam().frames);
    EXPECT_EQ(log.Count(GetParam().text), GetParam().written);
}

const RepeatCase kRepeatCases[] = {
    {"OneSiteForASecond", [] { Log::Warning("steady"); }, 60, "steady", 1},
    {"OneSiteForOverASecond", [] { Log::Warning("steady"); }, 61, "steady", 2},
    {"OneSiteForThreeSeconds", [] { Log::Warning("steady"); }, 180, "steady", 3},
    {"TwoTextsFromOneSite",
     [] {
         for (const char* text : {"text one", "text two"}) Log::Warning(text);
     },
     60, "text ", 2},
    {"OneTextFromTwoSites",
     [] {
         Log::Warning("two sites");
         Log::Warning("two sites");
     },
     60, "two sites", 2},
    {"ThriceInOneFrame",
     [] {
         for (int i = 0; i < 3; ++i) Log::Warning("thrice");
     },
     60, "thrice", 3},
    {"ObjectNamesSetLinesApart",
     [] {
         Log::Error({"Update of ", Time::frameCount() % 2 == 0 ? "even" : "odd", " failed"});
     },
     60, " failed", 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, SameLine, ::testing::ValuesIn(kRepeatCases),
                         [](const ::testing::TestParamInfo<RepeatCase>& info) {
                             return std::string(info.param.name);
                         });

// Outside a frame loop nothing is held back: there is no clock to measure a second on.
TEST(LogWithoutRuntime, WritesEveryLine) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) Log::Warning("no runtime");
    EXPECT_EQ(log.Count("no runtime"), 3);
}

}  // namespace
