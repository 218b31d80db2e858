// A vehicle as a seat: the player gets in (seated at the driver's point, its own step and body off)
// and out (beside the door that is free, walking again), and each change is announced; the vehicle's
// status names its driver. Its body: the paint and the inertia from the body box.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "characters/player_manager.h"
#include "content/camera_rig.h"
#include "content/player_builder.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "support/headless_world.h"
#include "vehicles/drivable_vehicle.h"
#include "vehicles/test_seat.h"
#include "vehicles/vehicle_controller.h"
#include "vehicles/vehicle_status.h"
#include "world/status/driver_status.h"

namespace vc {
namespace {

// Holds a standing player, a seat 5 m ahead of him and a status under the vehicle. The events list
// records what the player announces, in order.
class VehicleSeat : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        BuildSeatGround(100.0f);
        player = BuildPlayer({.position = Vector3::zero(), .yaw = 0.0f});
        // The rig targets the player's transform, so the player has to be built first.
        BuildCameraRig({.target = &player->transform()});
        vehicle = BuildTestSeat({0.0f, 0.0f, 5.0f});
        status = GameObject::Create("Status", vehicle->gameObject())->AddComponent<VehicleStatus>();
        // The handler captures the fixture itself, so it must not be called once the fixture is
        // gone.
        player->PlayerGetInOutVehicleEvent.Add([this](bool in) { events.push_back(in); });
        Step(30);
    }

    Player* player = nullptr;
    DrivableVehicle* vehicle = nullptr;
    VehicleStatus* status = nullptr;
    std::vector<bool> events;
};

TEST_F(VehicleSeat, GettingInSeatsThePlayerAndGettingOutPutsItBeside) {
    // The binding rides him in the vehicle first.
    player->transform().SetParent(&vehicle->transform());
    player->GetInOutVehicle(true, false, vehicle, false);
    // The vehicle's status is never told about this driver. It has to answer through the vehicle's
    // CurrentDriver, so clearing that one field also clears what the status reports.
    auto* seatStatus =
        GameObject::Create("DriverStatus", vehicle->gameObject())->AddComponent<DriverStatus>();
    vehicle->CurrentDriver = seatStatus;
    EXPECT_EQ(player->transform().parent(), &vehicle->transform());
    EXPECT_FALSE(player->enabled());
    EXPECT_TRUE(player->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(status->GetVehicleDriver(), seatStatus);
    Step(10);

    // The test undoes nothing by hand: this one call must detach the player, switch his step and
    // body back on and clear the vehicle's driver.
    player->GetInOutVehicle(false, false, vehicle, false);
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_TRUE(player->enabled());
    EXPECT_FALSE(player->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(vehicle->CurrentDriver.get(), nullptr);
    EXPECT_EQ(status->GetVehicleDriver(), nullptr);
    // The lower bound keeps him out of the vehicle, the upper one close to it. He started 5 m
    // away, so putting him back where he came from would fail as well.
    const float beside = Vector3::Distance(player->transform().position(), vehicle->transform().position());
    EXPECT_GT(beside, 1.0f);
    EXPECT_LT(beside, 3.0f);
    // Comparing the whole list also catches a change announced twice or in the wrong order.
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
}

// Makes a new material on each call. Materials are compared by pointer in these tests, so two with
// the same name still count as different.
std::shared_ptr<Material> Named(const char* name) {
    auto material = Material::Create(Color::white());
    material->name = name;
    return material;
}

// A bare vehicle with a 1000 kg body, a body box of 2 by 1 by 4 m on a child, and a marked centre
// of mass. There is no pool and no ground here.
class VehicleBody : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        GameObject* root = GameObject::Create("Car");
        root->AddComponent<Rigidbody>()->SetMass(1000.0f);
        vehicle = root->AddComponent<DrivableVehicle>();
        statusObject = GameObject::Create("Body", root);
        statusObject->transform().SetLocalPosition({0, 0.8f, 0});
        statusObject->AddComponent<BoxCollider>()->SetSize({2, 1, 4});
        statusObject->AddComponent<VehicleStatus>();
        centre = &GameObject::Create("CenterOfMass", root)->transform();
        centre->SetLocalPosition({0, 0.3f, 0.2f});
        Step(1);
    }
    Vector3 Inertia() const { return vehicle->MainRigidbody()->inertiaTensor(); }

    DrivableVehicle* vehicle = nullptr;
    GameObject* statusObject = nullptr;
    Transform* centre = nullptr;
};

