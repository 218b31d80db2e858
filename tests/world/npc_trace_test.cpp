// The "npcs" trace line: its fixed format, and a standing that rounds to nothing printed as 0.0.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/trace.h"
#include "world/npc/npc_trace.h"

namespace vc {
namespace {

// Runs a table of times and counts through NpcTrace::Describe and compares both the text it writes
// and the length it returns with the exact expected line.
TEST(NpcTrace, TheLineGivesTimePedestriansSmartStandingAndStars) {
    struct Case {
        float time;
        NpcTrace::Counts counts;
        const char* line;
    };
    // Counts are given in the order pedestrians, smart, standing, stars. With one decimal -0.04
    // would come out as -0.0, so its row asks for 0.0.
    const Case cases[] = {
        {12.0f, {4, 1, -2.0f, 1}, "t=12.00 pedestrians=4 smart=1 standing=-2.0 stars=1"},
        {0.0f, {}, "t=0.00 pedestrians=0 smart=0 standing=0.0 stars=0"},
        {41.0f, {7, 0, -0.04f, 0}, "t=41.00 pedestrians=7 smart=0 standing=0.0 stars=0"},
        {3.0f, {2, 2, -10.5f, 5}, "t=3.00 pedestrians=2 smart=2 standing=-10.5 stars=5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::array<char, engine::Trace::kMaxLine> out{};
        const std::size_t n = NpcTrace::Describe(out, c.time, c.counts);
        EXPECT_EQ(std::string(out.data()), c.line);
        // The returned length leaves out the terminating null.
        EXPECT_EQ(n, std::string(c.line).size());
    }
}

}  // namespace
}  // namespace vc
