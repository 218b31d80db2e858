// Shared entry point of every test program: quiet console log unless VANTAGE_TEST_LOG is set.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (std::getenv("VANTAGE_TEST_LOG") == nullptr) engine::Log::SetConsoleEnabled(false);
    return RUN_ALL_TESTS();
}
