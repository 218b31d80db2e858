// The stop flag that SIGINT and SIGTERM raise for the main loop.
#include "engine/core/process_signals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

class ProcessSignalsTest : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { engine::ProcessSignals::Uninstall(); }
};

TEST_P(ProcessSignalsTest, SignalSetsTheFlagInsteadOfEndingTheProcess) {
    engine::ProcessSignals::Install();
    EXPECT_FALSE(engine::ProcessSignals::StopRequested());
    std::raise(GetParam());
    EXPECT_TRUE(engine::ProcessSignals::StopRequested());
    EXPECT_EQ(engine::ProcessSignals::LastSignal(), GetParam());
    engine::ProcessSignals::Clear();
    EXPECT_FALSE(engine::ProcessSignals::StopRequested());
}

INSTANTIATE_TEST_SUITE_P(StopSignals, ProcessSignalsTest, ::testing::Values(SIGINT, SIGTERM));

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
