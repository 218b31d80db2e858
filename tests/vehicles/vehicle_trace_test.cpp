// The "vehicle" trace line: its fixed format, speed with one decimal and the health of the car.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/trace.h"
#include "vehicles/vehicle_trace.h"

namespace vc {
namespace {

TEST(VehicleTrace, TheLineGivesModelDrivenPositionSpeedGearWheelsAndHealth) {
    struct Case {
        float time;
        VehicleTrace::Sample sample;
        const char* line;
    };
    const Case cases[] = {
        {4.0f,
         {"Universal", true, {1.5f, 2.3f, -7.25f}, 37.24f, 2, 4, 1000.0f},
         "t=4.00 model=Universal driven=1 pos=(1.50,2.30,-7.25) speed=37.2 gear=2 grounded=4 hp=1000.0"},
        {12.0f,
         {"Jeep", false, {0.0f, 0.0f, 0.0f}, 0.0f, 1, 0, 412.5f},
         "t=12.00 model=Jeep driven=0 pos=(0.00,0.00,0.00) speed=0.0 gear=1 grounded=0 hp=412.5"},
        {7.0f,
         {"Universal", true, {-376.9f, 2.31f, 217.26f}, -12.06f, 1, 3, 0.0f},
         "t=7.00 model=Universal driven=1 pos=(-376.90,2.31,217.26) speed=-12.1 gear=1 grounded=3 hp=0.0"},
        // A car at rest that creeps backwards reads 0.0, never -0.0.
        {2.0f,
         {"Universal", false, {1.0f, 2.0f, 3.0f}, -0.03f, 1, 4, 1000.0f},
         "t=2.00 model=Universal driven=0 pos=(1.00,2.00,3.00) speed=0.0 gear=1 grounded=4 hp=1000.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::array<char, engine::Trace::kMaxLine> out{};
        const std::size_t n = VehicleTrace::Describe(out, c.time, c.sample);
        EXPECT_EQ(std::string(out.data()), c.line);
        EXPECT_EQ(n, std::string(c.line).size());
    }
}

}  // namespace
}  // namespace vc
