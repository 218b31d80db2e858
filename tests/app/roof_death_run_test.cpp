// The deadly fall in the running game: off a high roof far from the hospital, the hero dies and
// comes back at the hospital's spawn point, paying for it when he has the money.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/player_trace_lines.h"
#include "app/vantage_run.h"
#include "content/city/city_generator.h"
#include "content/city/city_layout.h"

namespace {

class RoofDeathRun : public VantageRun {};

TEST_F(RoofDeathRun, AFatalFallEndsAtTheHospitalFiveHundredPoorer) {
    const vc::CityLayout layout = vc::CityGenerator::Generate();
    const vc::CitySite* hospital = layout.FindSite("HospitalSpawnPoint");
    ASSERT_NE(hospital, nullptr);

    const std::string script = std::string(VANTAGE_CONTENT_DIR) + "/../tests/scripts/roof_death.jsonl";
    const Result run =
        Run({"--scene", "Game", "--seconds", "30", "--input-script", script, "--trace", "player"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<PlayerTraceLine> lines = PlayerTraceLines(run.out);
    ASSERT_GE(lines.size(), 25u) << run.out << run.err;

    const PlayerTraceLine& start = lines.front();
    EXPECT_GT(start.y, 30.0f) << "starts on the roof";
    const float startFromHospital =
        std::hypot(start.x - hospital->position.x, start.z - hospital->position.z);
    EXPECT_GT(startFromHospital, 200.0f) << "far from the hospital";
    bool died = false;
    for (const PlayerTraceLine& l : lines) died = died || l.hp <= 0.0f;
    EXPECT_TRUE(died) << run.out;

    const PlayerTraceLine& end = lines.back();
    EXPECT_GT(end.hp, 0.0f) << run.out;
    EXPECT_LT(std::hypot(end.x - hospital->position.x, end.z - hospital->position.z), 5.0f) << run.out;
    EXPECT_EQ(end.money, start.money >= 500 ? start.money - 500 : start.money) << run.out;
}

}  // namespace