TEST_F(VehicleBody, TheLaterOfTwoPaintSlotsTakesTheColour) {
    GameObject* shell = GameObject::Create("Shell", vehicle->gameObject());
    auto* first = shell->AddComponent<MeshRenderer>(nullptr, Named("Body#Colored"));
    auto* glass = shell->AddComponent<MeshRenderer>(nullptr, Named("Glass"));
    auto* second = shell->AddComponent<MeshRenderer>(nullptr, Named("Trim#colored"));
    const std::shared_ptr<Material> firstPaint = first->material;
    const std::shared_ptr<Material> glassMaterial = glass->material;
    // Only the first renderer is passed in, yet the paint must land on the second. The vehicle
    // therefore has to look at the other renderers of the shell and not just at this list.
    const std::vector<Ref<MeshRenderer>> renderers{first};
    const std::shared_ptr<Material> red = Named("Red");

    vehicle->ChangeBodyColor(renderers);
    EXPECT_NE(second->material, red) << "no repaint without Tuning";

    // The conditions are met one at a time, first Tuning and then a paint, so each check shows
    // that the one still lacking is enough to prevent a repaint.
    vehicle->Tuning = true;
    vehicle->ChangeBodyColor(renderers);
    EXPECT_NE(second->material, red) << "without paints the paint stays";

    // With a single paint in the list the result is certain, however the vehicle picks among them.
    vehicle->BodyMaterials = {red};
    vehicle->ChangeBodyColor(renderers);
    EXPECT_EQ(first->material, firstPaint);
    EXPECT_EQ(glass->material, glassMaterial);
    EXPECT_EQ(second->material, red);
}

// The body box is measured unturned, so a turned vehicle gets the same inertia in its own axes.
TEST_F(VehicleBody, TheInertiaComesFromTheBodyBoxInTheBodysAxes) {
    const float m = 1000.0f * DrivableVehicle::MagicConstant;
    // Each axis takes the squares of the other two sides: for the 2 by 1 by 4 box, X gets 1 + 16 =
    // 17, Y gets 4 + 16 = 20 and Z gets 4 + 1 = 5, all times m.
    const Vector3 expected{(1 + 16) * m, (4 + 16) * m, (4 + 1) * m};
    // A box measured along the world axes would change with the yaw: at 37 degrees the 2 m width
    // would read about 4 m, and at 90 degrees width and length would trade places.
    for (const float yaw : {0.0f, 37.0f, 90.0f}) {
        SCOPED_TRACE(yaw);
        const Quaternion turned = Quaternion::Euler(0, yaw, 0);
        vehicle->transform().SetRotation(turned);
        Step(1);
        vehicle->ApplyCenterOfMass(centre);
        EXPECT_NEAR(Vector3::Distance(Inertia(), expected), 0.0f, 0.05f);
        EXPECT_NEAR(Vector3::Distance(vehicle->MainRigidbody()->centerOfMass(), {0, 0.3f, 0.2f}), 0.0f,
                    1e-4f);
        // Measuring unturned must not show from outside, so the vehicle has to end with the
        // rotation it had before the call.
        EXPECT_NEAR(Quaternion::Angle(vehicle->transform().rotation(), turned), 0.0f, 0.01f);
    }
}

TEST_F(VehicleBody, BadCentresAndAMissingBodyBoxAreLoggedOnceAndLeaveTheBodySound) {
    LogCapture log;
    // A good call first sets the inertia that the failing calls below must leave alone.
    vehicle->ApplyCenterOfMass(centre);
    const Vector3 before = Inertia();
    // Both faults are in place together: a centre that is not a number and no box to measure. The
    // box is destroyed at once, so the very next call already finds it missing.
    centre->SetLocalPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    GameObject::DestroyImmediate(statusObject->GetComponent<BoxCollider>());
    for (int i = 0; i < 2; ++i) vehicle->ApplyCenterOfMass(centre);
    const Vector3 com = vehicle->MainRigidbody()->centerOfMass();
    EXPECT_TRUE(std::isfinite(com.x) && std::isfinite(com.y) && std::isfinite(com.z));
    // Exact equality is meant here: with no box to measure, the old inertia is kept and not worked
    // out anew.
    EXPECT_EQ(Inertia(), before);
    EXPECT_EQ(log.Count("Car DrivableVehicle"), 1);
}

// This fixture creates no PoolManager, which is what makes Drive fail here although a controller
// template is set.
TEST_F(VehicleBody, WithoutAScenePoolDriveLogsOnceAndBindsNothing) {
    LogCapture log;
    vehicle->VehicleControllerPrefab = GameObject::CreateTemplate("Controller");
    vehicle->Wheels = GameObject::Create("Wheels", vehicle->gameObject());
    // The wheels start off and the substrate on. Both must stay so, which shows that Drive gives
    // up before it changes the vehicle's parts.
    vehicle->Wheels->SetActive(false);
    vehicle->VehicleSubstrateColider = GameObject::Create("Substrate", vehicle->gameObject());
    // The second call fails in the same way but must add no second message to the log.
    for (int i = 0; i < 2; ++i) vehicle->Drive(nullptr);
    EXPECT_EQ(vehicle->controller.get(), nullptr);
    EXPECT_FALSE(vehicle->Wheels->activeSelf());
    EXPECT_TRUE(vehicle->VehicleSubstrateColider->activeSelf());
    EXPECT_EQ(log.Count("no pool for the controller"), 1);
}

}  // namespace
}  // namespace vc
