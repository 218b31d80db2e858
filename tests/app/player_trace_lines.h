/*
 * Turns a run's output into one record per "trace player" line, in the order printed, so that a
 * test can compare the first, last and in-between samples of the player. Other lines are skipped.
 * A player line that does not parse fails the calling test but is still returned.
 */
#pragma once
// The "trace player" lines of a run's output, each checked against the line format.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

struct PlayerTraceLine {
    float t = 0.0f;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    std::string state, anim;
    int ground = 0, ragdoll = 0;
    float hp = 0.0f, stamina = 0.0f;
    std::string vehicle;
    int money = -1;
};

inline std::vector<PlayerTraceLine> PlayerTraceLines(const std::string& out) {
    std::vector<PlayerTraceLine> lines;
    std::istringstream in(out);
    for (std::string text; std::getline(in, text);) {
        if (text.rfind("trace player ", 0) != 0) continue;
        PlayerTraceLine line;
        // "%31s" stores up to 31 characters and a terminator, which just fits 32 bytes.
        char state[32] = {};
        char anim[32] = {};
        char vehicle[32] = {};
        const int read =
            std::sscanf(text.c_str(),
                        "trace player t=%f pos=(%f,%f,%f) state=%31s anim=%31s ground=%d ragdoll=%d "
                        "hp=%f stamina=%f vehicle=%31s money=%d",
                        &line.t, &line.x, &line.y, &line.z, state, anim, &line.ground, &line.ragdoll,
                        &line.hp, &line.stamina, vehicle, &line.money);
        EXPECT_EQ(read, 12) << "not the trace format: " << text;
        line.state = state;
        line.anim = anim;
        line.vehicle = vehicle;
        lines.push_back(line);
    }
    return lines;
}
