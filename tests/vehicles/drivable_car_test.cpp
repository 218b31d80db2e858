// The car as a vehicle: its ground test and anti-roll, the booster, and the door part that opens a door
// of a parked car and keeps others out meanwhile.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/player/player.h"
#include "content/player_builder.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "support/expect_near.h"
#include "vehicles/car_fixture.h"
#include "vehicles/drivable_car_for_transformer.h"
#include "world/status/driver_status.h"

namespace vc {
namespace {

// Each test starts with one parked car at the origin that has had a second to come to rest, so
// ground checks can be made at once.
class DrivableCarTest : public CarWorld {
protected:
    void SetUp() override {
        // The base comes first, since BuildCar needs its ground and templates.
        CarWorld::SetUp();
        car = BuildCar(Vector3::zero());
        Settle();
    }

    DrivableCar* car = nullptr;
};

TEST_F(DrivableCarTest, FindsItsWheelsAndStandsOnThem) {
    EXPECT_EQ(car->wheels.size(), 4u);
    EXPECT_NE(car->steeringWheels.get(), nullptr);
    EXPECT_TRUE(car->OnGround);

    // At 5 m the wheels, 0.35 m in radius, are far out of reach of the ground. With the velocity
    // cleared, three steps are too short to fall back, so OnGround has to turn false.
    car->MainRigidbody()->transform().SetPosition({0.0f, 5.0f, 0.0f});
    car->MainRigidbody()->SetVelocity(Vector3::zero());
    Step(3);
    EXPECT_FALSE(car->OnGround);
}

TEST_F(DrivableCarTest, TheAntiRollTorqueLevelsALeaningBody) {
    // Two cars leaning onto their right side alike; only one is stabilised.
    DrivableCar* other = BuildCar(Vector3{10.0f, 0.0f, 0.0f});
    // Both cars get the same lean and no motion. The suspension rights a leaning body too, so only
    // the difference between the two shows what the stabilising torque adds.
    for (DrivableCar* leaning : {car, other}) {
        Rigidbody* body = leaning->MainRigidbody();
        body->transform().SetRotation(Quaternion::Euler(0.0f, 0.0f, -8.0f));
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
    }
    // One step lets the ground test see the leaning pose before the torque is applied; the next
    // step turns the torque into the angular velocity that is compared.
    runtime->StepFrame(Time::fixedDeltaTime());
    ASSERT_TRUE(car->OnGround);
    car->ApplyStabilization(CarController::StabilizationForce * Time::fixedDeltaTime());
    runtime->StepFrame(Time::fixedDeltaTime());
    // The spin about the car's own forward axis. The lean is -8 degrees about Z, so a positive
    // value brings the angle back toward zero.
    const auto roll = [](const DrivableCar* c) {
        return Vector3::Dot(c->MainRigidbody()->angularVelocity(), c->MainRigidbody()->transform().forward());
    };
    // Rolling back toward level: about +Z, against the lean.
    EXPECT_GT(roll(car) - roll(other), 0.1f);
}

TEST_F(DrivableCarTest, ABoosterThrowsTheCarForwardAt40MetresASecond) {
    Rigidbody* body = car->MainRigidbody();
    body->transform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // After the 90 degree yaw forward is +X, so this is 3 m/s ahead and 7 m/s sideways. The
    // booster must replace both: adding its speed would leave the sideways part and miss the 0.5
    // tolerance.
    body->SetVelocity({3.0f, 0.0f, -7.0f});
    GameObject* booster = GameObject::Create("Booster");
    booster->set_tag("Booster");
    booster->transform().SetPosition(body->position());
    auto* box = booster->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    // The box is centred on the body and larger than the car, so a single step is enough for the
    // trigger to meet it.
    box->SetSize({6.0f, 4.0f, 6.0f});
    runtime->StepFrame(Time::fixedDeltaTime());
    ExpectNear(body->velocity(), body->transform().forward() * DrivableCar::BoosterSpeed, 0.5f, "velocity");
}

TEST_F(DrivableCarTest, AnOpeningDoorKeepsOthersOutForHalfItsTime) {
    ASSERT_TRUE(car->IsAbleToEnter());
    car->OpenVehicleDoor(VehicleDoor::LeftDoor, true);
    auto* part = dynamic_cast<CarSpecific*>(car->vehicleSpecific.get());
    ASSERT_NE(part, nullptr);
    // The part hangs under the car and the simple model is hidden meanwhile, so the two are not
    // shown together.
    EXPECT_EQ(part->transform().parent(), &car->transform());
    EXPECT_TRUE(part->CarAnimator->GetBool(CarSpecific::EnterInCarAnimatorBool));
    EXPECT_FALSE(car->SimpleModel->activeSelf());
    EXPECT_FALSE(car->IsAbleToEnter());

    // The lock ends at half the time, the part goes at the full time. If the time were 2 s, the
    // checks would fall at 1.1 s and 2.1 s, each 0.1 s past its mark.
    const float half = part->GetOutAnimationTime / 2.0f;
    StepSeconds(half + 0.1f);
    EXPECT_TRUE(car->IsAbleToEnter());
    EXPECT_EQ(car->vehicleSpecific.get(), part);
    StepSeconds(half);
    EXPECT_EQ(car->vehicleSpecific.get(), nullptr);
    EXPECT_TRUE(car->SimpleModel->activeSelf());
}

TEST_F(DrivableCarTest, DrivingGivesAnOpenDoorPartBackFirst) {
    car->OpenVehicleDoor(VehicleDoor::RightDoor, true);
    ASSERT_NE(car->vehicleSpecific.get(), nullptr);
    // Drive comes while the door is still open, so it has to return the part and lift the lock
    // itself instead of waiting for the door's time to run out.
    car->Drive(nullptr);
    EXPECT_EQ(car->vehicleSpecific.get(), nullptr);
    EXPECT_FALSE(car->whileDoorOpenLock);
    EXPECT_NE(car->controller.get(), nullptr);
    EXPECT_FALSE(car->SimpleModel->activeSelf());
    // No door opens while driven.
    car->OpenVehicleDoor(VehicleDoor::LeftDoor, false);
    EXPECT_EQ(car->vehicleSpecific.get(), nullptr);
}

TEST_F(DrivableCarTest, AReturnedDoorPartStandsAsItsTemplate) {
    car->OpenVehicleDoor(VehicleDoor::LeftDoor, true);
    auto* part = dynamic_cast<CarSpecific*>(car->vehicleSpecific.get());
    ASSERT_NE(part, nullptr);
    Transform* door = part->CarAnimator->transform().GetChild(0);
    // Moves the door by hand, as an animation would, so that the return has both a rotation and a
    // position to undo.
    door->SetLocalRotation(Quaternion::Euler(0.0f, 70.0f, 0.0f));
    door->SetLocalPosition({-1.4f, 0.5f, 0.9f});
    // The door is read after this call, so the test relies on the pool keeping the returned object
    // alive.
    pool->ReturnToPool(part->gameObject());
    const Transform* original = specificTemplate->CarAnimator->transform().GetChild(0);
    ExpectNear(door->localPosition(), original->localPosition(), 1e-5f, "door position");
    EXPECT_NEAR(Quaternion::Angle(door->localRotation(), original->localRotation()), 0.0f, 0.01f);
}

TEST_F(DrivableCarTest, BackToThePoolMidReleaseFinishesTheReleaseAtOnce) {
    GameObject* substrate = car->VehicleSubstrateColider.get();
    car->Drive(nullptr);
    auto* first = dynamic_cast<CarController*>(car->controller.get());
    ASSERT_NE(first, nullptr);
    // With the animation on, GetOut leaves the controller's release pending, which is the state
    // this test needs to interrupt.
    car->AnimateGetInOut = true;
    car->GetOut();
    ASSERT_TRUE(first->IsDeInitPending());

    // Death: the vehicle goes back while the get-out animation still runs.
    car->DeInit();
    EXPECT_FALSE(first->IsDeInitPending());
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->VehicleSpecific.get(), nullptr);
    EXPECT_EQ(car->oldController.get(), nullptr);

