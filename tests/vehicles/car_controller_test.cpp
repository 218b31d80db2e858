// The car controller: its gearbox, the pull and the wheel torques at a standstill, at the top speed,
// backwards and with the engine off, the brake lights, and the get-in and get-out animations with the
// release that waits for them.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "characters/damage/damage_type.h"
#include "characters/damage/hit_entity.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collision.h"
#include "support/expect_near.h"
#include "vehicles/car_fixture.h"

namespace vc {
namespace {

// Checks the car controller from both sides: some tests write its fields and call one method
// directly, others set the "Vertical" axis and the body's velocity, run a physics step and read
// back what the controller wrote to the wheels, lights and sounds. SetUp gives each test a fresh
// car that has settled and is being driven. The parameterised fixtures derive from this one, so
// each case in their tables gets that same start. In the tests that run a step, the axis and the
// velocity must be in place before it, because the step is what turns them into torques. The later
// tests release the car and look at what the controller keeps, resets or delays.
class CarControllerTest : public CarWorld {
protected:
    // The car settles before it is driven, so the controller is bound to a car at rest and the
    // standstill tests don't measure the drop onto the wheels. A fatal failure in SetUp makes
    // gtest skip the test body, so the tests can use the controller without a null check.
    void SetUp() override {
        CarWorld::SetUp();
        car = BuildCar(Vector3::zero());
        Settle();
        controller = DriveCar(car);
        ASSERT_NE(controller, nullptr);
    }

    // One physics step.
    void PhysicsStep() { runtime->StepFrame(Time::fixedDeltaTime()); }

    // The velocity is projected on the car's forward axis and turned from m/s into km/h: 10 m/s
    // straight ahead gives 36, the same speed backwards gives -36, and sliding sideways adds
    // nothing.
    float ForwardSpeedKmh() const {
        const Rigidbody* body = car->MainRigidbody();
        return Vector3::Dot(body->velocity(), body->transform().forward()) * 3.6f;
    }

    // Plants known values on the wheels before a step, so that a step which leaves the torques
    // alone can be told from one that writes them.
    void SetWheelTorques(float motor, float brake) {
        for (WheelCollider* wheel : WheelsOf(car)) {
            wheel->motorTorque = motor;
            wheel->brakeTorque = brake;
        }
    }

