// The drive script in the running game: the player gets into the car parked beside him, drives it
// off through the gears, brakes to a stop and gets out again. Read from the "vehicle" trace, and
// the scene's parking line.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/vantage_run.h"

namespace {

struct VehicleLine {
    float t = 0.0f;
    char model[32] = {};
    int driven = -1;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float speed = 0.0f;
    int gear = 0, grounded = 0;
    float hp = 0.0f;
};

// The "trace vehicle" lines of a run, each checked against the line format.
std::vector<VehicleLine> VehicleLines(const std::string& out) {
    std::vector<VehicleLine> lines;
    std::istringstream text(out);
    for (std::string line; std::getline(text, line);) {
        if (line.rfind("trace vehicle ", 0) != 0) continue;
        VehicleLine l;
        const int read =
            std::sscanf(line.c_str(),
                        "trace vehicle t=%f model=%31s driven=%d pos=(%f,%f,%f) speed=%f gear=%d "
                        "grounded=%d hp=%f",
                        &l.t, l.model, &l.driven, &l.x, &l.y, &l.z, &l.speed, &l.gear, &l.grounded, &l.hp);
        EXPECT_EQ(read, 10) << "not the trace format: " << line;
        lines.push_back(l);
    }
    return lines;
}

class DriveCarRun : public VantageRun {};

TEST_F(DriveCarRun, ThePlayerDrivesTheParkedCarThroughTheGearsAndGetsOutOnceStopped) {
    const std::string script = std::string(VANTAGE_CONTENT_DIR) + "/../tests/scripts/drive_car.jsonl";
    const Result run =
        Run({"--scene", "Game", "--seconds", "14", "--input-script", script, "--trace", "vehicle"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The scene says where the cars stand; one of them is beside the start.
    float nearest = -1.0f;
    int spots = 0;
    const std::size_t at = run.err.find("parking spots: ");
    ASSERT_NE(at, std::string::npos) << run.err;
    ASSERT_EQ(
        std::sscanf(run.err.c_str() + at, "parking spots: %d, nearest to the start %f m", &spots, &nearest),
        2);
    EXPECT_GT(spots, 3);
    EXPECT_LE(nearest, 6.0f);

    const std::vector<VehicleLine> lines = VehicleLines(run.out);
    ASSERT_FALSE(lines.empty()) << run.out << run.err;
    bool fast = false;
    int lastDriven = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const VehicleLine& l = lines[i];
        EXPECT_EQ(std::string(l.model), "Universal") << "at t=" << l.t;
        if (l.driven != 1) continue;
        lastDriven = static_cast<int>(i);
        if (l.speed > 40.0f && l.gear >= 2 && l.grounded == 4) fast = true;
    }
    EXPECT_TRUE(fast) << "no line above 40 km/h in gear 2 or more on all four wheels\n" << run.out;
    ASSERT_GE(lastDriven, 0) << run.out;
    ASSERT_LT(lastDriven + 1, static_cast<int>(lines.size())) << "the player never got out\n" << run.out;
    for (std::size_t i = static_cast<std::size_t>(lastDriven) + 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].driven, 0) << "at t=" << lines[i].t;
        // No crash: the car is whole.
        EXPECT_GT(lines[i].hp, 500.0f) << "at t=" << lines[i].t;
    }
}

}  // namespace