    // Its next life: the late step must not touch the new drive.
    car->Drive(nullptr);
    // This may be the same pooled object as the first, so the test does not compare the two; it
    // checks below that the controller is still bound and initialised.
    VehicleController* second = car->controller.get();
    ASSERT_NE(second, nullptr);
    // Four seconds give a step left over from the first drive time to fire. If one did, it could
    // unbind the controller or bring back the model or the substrate.
    StepSeconds(4.0f);
    EXPECT_EQ(car->controller.get(), second);
    EXPECT_TRUE(second->IsInitialized);
    EXPECT_FALSE(car->SimpleModel->activeSelf());
    EXPECT_FALSE(substrate->activeSelf());
}

TEST_F(DrivableCarTest, ACarWithoutSteeringWheelsWarnsAndSteersNothing) {
    // Capturing must begin before BuildCar, where the warning is logged. The fixture's own car has
    // steering and was built earlier, so the count is 1.
    LogCapture log;
    DrivableCar* plain = BuildCar(Vector3{10.0f, 0.0f, 0.0f}, 100.0f, false);
    EXPECT_EQ(log.Count("Drivable car without steeringWheels"), 1);
    Settle();
    plain->Drive(nullptr);
    ASSERT_NE(plain->controller.get(), nullptr);
    SetAxis("Horizontal", 1.0f);
    Step(5);
    for (WheelCollider* wheel : WheelsOf(plain)) EXPECT_EQ(wheel->steerAngle, 0.0f);
}

TEST_F(DrivableCarTest, ASunkTransformerCarCostsItsPlayerDriverTenHealthASecond) {
    Player* player = BuildPlayer({.position = {30.0f, 0.0f, 30.0f}, .yaw = 0.0f});
    auto* sunk = BuildCar<DrivableCarForTransformer>(Vector3{0.0f, -20.0f, 20.0f});
    // Kinematic, the car hangs at its depth instead of falling, so the damage is measured under
    // steady conditions.
    sunk->MainRigidbody()->SetIsKinematic(true);
    Step(2);
    auto* seat = GameObject::Create("DriverStatus", sunk->gameObject())->AddComponent<DriverStatus>();
    // The player stands far off at {30, 0, 30}; only this status, set as the car's driver, links
    // him to the car and makes him pay.
    seat->Init(player->gameObject(), true);
    ASSERT_TRUE(seat->IsPlayer());
    sunk->CurrentDriver = seat;
    const float before = player->Health.Current;
    StepSeconds(1.0f);
    // The margin of 1 health allows for a step more or less within the second.
    EXPECT_NEAR(before - player->Health.Current, DrivableCarForTransformer::DamagePerDrow, 1.0f);
    EXPECT_TRUE(sunk->IsAbleToEnter());
    EXPECT_FALSE(sunk->HasEnterAnimation());
}

}  // namespace
}  // namespace vc