    DrivableCar* car = nullptr;
    // The controller comes from a pool and is switched off, not destroyed, when the car is left.
    // The pointer can therefore still be read after GetOut, but a test that drives again should
    // take the result of DriveCar.
    CarController* controller = nullptr;
};

TEST_F(CarControllerTest, GearBandsOfATopSpeedOf100) {
    EXPECT_FLOAT_EQ(controller->CalcMaxSpeed(false), 100.0f);
    EXPECT_FLOAT_EQ(controller->CalcMaxSpeed(true), 50.0f);
    EXPECT_NEAR(controller->speedToNextGear, 14.0f, 1e-4f);
    EXPECT_NEAR(controller->shiftGearTimeOut, 1.0f / 0.84f, 1e-4f);
}

struct ShiftCase {
    std::string name;
    // In km/h, negative when rolling backwards. It is written straight into the controller, so no
    // physics step may come between that and ShiftGears.
    float speed;
    int gear;
    float throttle;
    int expectedGear;
};

// gtest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes instead of its name. The other
// case structs below have one for the same reason.
void PrintTo(const ShiftCase& c, std::ostream* os) {
    *os << c.name;
}

class CarGearShift : public CarControllerTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(CarGearShift, TakesTheGearOfItsSpeed) {
    const ShiftCase& c = GetParam();
    controller->speed = c.speed;
    controller->currGear = c.gear;
    // A running pause would hold the gear, so it is cleared to let the single ShiftGears call
    // decide by speed and throttle alone.
    controller->shiftGearTimer = 0.0f;
    controller->ShiftGears(c.throttle);
    EXPECT_EQ(controller->currGear, c.expectedGear);
}

// From first gear on, the shift up comes above gear * 14: 15 is past 1 * 14 and gives second,
// while fifth holds at 69 and gives way at 71, around 5 * 14 = 70. Neutral also waits for 14. The
// shift down lies lower than the shift up into the same gear: third is entered above 28 but still
// holds at 22 and drops at 20, which keeps the box from hunting between two gears. Case names
// become test names, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Car, CarGearShift,
                         ::testing::Values(ShiftCase{"StandingStill", 0.05f, 0, 1.0f, 0},
                                           ShiftCase{"BelowTheFirstBand", 13.0f, 0, 1.0f, 0},
                                           ShiftCase{"IntoFirstAbove14", 15.0f, 0, 1.0f, 1},
                                           ShiftCase{"FirstToSecond", 15.0f, 1, 1.0f, 2},
                                           ShiftCase{"FifthBelow70", 69.0f, 5, 1.0f, 5},
                                           ShiftCase{"SixthAbove70", 71.0f, 5, 1.0f, 6},
                                           ShiftCase{"NoSeventh", 99.0f, 6, 1.0f, 6},
                                           ShiftCase{"ThirdDownToSecond", 20.0f, 3, 1.0f, 2},
                                           ShiftCase{"ThirdHolds", 22.0f, 3, 1.0f, 3},
                                           ShiftCase{"FirstNeverShiftsDown", 5.0f, 1, 1.0f, 1},
                                           ShiftCase{"BackwardsToNeutral", -2.0f, 3, -1.0f, 0},
                                           ShiftCase{"LightThrottleHolds", 71.0f, 5, 0.1f, 5}),
                         [](const ::testing::TestParamInfo<ShiftCase>& info) { return info.param.name; });

// At 30 km/h second gear is past its limit of 2 * 14 = 28, so one call shifts to third. The pull
// factor then falls from 1 to about 0.5.
TEST_F(CarControllerTest, AShiftUpHalvesThePullAndBlocksTheNextForAbout119Seconds) {
    controller->speed = 30.0f;
    controller->currGear = 2;
    controller->gearEffect = 1.0f;
    controller->shiftGearTimer = 0.0f;
    controller->ShiftGears(1.0f);
    ASSERT_EQ(controller->currGear, 3);
    EXPECT_NEAR(controller->gearEffect, 0.5f, 0.01f);

    // Fast enough for the next gear at once, but the pause holds it.
    controller->speed = 60.0f;
    // No frame runs inside the loop, so the delta time stays the same and each ShiftGears call
    // stands for one frame of that length. 60 km/h is past third gear's limit of 3 * 14 = 42,
    // which leaves the pause as the one thing holding the gear. The 3 s bound ends the loop if the
    // shift does not come.
    const float dt = Time::deltaTime();
    float waited = 0.0f;
    while (controller->currGear == 3 && waited < 3.0f) {
        controller->ShiftGears(1.0f);
        waited += dt;
    }
    EXPECT_EQ(controller->currGear, 4);
    // The count moves in whole frames, so the shift can land a frame or so beside the exact 1.19
    // s.
    EXPECT_NEAR(waited, 1.0f / 0.84f, 2.0f * dt);
}

TEST_F(CarControllerTest, AFreshControllerStartsOnItsWheelsAlone) {
    SetAxis("Vertical", 1.0f);
    PhysicsStep();
    // Standing, the pull factor stays 0: only the wheels push.
    EXPECT_EQ(controller->gearEffect, 0.0f);
    for (WheelCollider* wheel : WheelsOf(car)) {
        // Each of the four wheels gets a quarter of the engine torque, scaled by the length of the
        // physics step. A change of the fixed step therefore changes the expected torque too.
        EXPECT_NEAR(wheel->motorTorque, CarController::EngineTorque / 4.0f * Time::fixedDeltaTime(), 1e-3f);
        EXPECT_EQ(wheel->brakeTorque, 0.0f);
    }
    // A pull of the full force would have made about 1 km/h in the step.
    EXPECT_LT(ForwardSpeedKmh(), 0.5f);

    // Four seconds of full throttle must carry the car through the whole first band of 14 km/h, by
    // which time the pull factor has risen from 0 and the box has left neutral.
    StepSeconds(4.0f);
    EXPECT_GT(ForwardSpeedKmh(), 14.0f);
    EXPECT_GT(controller->gearEffect, 0.0f);
    EXPECT_GE(controller->currGear, 1);
}

struct LimitCase {
    std::string name;
    float speedKmh;  // set on the body before the step
    float throttle;
    // True when the step must leave both torques at the marker, false when it must overwrite the
    // motor torque.
    bool keepsTorques;  // the drive section is skipped
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

// The limit depends on direction: 100 km/h forwards and 50 backwards. It applies to throttle that
// would add speed, and throttle against the motion is still handled.
class CarSpeedLimit : public CarControllerTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(CarSpeedLimit, DrivesOnlyBelowTheTopSpeedOrAgainstTheMotion) {
    const LimitCase& c = GetParam();
    // The marker must differ from the motor torques the drive section can write, such as 0 or a
    // wheel's share of the engine torque. Otherwise a step that wrote them would look like one
    // that was skipped.
    constexpr float kMarker = 7.0f;
    Rigidbody* body = car->MainRigidbody();
    SetAxis("Vertical", c.throttle);
    body->SetVelocity(body->transform().forward() * (c.speedKmh / 3.6f));
    SetWheelTorques(kMarker, kMarker);
    const Vector3 before = body->velocity();
    PhysicsStep();
    for (WheelCollider* wheel : WheelsOf(car)) {
        if (c.keepsTorques) {
            EXPECT_EQ(wheel->motorTorque, kMarker);
            EXPECT_EQ(wheel->brakeTorque, kMarker);
        } else {
            EXPECT_NE(wheel->motorTorque, kMarker);
        }
    }
    if (c.keepsTorques) {
        // No pull either: the body only rolls on (and loses a little to the ground).
        EXPECT_LE(Vector3::Dot(body->velocity(), body->transform().forward()),
                  Vector3::Dot(before, body->transform().forward()) + 0.01f);
    }
}

// The cases lie just outside and inside each limit. At -52 the car is past the reverse limit of
// 50, so throttle back is ignored, while throttle forward at the same speed goes against the
// motion and is carried out.
INSTANTIATE_TEST_SUITE_P(Car, CarSpeedLimit,
                         ::testing::Values(LimitCase{"AtTopSpeedForward", 101.0f, 1.0f, true},
                                           LimitCase{"BelowTopSpeedForward", 90.0f, 1.0f, false},
                                           LimitCase{"AtTopSpeedPullingBack", 101.0f, -1.0f, false},
                                           LimitCase{"PastHalfBackwards", -52.0f, -1.0f, true},
                                           LimitCase{"BelowHalfBackwards", -45.0f, -1.0f, false},
                                           LimitCase{"PastHalfBackwardsThrottleForward", -52.0f, 1.0f,
                                                     false}),
                         [](const ::testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

// Full throttle back while rolling forwards counts as braking, not reversing: the motor torque is
// 0 and every wheel brakes with PullForce.
TEST_F(CarControllerTest, PullingBackAtTopSpeedBrakesTheWheels) {
    Rigidbody* body = car->MainRigidbody();
    SetAxis("Vertical", -1.0f);
    body->SetVelocity(body->transform().forward() * (101.0f / 3.6f));
    PhysicsStep();
    EXPECT_TRUE(controller->isBraking);
    for (WheelCollider* wheel : WheelsOf(car)) {
        EXPECT_EQ(wheel->motorTorque, 0.0f);
        EXPECT_EQ(wheel->brakeTorque, CarController::PullForce);
    }
}

struct EngineOffCase {
    std::string name;
    float throttle;
    float motorTorque;
    float brakeTorque;
};

void PrintTo(const EngineOffCase& c, std::ostream* os) {
    *os << c.name;
}

class CarEngineOff : public CarControllerTest, public ::testing::WithParamInterface<EngineOffCase> {};

// The order matters. The status is initialised before the hit, which is sized from its full
// health, and the car must be burning before the engine is disabled. The assertion stops the test
// if nine tenths of the health no longer sets it on fire.
TEST_P(CarEngineOff, ABurningCarHasNoDriveButStillBrakes) {
    const EngineOffCase& c = GetParam();
    VehicleStatus* status = car->vehStatus.get();
    status->SmokePoint = GameObject::Create("SmokePoint", status->gameObject());
    status->Initialization(true);
    status->OnHit(DamageType::Instant, nullptr, status->Health.Max * 0.9f, {}, {}, 0.0f);
    ASSERT_TRUE(status->IsBurning());
    controller->DisableEngine();

    Rigidbody* body = car->MainRigidbody();
    // Rolling forwards at 30 km/h makes throttle back a braking input. From a standstill it would
    // not show whether the brakes still work.
    body->SetVelocity(body->transform().forward() * (30.0f / 3.6f));
    SetAxis("Vertical", c.throttle);
    PhysicsStep();
    EXPECT_FALSE(controller->engineEnabled);
    for (WheelCollider* wheel : WheelsOf(car)) {
        EXPECT_EQ(wheel->motorTorque, c.motorTorque);
        EXPECT_EQ(wheel->brakeTorque, c.brakeTorque);
    }
    // No pull on the body: it only rolls on or slows down.
    EXPECT_LE(ForwardSpeedKmh(), 30.0f + 0.1f);
}

// With the engine off, throttle forward leaves both torques at 0 and the car coasts. Throttle back
// still brakes with the full PullForce.
INSTANTIATE_TEST_SUITE_P(Car, CarEngineOff,
                         ::testing::Values(EngineOffCase{"ThrottleForward", 1.0f, 0.0f, 0.0f},
                                           EngineOffCase{"ThrottleBack", -1.0f, 0.0f,
                                                         CarController::PullForce}),
                         [](const ::testing::TestParamInfo<EngineOffCase>& info) { return info.param.name; });

struct BrakeCase {
    std::string name;
    float speedKmh;
    // The taillights are expected in both cases. The brake loop alone depends on speed.
    bool brakeSound;
};

void PrintTo(const BrakeCase& c, std::ostream* os) {
    *os << c.name;
}

class CarBrakeEffect : public CarControllerTest, public ::testing::WithParamInterface<BrakeCase> {};

TEST_P(CarBrakeEffect, TaillightsLightWhileBrakingAndTheBrakeLoopPlaysAboveTheFirstBand) {
    const BrakeCase& c = GetParam();
    Rigidbody* body = car->MainRigidbody();
    auto* specific = dynamic_cast<CarSpecific*>(controller->VehicleSpecific.get());
    ASSERT_NE(specific, nullptr);
    SetAxis("Vertical", -1.0f);
    body->SetVelocity(body->transform().forward() * (c.speedKmh / 3.6f));
    PhysicsStep();
    ASSERT_TRUE(controller->isBraking);
    for (const Ref<GameObject>& light : specific->Taillights) EXPECT_TRUE(light->activeSelf());
    EXPECT_EQ(controller->BrakeAudioSource->isPlaying(), c.brakeSound);

    // Letting the throttle go must put out the lights and stop the loop within one step, with the
    // car still rolling.
    SetAxis("Vertical", 0.0f);
    PhysicsStep();
    for (const Ref<GameObject>& light : specific->Taillights) EXPECT_FALSE(light->activeSelf());
    EXPECT_FALSE(controller->BrakeAudioSource->isPlaying());
}

// The two speeds lie on either side of the first band's limit of 14 km/h.
INSTANTIATE_TEST_SUITE_P(Car, CarBrakeEffect,
                         ::testing::Values(BrakeCase{"BelowTheFirstBand", 10.0f, false},
                                           BrakeCase{"AboveTheFirstBand", 30.0f, true}),
                         [](const ::testing::TestParamInfo<BrakeCase>& info) { return info.param.name; });

// The clips reach the controller by way of the car's sounds object, which must hold the same clips
// as the car's specific part and be the very object the controller uses.
TEST_F(CarControllerTest, TheCarsClipsBecomeTheControllersSounds) {
    const auto* specific = dynamic_cast<CarSpecific*>(controller->VehicleSpecific.get());
    ASSERT_NE(specific, nullptr);
    ASSERT_EQ(controller->vehicleSound.get(), car->SoundsPrefab.get());
    EXPECT_EQ(car->SoundsPrefab->EngineSounds, specific->EngineSounds);
    EXPECT_EQ(car->SoundsPrefab->GearShiftSound, specific->GearShiftSound);
    EXPECT_EQ(controller->BrakeAudioSource->clip, specific->BrakeSound);
    EXPECT_TRUE(controller->BrakeAudioSource->loop);
    EXPECT_FLOAT_EQ(controller->EngineAudioSource->pitch, CarController::StartPitch);

    // One loop per gear band, the last one for every higher gear.
    const struct {
        int gear;
        int clip;
    } gears[] = {{0, 0}, {1, 1}, {2, 2}, {6, 2}, {-1, 0}};
    for (const auto& g : gears) {
        controller->ProceedEngineSound(g.gear);
        EXPECT_EQ(controller->EngineAudioSource->clip,
                  specific->EngineSounds[static_cast<std::size_t>(g.clip)])
            << "gear " << g.gear;
        EXPECT_TRUE(controller->EngineAudioSource->isPlaying()) << "gear " << g.gear;
    }
}

struct ScratchCase {
    std::string name;
    Vector3 normal;
    Vector3 relativeVelocity;
    bool sparks;
};

void PrintTo(const ScratchCase& c, std::ostream* os) {
    *os << c.name;
}

class CarScratches : public CarControllerTest, public ::testing::WithParamInterface<ScratchCase> {};

// A contact is handed straight to Particles, without a real collision, so the normal and the
// relative velocity are exactly those of the case.
TEST_P(CarScratches, SparksFlyOnlyFromAFastGraze) {
    const ScratchCase& c = GetParam();
    Collision contact;
    contact.contacts.push_back({.point = {1.0f, 0.5f, 0.0f}, .normal = c.normal});
    contact.relativeVelocity = c.relativeVelocity;
    controller->Particles(contact);
    // Looked up after the call, because the pool may not exist until a spark has been taken from
    // it. A null pool therefore counts as no sparks.
    const PoolManager::PoolConfig* sparks = pool->FindPool(controller->ScratchParticles->name());
    EXPECT_EQ(sparks != nullptr ? sparks->ItemsInUse() : 0, c.sparks ? 1 : 0);
    // A spark must be back in its pool once its lifetime is over. The extra 0.1 s keeps the check
    // clear of the last frame.
    StepSeconds(CarController::ScratchParticlesLifetime + 0.1f);
    EXPECT_EQ(sparks != nullptr ? sparks->ItemsInUse() : 0, 0);
}

// Speed alone is not enough, the motion must also run along the surface. FastGraze has no part
// along the normal, while HeadOn is just as fast but lies wholly on it. SteepGlance moves at about
// 6.4 with 5 of it along the normal and 4 across, which is too steep.
INSTANTIATE_TEST_SUITE_P(
    Car, CarScratches,
    ::testing::Values(ScratchCase{"FastGraze", {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -10.0f}, true},
                      ScratchCase{"SlowGraze", {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -2.5f}, false},
                      ScratchCase{"HeadOn", {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -10.0f}, false},
                      ScratchCase{"SteepGlance", {-1.0f, 0.0f, 0.0f}, {5.0f, 0.0f, -4.0f}, false}),
    [](const ::testing::TestParamInfo<ScratchCase>& info) { return info.param.name; });

struct TopSpeedCase {
    std::string name;
    float maxSpeed;
};

void PrintTo(const TopSpeedCase& c, std::ostream* os) {
    *os << c.name;
}

class CarWithoutTopSpeed : public CarControllerTest, public ::testing::WithParamInterface<TopSpeedCase> {};

// The car is left and driven again so that the controller is set up with the new top speed. Zero,
// a negative number and NaN must all end in a band of 0 and a finite shift pause, since one
// infinite or NaN value would spread into the pull, the pitch and the body's position.
TEST_P(CarWithoutTopSpeed, HasNoGearsNoPullButBrakes) {
    LogCapture log;
    car->GetOut();
    car->MaxSpeed = GetParam().maxSpeed;
    controller = DriveCar(car);
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(std::isfinite(controller->shiftGearTimeOut));
    EXPECT_EQ(controller->speedToNextGear, 0.0f);

    Rigidbody* body = car->MainRigidbody();
    SetAxis("Vertical", 1.0f);
    StepSeconds(1.0f);
    EXPECT_EQ(controller->currGear, 0);
    EXPECT_LT(std::fabs(ForwardSpeedKmh()), 0.5f);

    // 5 m/s is 18 km/h forwards, so throttle back has motion to brake against.
    body->SetVelocity(body->transform().forward() * 5.0f);
    SetAxis("Vertical", -1.0f);
    PhysicsStep();
    for (WheelCollider* wheel : WheelsOf(car)) EXPECT_EQ(wheel->brakeTorque, CarController::PullForce);
    // Stopped, it must not creep off backwards on its wheels either.
    StepSeconds(3.0f);
    EXPECT_TRUE(std::isfinite(body->position().x));
    EXPECT_LT(std::fabs(ForwardSpeedKmh()), 1.0f);
    EXPECT_TRUE(std::isfinite(controller->gearEffect));
    EXPECT_TRUE(std::isfinite(controller->EngineAudioSource->pitch));
    // Four seconds of driving may log the top speed once at most, not once for each step.
    EXPECT_LE(log.Count("top speed"), 1);
}

INSTANTIATE_TEST_SUITE_P(Car, CarWithoutTopSpeed,
                         ::testing::Values(TopSpeedCase{"Zero", 0.0f}, TopSpeedCase{"Negative", -20.0f},
                                           TopSpeedCase{"NotANumber", std::nanf("")}),
                         [](const ::testing::TestParamInfo<TopSpeedCase>& info) { return info.param.name; });

TEST_F(CarControllerTest, StoppingHoldsTheCarOnItsBrakesAndGivesItsBodyTheStandardFriction) {
    Rigidbody* body = car->MainRigidbody();
    // Set before StopVehicle, with values chosen for this test, so that finding 0.95 on the main
    // collider shows the material was copied from this field.
    controller->standartFrictionMaterial = PhysicMaterial{.dynamicFriction = 0.9f, .staticFriction = 0.95f};
    body->SetVelocity(body->transform().forward() * 10.0f);
    controller->StopVehicle(true);
    EXPECT_EQ(body->velocity().Magnitude(), 0.0f);
    for (WheelCollider* wheel : WheelsOf(car)) EXPECT_EQ(wheel->brakeTorque, CarController::BrakeTorque);
    EXPECT_EQ(car->vehStatus->MainCollider->material().staticFriction, 0.95f);
    PhysicsStep();
    EXPECT_TRUE(controller->EnabledToExit());

    // Lifted off the ground, nobody gets out.
    body->SetIsKinematic(true);
    // Kinematic first, so that gravity does not pull the car back down during the step. That step
    // is needed for the wheels to notice that they have lost the ground.
    body->transform().SetPosition(body->position() + Vector3{0.0f, 5.0f, 0.0f});
    PhysicsStep();
    EXPECT_FALSE(controller->EnabledToExit());
}

// Leaving the car clears what ties the controller to it, the wheels and the inited flag, but not
// the gear, the pull factor or the average speed. The next drive gets the same object with those
// three values unchanged and the engine enabled again.
TEST_F(CarControllerTest, ThePooledControllerKeepsItsGearsForTheNextDrive) {
    controller->currGear = 3;
    controller->gearEffect = 0.8f;
    controller->averageSpeed = 40.0f;
    // Without the animation the release happens inside GetOut, so the controller is already
    // inactive on the next line.
    car->AnimateGetInOut = false;
    car->GetOut();
    ASSERT_FALSE(controller->gameObject()->activeSelf());
    EXPECT_TRUE(controller->wheels.empty());
    EXPECT_FALSE(controller->inited);

    CarController* again = DriveCar(car);
    ASSERT_EQ(again, controller);
    EXPECT_EQ(again->currGear, 3);
    EXPECT_EQ(again->gearEffect, 0.8f);
    EXPECT_EQ(again->averageSpeed, 40.0f);
    EXPECT_EQ(again->wheels.size(), 4u);
    EXPECT_TRUE(again->engineEnabled);
}

TEST_F(CarControllerTest, DrowningStopsTheEngineOnlyWhileBound) {
    // The engine source is given a clip and started by hand, so that the later check sees a
    // playing sound being stopped.
    controller->EngineAudioSource->clip = controller->vehicleSound->EngineSounds.front();
    controller->EngineAudioSource->Play();
    controller->Drowning();
    EXPECT_FALSE(controller->engineEnabled);
    EXPECT_FALSE(controller->EngineAudioSource->isPlaying());
    for (WheelCollider* wheel : WheelsOf(car)) EXPECT_EQ(wheel->brakeTorque, CarController::BrakeTorque);

    car->AnimateGetInOut = false;
    car->GetOut();
    controller->Drowning();
    // The flag was false before GetOut, so finding it true shows both that it was restored and
    // that Drowning on a controller without a car did not clear it.
    EXPECT_TRUE(controller->engineEnabled);
}

TEST_F(CarControllerTest, AHitSparksWhereItLands) {
    // Static, so that the lambda can reach them without a capture. They outlive the test, which is
    // why the count is set back to 0 for a repeated run.
    static int sparks = 0;
    static Vector3 where;
    sparks = 0;
    // The emitter is shared by the whole program. It is put back right after the hit, before any
    // check, so that later tests don't call this lambda.
    const auto previous = HitEntity::HitEffectEmitter;
    HitEntity::HitEffectEmitter = [](HitEffectType effect, Vector3 position) {
        if (effect == HitEffectType::Sparks) ++sparks;
        where = position;
    };
    controller->OnHit({1.0f, 2.0f, 3.0f});
    HitEntity::HitEffectEmitter = previous;
    EXPECT_EQ(sparks, 1);
    ExpectNear(where, {1.0f, 2.0f, 3.0f}, 1e-6f, "sparks");
}

// Animate sets the bool for getting in, and DeInit clears it at once to start getting out. The
// release callback runs once, after GetOutAnimationTime, and until then IsDeInitPending stays
// true.
TEST_F(CarControllerTest, TheGetInAndGetOutAnimationsSetEnterInCar) {
    auto* specific = dynamic_cast<CarSpecific*>(controller->VehicleSpecific.get());
    ASSERT_NE(specific, nullptr);
    car->AnimateGetInOut = true;
    controller->Animate(car);
    EXPECT_TRUE(specific->CarAnimator->GetBool(CarSpecific::EnterInCarAnimatorBool));

    int released = 0;
    controller->DeInit([&released] { ++released; });
    EXPECT_FALSE(specific->CarAnimator->GetBool(CarSpecific::EnterInCarAnimatorBool));
    // The release waits for the get-out animation.
    EXPECT_EQ(released, 0);
    EXPECT_TRUE(controller->IsDeInitPending());
    StepSeconds(specific->GetOutAnimationTime + 0.1f);
    EXPECT_EQ(released, 1);
}

// With AnimateGetInOut off the animator bool stays false, and DeInit runs the callback before it
// returns, so no step is needed and nothing is left pending.
TEST_F(CarControllerTest, WithoutGetInOutAnimationTheReleaseIsImmediate) {
    auto* specific = dynamic_cast<CarSpecific*>(controller->VehicleSpecific.get());
    ASSERT_NE(specific, nullptr);
    car->AnimateGetInOut = false;
    controller->Animate(car);
    EXPECT_FALSE(specific->CarAnimator->GetBool(CarSpecific::EnterInCarAnimatorBool));
    int released = 0;
    controller->DeInit([&released] { ++released; });
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(controller->IsDeInitPending());
}

// CompletePendingDeInit cuts the wait short: it runs the callback and drops the specific part
// straight away.
TEST_F(CarControllerTest, APendingReleaseCompletesAtOnceAndNeverAgain) {
    car->AnimateGetInOut = true;
    int released = 0;
    controller->DeInit([&released] { ++released; });
    ASSERT_EQ(released, 0);
    controller->CompletePendingDeInit();
    EXPECT_EQ(released, 1);
    EXPECT_EQ(controller->VehicleSpecific.get(), nullptr);
    // Long enough for the delayed release to have come due. A count of 2 would mean that finishing
    // early had not cancelled it.
    StepSeconds(4.0f);
    EXPECT_EQ(released, 1);
}

}  // namespace
}  // namespace vc
