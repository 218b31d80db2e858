// The stop flag that SIGINT and SIGTERM raise for the main loop.
#include "engine/core/process_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>

namespace {

// Raises SIGINT and SIGTERM inside the test process to check that the first one only sets a flag
// that can be read and cleared, and that a second one kills as usual.
struct StopSignal {
    const char* name;
    int number;
};

void PrintTo(const StopSignal& s, std::ostream* os) {
    *os << s.name;
}

class ProcessSignalsTest : public ::testing::TestWithParam<StopSignal> {
protected:
    // Signal handlers belong to the whole process, so they must not outlive the test.
    void TearDown() override { engine::ProcessSignals::Uninstall(); }
};

TEST_P(ProcessSignalsTest, SignalSetsTheFlagInsteadOfEndingTheProcess) {
    engine::ProcessSignals::Install();
    EXPECT_FALSE(engine::ProcessSignals::StopRequested());
    std::raise(GetParam().number);
    EXPECT_TRUE(engine::ProcessSignals::StopRequested());
    EXPECT_EQ(engine::ProcessSignals::LastSignal(), GetParam().number);
    engine::ProcessSignals::Clear();
    EXPECT_FALSE(engine::ProcessSignals::StopRequested());
}

INSTANTIATE_TEST_SUITE_P(StopSignals, ProcessSignalsTest,
                         ::testing::Values(StopSignal{"SIGINT", SIGINT}, StopSignal{"SIGTERM", SIGTERM}));

// EXPECT_EXIT runs the block in a child process, so the kill spares the test program. Exit codes 3
// and 0 mark the two ways to fail.
TEST(ProcessSignalsRepeat, ASecondSignalEndsTheProcessTheDefaultWay) {
    EXPECT_EXIT(
        {
            engine::ProcessSignals::Install();
            std::raise(SIGTERM);
            if (!engine::ProcessSignals::StopRequested()) std::_Exit(3);
            std::raise(SIGTERM);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
