// A vehicle as a seat: the player gets in (seated at the driver's point, its own step and body off)
// and out (beside the door that is free, walking again), and each change is announced; the vehicle's
// status names its driver.
#include <gtest/gtest.h>

#include <vector>

#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "characters/player_manager.h"
#include "content/camera_rig.h"
#include "content/player_builder.h"
#include "engine/physics/physics.h"
#include "support/headless_world.h"
#include "vehicles/drivable_vehicle.h"
#include "vehicles/test_seat.h"
#include "vehicles/vehicle_status.h"
#include "world/status/driver_status.h"

namespace vc {
namespace {

class VehicleSeat : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        BuildSeatGround(100.0f);
        player = BuildPlayer({.position = Vector3::zero(), .yaw = 0.0f});
        BuildCameraRig({.target = &player->transform()});
        vehicle = BuildTestSeat({0.0f, 0.0f, 5.0f});
        status = GameObject::Create("Status", vehicle->gameObject())->AddComponent<VehicleStatus>();
        player->PlayerGetInOutVehicleEvent.Add([this](bool in) { events.push_back(in); });
        Step(30);
    }

    Player* player = nullptr;
    DrivableVehicle* vehicle = nullptr;
    VehicleStatus* status = nullptr;
    std::vector<bool> events;
};

TEST_F(VehicleSeat, GettingInSeatsThePlayerAndGettingOutPutsItBeside) {
    player->GetInOutVehicle(true, false, vehicle, false);
    auto* seatStatus = GameObject::Create("DriverStatus", vehicle->gameObject())->AddComponent<DriverStatus>();
    vehicle->CurrentDriver = seatStatus;
    EXPECT_EQ(player->transform().parent(), vehicle->VehiclePoints.DriverPosition.get());
    EXPECT_FALSE(player->enabled());
    EXPECT_TRUE(player->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(status->GetVehicleDriver(), seatStatus);
    Step(10);

    player->GetInOutVehicle(false, false, vehicle, false);
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_TRUE(player->enabled());
    EXPECT_FALSE(player->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(vehicle->CurrentDriver.get(), nullptr);
    EXPECT_EQ(status->GetVehicleDriver(), nullptr);
    const float beside = Vector3::Distance(player->transform().position(), vehicle->transform().position());
    EXPECT_GT(beside, 1.0f);
    EXPECT_LT(beside, 3.0f);
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace vc
