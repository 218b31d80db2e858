// The game scene builds its navigation mesh over the city while it starts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/vantage_run.h"

namespace {

// Runs the built game for five seconds in its Game scene and picks the "nav mesh built" line out
// of what it printed. The counts in that line only have to be plausible, so a changed city layout
// does not break the test.
class GameSceneNavMeshRun : public VantageRun {};

TEST_F(GameSceneNavMeshRun, TheCitysNavMeshIsBuiltWithinFiveSeconds) {
    const Result run = Run({"--scene", "Game", "--seconds", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Both streams are joined, so it does not matter which one carries the line.
    const std::string all = run.out + run.err;
    const std::size_t at = all.find("nav mesh built: ");
    ASSERT_NE(at, std::string::npos) << all;
    int tiles = 0, polygons = 0;
    float ms = -1.0f;
    ASSERT_EQ(std::sscanf(all.c_str() + at, "nav mesh built: %d tiles, %d polygons in %f ms", &tiles,
                          &polygons, &ms),
              3)
        << all.substr(at, 80);
    EXPECT_GT(tiles, 1);
    EXPECT_GT(polygons, tiles);
    EXPECT_GE(ms, 0.0f);
    EXPECT_EQ(all.find("nav mesh built: ", at + 1), std::string::npos) << "logged once";
}

}  // namespace
