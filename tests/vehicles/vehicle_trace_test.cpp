// The "vehicle" trace line: its fixed format, speed with one decimal and the health of the car.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/trace.h"
#include "vehicles/car_fixture.h"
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

class VehicleTraceOfACar : public CarWorld {};

// Parked, no gear is engaged and the wheels count while their object is on; driven, the controller's gear
// (from 1) and its grounded wheels; the health is the car's status.
TEST_F(VehicleTraceOfACar, ReadsTheParkedThenTheDrivenCar) {
    specificTemplate->Name = VehicleList::Universal;
    DrivableCar* car = BuildCar({3.0f, 0.0f, -2.0f});
    car->GetVehicleStatus()->Initialization(true);
    Settle();
    VehicleTrace::Sample parked = VehicleTrace::Read(*car);
    EXPECT_STREQ(parked.model, "Universal");
    EXPECT_FALSE(parked.driven);
    EXPECT_EQ(parked.gear, 1);
    EXPECT_EQ(parked.grounded, 4);
    car->Wheels->SetActive(false);
    Step(2);
    EXPECT_EQ(VehicleTrace::Read(*car).grounded, 0);
    car->Wheels->SetActive(true);
    Settle();
    EXPECT_NEAR(parked.position.x, 3.0f, 0.05f);
    EXPECT_FLOAT_EQ(parked.health, car->GetVehicleStatus()->Health.Current);

    CarController* controller = DriveCar(car);
    ASSERT_NE(controller, nullptr);
    Settle();
    const VehicleTrace::Sample driven = VehicleTrace::Read(*car);
    EXPECT_TRUE(driven.driven);
    EXPECT_EQ(driven.gear, controller->currGear + 1);
    EXPECT_EQ(driven.grounded, 4);
    EXPECT_NEAR(driven.speedKmh, 0.0f, 1.0f);
    car->GetVehicleStatus()->Health.Change(-250.0f);
    EXPECT_FLOAT_EQ(VehicleTrace::Read(*car).health, car->GetVehicleStatus()->Health.Current);
    EXPECT_LT(VehicleTrace::Read(*car).health, driven.health);
}

}  // namespace
}  // namespace vc
