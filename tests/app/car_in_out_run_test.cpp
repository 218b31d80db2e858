// The car script in the running game: the hero walks from the sidewalk to the parked car's door,
// gets in, drives a little and gets out again. Read from the "player" trace.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/player_trace_lines.h"
#include "app/vantage_run.h"

namespace {

class CarInOutRun : public VantageRun {};

TEST_F(CarInOutRun, TheHeroWalksToTheCarGetsInDrivesAndGetsOut) {
    const std::string script = std::string(VANTAGE_CONTENT_DIR) + "/../tests/scripts/car_in_out.jsonl";
    const Result run =
        Run({"--scene", "Game", "--seconds", "25", "--input-script", script, "--trace", "player"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<PlayerTraceLine> lines = PlayerTraceLines(run.out);
    ASSERT_GE(lines.size(), 20u) << run.out << run.err;

    std::size_t firstIn = lines.size(), lastIn = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].vehicle != "Car") continue;
        if (firstIn == lines.size()) firstIn = i;
        lastIn = i;
    }
    ASSERT_LT(firstIn, lines.size()) << "never in the car\n" << run.out;
    ASSERT_GT(firstIn, 0u) << "starts on foot\n" << run.out;
    EXPECT_EQ(lines.front().vehicle, "none");
    // The walk to the door before the seat.
    const PlayerTraceLine& start = lines.front();
    const PlayerTraceLine& seated = lines[firstIn];
    EXPECT_GT(std::hypot(seated.x - start.x, seated.z - start.z), 1.0f) << run.out;
    // Driven a little, then out on foot again.
    EXPECT_GT(std::hypot(lines[lastIn].x - seated.x, lines[lastIn].z - seated.z), 5.0f) << run.out;
    ASSERT_LT(lastIn + 1, lines.size()) << "never got out\n" << run.out;
    for (std::size_t i = lastIn + 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].vehicle, "none") << "at t=" << lines[i].t;
        EXPECT_GT(lines[i].hp, 0.0f) << "at t=" << lines[i].t;
    }
}

}  // namespace
