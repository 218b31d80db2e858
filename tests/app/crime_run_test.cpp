// The crime script in the running game: the pistol turned on the nearest pedestrian costs the police
// standing and brings wanted stars, which are gone more than 20 s after the last crime; people walk
// around the player from the first 20 s. Read from the "npcs" trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/vantage_run.h"

namespace {

struct NpcLine {
    float t = 0.0f;
    int pedestrians = 0, smart = 0;
    float standing = 0.0f;
    int stars = 0;
};

// The "trace npcs" lines of a run, each checked against the line format.
std::vector<NpcLine> NpcLines(const std::string& out) {
    std::vector<NpcLine> lines;
    std::istringstream text(out);
    for (std::string line; std::getline(text, line);) {
        if (line.rfind("trace npcs ", 0) != 0) continue;
        NpcLine l;
        const int read =
            std::sscanf(line.c_str(), "trace npcs t=%f pedestrians=%d smart=%d standing=%f stars=%d", &l.t,
                        &l.pedestrians, &l.smart, &l.standing, &l.stars);
        EXPECT_EQ(read, 5) << "not the trace format: " << line;
        lines.push_back(l);
    }
    return lines;
}

class CrimeRun : public VantageRun {};

TEST_F(CrimeRun, AKilledPedestrianBringsStarsThatDrainTwentySecondsAfterTheLastCrime) {
    const std::string script = std::string(VANTAGE_CONTENT_DIR) + "/../tests/scripts/crime.jsonl";
    const Result run =
        Run({"--scene", "Game", "--seconds", "60", "--input-script", script, "--trace", "npcs"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<NpcLine> lines = NpcLines(run.out);
    ASSERT_GE(lines.size(), 55u) << run.out;

    int mostEarly = 0;
    int mostStars = 0;
    float lastCrime = -1.0f;  // the first line after the standing last fell
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].t <= 20.0f) mostEarly = std::max(mostEarly, lines[i].pedestrians);
        mostStars = std::max(mostStars, lines[i].stars);
        if (i > 0 && lines[i].standing < lines[i - 1].standing) lastCrime = lines[i].t;
    }
    EXPECT_GE(mostEarly, 3) << "pedestrians in use within 20 s\n" << run.out;
    // The hit and the death each cost 1, and the kill happens within the first 20 s.
    ASSERT_GT(lastCrime, 0.0f) << run.out;
    EXPECT_LT(lastCrime, 20.0f) << run.out;
    EXPECT_GE(mostStars, 1) << run.out;
    int drained = 0;
    for (const NpcLine& l : lines) {
        if (l.t < lastCrime + 22.0f) continue;
        EXPECT_EQ(l.stars, 0) << "at t=" << l.t << ", last crime by t=" << lastCrime;
        ++drained;
    }
    EXPECT_GT(drained, 0) << run.out;
}

}  // namespace
