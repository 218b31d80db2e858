#pragma once
// CityQuestSites: the street-level places the story quests send the player to. The generator lays a
// road point beside each one, so every quest target lies next to a road cars can reach.
#include <array>

#include "engine/prelude.h"

namespace vc {

struct CityQuestSites {
    static constexpr std::array<Vector3, 48> kGroundPoints{{
        {-376.91f, 1.917877f, 217.26f}, {-174.29f, 2.31f, -80.55f},   {-565.03f, 2.31f, -221.13f},
        {650.2f, 2.31f, 31.0f},         {-393.39f, 2.31f, 303.6f},    {-305.0f, 2.31f, 77.9f},
        {-216.4f, 2.31f, -23.1f},       {-314.58f, 2.39f, -146.92f},  {-590.88f, 2.31f, -220.31f},
        {-586.27f, 2.31f, 22.3f},       {-586.27f, 2.31f, 193.3f},    {-586.27f, 2.31f, 453.6f},
        {-587.9f, 2.31f, 708.3f},       {-726.1f, 2.31f, 865.0f},     {-559.3f, 2.31f, 952.0f},
        {-558.9f, 2.31f, 710.7f},       {-390.4f, 2.31f, 632.1f},     {-439.4f, 2.31f, -142.5f},
        {-442.8f, 2.31f, 194.7f},       {-389.61f, 2.31f, 456.23f},   {-588.5f, 2.31f, -154.4f},
        {-425.6f, 2.31f, 323.2f},       {-438.4f, 2.31f, -145.2f},    {-348.9f, 2.31f, -145.0f},
        {-348.0f, 2.31f, -392.4f},      {-107.77f, 2.31f, -261.5f},   {-186.6f, 2.31f, -82.4f},
        {-188.2f, 2.31f, 455.92f},      {-358.65f, 2.31f, 626.86f},   {-555.4f, 2.31f, 711.3f},
        {-559.0f, 2.31f, 264.43f},      {-585.8f, 2.31f, 21.0f},      {-284.3f, 2.31f, 456.23f},
        {-286.0f, 2.31f, 660.9f},       {-287.25f, 2.31f, 836.6f},    {-287.25f, 2.31f, 1038.9f},
        {-495.47f, 2.31f, 934.6f},      {-460.4f, 2.31f, 840.3f},     {-558.9f, 2.31f, 839.0f},
        {-558.9f, 2.31f, 22.5f},        {-584.61f, 2.31f, -210.38f},  {498.08f, 2.4f, 18.43f},
        {432.8f, 2.31f, 47.5f},         {498.23f, 2.4f, 85.63f},      {191.1f, 2.4f, -131.1f},
        {-25.0f, 2.6f, -143.77f},       {-292.76f, 2.21f, -1.62f},    {-292.76f, 2.21f, -26.15f},
    }};

    // The two jump courses: start on the ground, ramp top, lip, and where the car comes down.
    struct JumpCourse {
        Vector3 start, top, lip, landing;
    };
    static constexpr std::array<JumpCourse, 3> kJumps{{
        {{498.08f, 2.4f, 18.43f}, {480.34f, 8.04f, 25.0f}, {468.51f, 8.22f, 28.67f}, {450.42f, 3.68f, 36.0f}},
        {{498.23f, 2.4f, 85.63f}, {480.34f, 8.04f, 78.8f}, {468.51f, 8.22f, 74.6f}, {450.42f, 3.68f, 67.7f}},
        {{191.1f, 2.4f, -131.1f}, {79.9f, 13.17f, -139.51f}, {45.3f, 15.3f, -141.44f}, {-25.0f, 2.6f, -143.77f}},
    }};
};

}  // namespace vc
