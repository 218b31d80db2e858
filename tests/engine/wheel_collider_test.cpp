// Ray-cast wheels: a 1200 kg box car on four wheels resting, driving, steering and braking on a
// plane; rays that pass through its own chassis; the set of wheels changing under the body; and
// settings that must never reach Bullet.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/physics/wheel_collider.h"
#include "engine/prelude.h"
#include "support/headless_world.h"

using namespace engine;

namespace {

// Builds a four-wheeled car on a flat ground box, steps the physics and compares the motion with
// hand-computed mechanics. MakeCar assembles the car and RestHeight predicts where its springs
// hold it; the tests then read the result through the body's transform, Grounded(), Yaw(),
// GetGroundHit and GetWorldPose. Most tests let the car settle before acting on it, because it is
// created above its resting height. The parameterised suites derive from the same fixture and vary
// the steering, an obstacle, the set of wheels or one bad setting.
constexpr float kMass = 1200.0f;
constexpr float kRadius = 0.35f;
constexpr float kTravel = 0.3f;
constexpr float kTop = 0.45f;  // the wheels' top of travel above the car's origin
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Holds borrowed pointers to objects living in the world, so copying a Car copies no physics
// object. Drive and Steer need their wheels to exist; Grounded accepts null entries because one
// test destroys a wheel.
struct Car {
    Rigidbody* body = nullptr;
    BoxCollider* chassis = nullptr;
    GameObject* wheelsRoot = nullptr;
    WheelCollider* wheels[4] = {};  // front left, front right, rear left, rear right

    // The torque is per wheel, so the whole car receives four times this value.
    void Drive(float torque) {
        for (WheelCollider* w : wheels) w->motorTorque = torque;
    }
    void Steer(float degrees) {
        wheels[0]->steerAngle = degrees;
        wheels[1]->steerAngle = degrees;
    }
    int Grounded() const {
        int n = 0;
        for (WheelCollider* w : wheels) n += w != nullptr && w->isGrounded() ? 1 : 0;
        return n;
    }
    // Heading in degrees, 0 when facing +Z and positive toward +X: a forward vector of (0.5, 0,
    // 0.87) gives about 30. Only the horizontal part of the direction counts.
    float Yaw() const {
        const Vector3 f = body->transform().forward();
        return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
    }
};

class WheelColliderTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        GameObject* g = GameObject::Create("ground");
        // The box is 1 m thick, so centring it at -0.5 puts its top face at y = 0, the ground
        // level the expected heights assume.
        g->transform().SetPosition({0, -0.5f, 0});
        ground = g->AddComponent<BoxCollider>();
        ground->SetSize({400, 1, 400});
    }

    // A box chassis the tops of the wheels sit just inside of, its bottom 0.4 m above the ground at
    // rest.
    Car MakeCar(Vector3 at = {0, 0.3f, 0}) {
        Car car;
        GameObject* root = GameObject::Create("car");
        root->transform().SetPosition(at);
        car.chassis = root->AddComponent<BoxCollider>();
        // The box spans 0.4 to 1.1 above the car's origin, so the wheel tops at 0.45 start 5 cm
        // inside it and their rays begin within the car's own collider.
        car.chassis->SetCenter({0, 0.75f, 0});
        car.chassis->SetSize({1.8f, 0.7f, 4.2f});
        car.body = root->AddComponent<Rigidbody>();
        car.body->SetMass(kMass);
        // The wheels hang under a node of their own, so a test can switch all four off at once.
        car.wheelsRoot = GameObject::Create("Wheels");
        car.wheelsRoot->transform().SetParent(&root->transform(), false);
        const Vector3 spots[4] = {
            {-0.8f, kTop, 1.3f}, {0.8f, kTop, 1.3f}, {-0.8f, kTop, -1.3f}, {0.8f, kTop, -1.3f}};
        for (int i = 0; i < 4; ++i) {
            GameObject* w = GameObject::Create("wheel" + std::to_string(i));
            w->transform().SetParent(&car.wheelsRoot->transform(), false);
            w->transform().SetLocalPosition(spots[i]);
            WheelCollider* wheel = w->AddComponent<WheelCollider>();
            // Only radius and travel are set; the spring keeps the component's default, which the
            // 35000 assumed by RestHeight has to match.
            wheel->radius = kRadius;
            wheel->suspensionDistance = kTravel;
            car.wheels[i] = wheel;
        }
        return car;
    }

    // Where the car's origin rests on its springs: each wheel carries a quarter of the weight.
    static float RestHeight(float travel = kTravel, float spring = 35000.0f) {
        // 1200 * 9.81 / 4 is 2943 N per wheel, and over 35000 N/m that compresses the spring by
        // 0.084 m.
        const float compression = kMass * 9.81f / 4.0f / spring;
        // On the ground the wheel's centre is one radius up, its top of travel higher by the
        // travel left, and the origin kTop below that: 0.35 + 0.3 - 0.084 - 0.45 gives about 0.116
        // m.
        return kRadius + travel - compression - kTop;
    }

    BoxCollider* ground = nullptr;
};

TEST_F(WheelColliderTest, RestsOnItsSpringsWithoutDrifting) {
    Car car = MakeCar();
    StepSeconds(5.0f);
    const Vector3 p = car.body->transform().position();
    EXPECT_EQ(car.Grounded(), 4);
    EXPECT_NEAR(p.y, RestHeight(), 0.03f);
    EXPECT_NEAR(p.x, 0.0f, 0.01f);
    EXPECT_NEAR(p.z, 0.0f, 0.01f);
    EXPECT_NEAR(car.Yaw(), 0.0f, 0.1f);
    EXPECT_LT(car.body->velocity().Magnitude(), 0.01f);
    EXPECT_FALSE(car.body->IsSleeping()) << "wheels keep their body awake";
    WheelHit hit;
    ASSERT_TRUE(car.wheels[2]->GetGroundHit(hit));
    EXPECT_EQ(hit.collider, ground);
    // Each wheel should carry 2943 N; the tolerance is about 2 percent of that.
    EXPECT_NEAR(hit.force, kMass * 9.81f / 4.0f, 60.0f);
    EXPECT_NEAR(hit.point.y, 0.0f, 0.01f);
    EXPECT_NEAR(hit.forwardDir.z, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.sidewaysDir.x, 1.0f, 1e-3f);
    Vector3 pos;
    Quaternion rot;
    car.wheels[2]->GetWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, kRadius, 0.01f) << "the wheel's centre sits a radius above the ground";
    // Index 2 is the rear left wheel, mounted at x = -0.8.
    EXPECT_NEAR(pos.x, -0.8f, 0.01f);
}

TEST_F(WheelColliderTest, RunsStraightUnderEqualTorque) {
    Car car = MakeCar();
    // The car first drops onto its springs, so that all the torque that follows goes through
    // wheels on the ground.
    StepSeconds(1.0f);
    car.Drive(300.0f);
    StepSeconds(4.0f);
    const Vector3 p = car.body->transform().position();
    const float speed = car.body->velocity().z;
    // Four wheels of 300 N*m at 0.35 m push 1200 kg at 2.86 m/s^2.
    EXPECT_NEAR(speed, 4.0f * 4.0f * 300.0f / kRadius / kMass, 0.3f);
    // Constant acceleration would cover 2.86 * 4 * 4 / 2, about 23 m, so this bound only confirms
    // real forward travel.
    EXPECT_GT(p.z, 10.0f);
    EXPECT_NEAR(p.x, 0.0f, 0.05f);
    EXPECT_NEAR(car.Yaw(), 0.0f, 0.5f);
    EXPECT_EQ(car.Grounded(), 4);
    // Rolling without slip ties spin to speed: 11.43 m/s over 0.35 m is 32.7 rad/s, about 312 rpm.
    // The 5 percent tolerance leaves room for slight slip.
    const float rollingRpm = speed / kRadius * 60.0f / (2.0f * 3.14159265f);
    for (WheelCollider* w : car.wheels) EXPECT_NEAR(w->rpm(), rollingRpm, rollingRpm * 0.05f);
}

TEST_F(WheelColliderTest, PoseFollowsTheDrawnBody) {
    Car car = MakeCar();
    // Interpolation draws the body between physics steps, so its transform and the simulated pose
    // differ while it moves.
    car.body->SetInterpolation(RigidbodyInterpolation::Interpolate);
    StepSeconds(1.0f);
    car.Drive(600.0f);
    StepSeconds(2.0f);
    // At 8 m/s one step covers 0.16 m, so a wheel pose taken from the simulated body instead of
    // the drawn one would miss the 0.01 m tolerance below.
    ASSERT_GT(car.body->velocity().z, 8.0f);
    // Frames of 1/60 s against steps of 1/50 s: most frames draw the body between two steps.
    for (int frame = 0; frame < 6; ++frame) {
        // Six frames and five steps both last 0.1 s, so the loop meets each offset between frame
        // and step once.
        Step();
        Vector3 pos;
        Quaternion rot;
        car.wheels[3]->GetWorldPose(pos, rot);
        const Transform& body = car.body->transform();
        // Moves the wheel's position into the drawn body's frame, where it must match the mounting
        // spot of wheel 3. Height is not compared because the suspension changes it.
        const Vector3 local = Quaternion::Inverse(body.rotation()) * (pos - body.position());
        EXPECT_NEAR(local.x, 0.8f, 0.01f) << "frame " << frame;
        EXPECT_NEAR(local.z, -1.3f, 0.01f) << "frame " << frame;
    }
}

struct SteerCase {
    std::string name;
    float degrees;
    float side;  // sign of the sideways drift and of the yaw
};

// Prints the name alone when a case fails; it must share a namespace with SteerCase for GoogleTest
// to find it.
void PrintTo(const SteerCase& c, std::ostream* os) {
    *os << c.name;
}

class WheelSteerTest : public WheelColliderTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(WheelSteerTest, PositiveSteerTurnsTowardPlusX) {
    Car car = MakeCar();
    StepSeconds(1.0f);
    car.Drive(300.0f);
    car.Steer(GetParam().degrees);
    StepSeconds(2.0f);
    // Multiplying by side folds left and right into one test: a drift to -x with side -1 becomes
    // positive.
    EXPECT_GT(car.body->transform().position().x * GetParam().side, 1.0f);
    EXPECT_GT(car.Yaw() * GetParam().side, 10.0f);
    Vector3 pos;
    Quaternion rot;
    car.wheels[0]->GetWorldPose(pos, rot);
    // The axle, which the wheel's spin leaves alone.
    const Vector3 axle = rot * Vector3::right();
    // For a right turn of 20 degrees the y of the cross product is sin 20, about 0.34, and for a
    // left turn its negative. The bound of 0.2 is therefore met only if the wheel is turned
    // relative to the body.
    const Vector3 bodyAxle = car.body->transform().right();
    EXPECT_GT(Vector3::Cross(bodyAxle, axle).y * GetParam().side, 0.2f) << "the drawn wheel steers too";
}

INSTANTIATE_TEST_SUITE_P(Wheels, WheelSteerTest,
                         ::testing::Values(SteerCase{"Right", 20.0f, 1.0f}, SteerCase{"Left", -20.0f, -1.0f}),
                         [](const ::testing::TestParamInfo<SteerCase>& info) { return info.param.name; });

TEST_F(WheelColliderTest, BrakeTorqueStopsTheCarAndHoldsIt) {
    struct Case {
        const char* name;
        // Both torques may act together. What remains is their difference: 800 against 300 leaves
        // 500 N*m, slowing the car when the brake is larger and speeding it up when the motor is.
        float motor, brake;  // N*m on each wheel
        float speedAfter1;   // m/s, from 10
        bool stops;
    };
    // Four wheels of 500 N*m at 0.35 m change the speed of 1200 kg by 4.76 m/s^2.
    const float by500 = 4.0f * 500.0f / kRadius / kMass;
    // After one second the 500 N*m cases expect 10 - 4.76 = 5.24 or 10 + 4.76 = 14.76 m/s. At that
    // rate the gentle stop takes about 2.1 s, well inside the 4 s before standstill is checked.
    const Case cases[] = {{"firm", 0.0f, 2000.0f, 0.0f, true},
                          {"gentle", 0.0f, 500.0f, 10.0f - by500, true},
                          {"againstTheMotor", 300.0f, 800.0f, 10.0f - by500, true},
                          {"motorWins", 800.0f, 300.0f, 10.0f + by500, false},
                          {"coasting", 0.0f, 0.0f, 10.0f, false}};
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Car car = MakeCar({x, 0.3f, 0});
        // Earlier cars stay in the world, so each new one gets its own lane 10 m further along x.
        x += 10.0f;
        StepSeconds(1.0f);
        car.body->SetVelocity({0, 0, 10});
        for (WheelCollider* w : car.wheels) {
            w->motorTorque = c.motor;
            w->brakeTorque = c.brake;
        }
        StepSeconds(1.0f);
        EXPECT_NEAR(car.body->velocity().z, c.speedAfter1, 0.3f);  // a stopped car still rocks
        StepSeconds(3.0f);
        if (!c.stops) {
            EXPECT_GT(car.body->velocity().z, 9.0f);
            continue;
        }
        EXPECT_LT(car.body->velocity().Magnitude(), 0.02f);
        // Taken once the car stands still, so the later comparison measures only the movement
        // after the push. In "againstTheMotor" the motor is still pulling as well.
        const Vector3 stopped = car.body->transform().position();
        car.body->AddForce({0, 0, 3000}, ForceMode::Force);  // a push the brakes must hold
        StepSeconds(2.0f);
        EXPECT_NEAR((car.body->transform().position() - stopped).Magnitude(), 0.0f, 0.02f);
    }
}

// Something the wheels' rays cross on their way down, which they must not stand on.
struct RayObstacle {
    std::string name;
    // Runs on the finished car before the first step, so the obstacle is there from the moment the
    // wheels first look for ground.
    std::function<void(Car&)> place;
};

void PrintTo(const RayObstacle& c, std::ostream* os) {
    *os << c.name;
}

// A thin plate wide and long enough to lie under all four wheel spots. With a parent beneath the
// car's Rigidbody it becomes part of that body; with null it stands in the world on its own. The
// centre is relative to the new object's origin.
BoxCollider* Plate(Transform* parent, Vector3 center, int layer = 0) {
    GameObject* g = GameObject::Create("plate");
    if (parent != nullptr) g->transform().SetParent(parent, false);
    g->set_layer(layer);
    auto* plate = g->AddComponent<BoxCollider>();
    plate->SetCenter(center);
    plate->SetSize({2.4f, 0.1f, 4.6f});
    return plate;
}

class WheelRayTest : public WheelColliderTest, public ::testing::WithParamInterface<RayObstacle> {};

TEST_P(WheelRayTest, PassesThroughWhatItMustNotStandOn) {
    Car car = MakeCar();
    GetParam().place(car);
    StepSeconds(3.0f);
    EXPECT_EQ(car.Grounded(), 4);
    // The height tells the two outcomes apart: wheels standing on a world plate, whose top is at
    // 0.3, would carry the car 0.3 m higher.
    EXPECT_NEAR(car.body->transform().position().y, RestHeight(), 0.03f);
    for (WheelCollider* w : car.wheels) {
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_EQ(hit.collider, ground);
    }
}

INSTANTIATE_TEST_SUITE_P(Wheels, WheelRayTest,
                         ::testing::Values(
                             // A plate of its own body below the tops of travel, which every ray crosses.
                             RayObstacle{"OwnChassis",
                                         [](Car& car) {
                                             Plate(&car.body->transform(), {0, 0.25f, 0});
                                         }},
                             RayObstacle{"Trigger",
                                         [](Car&) {
                                             Plate(nullptr, {0, 0.25f, 0})->SetIsTrigger(true);
                                         }},
                             RayObstacle{"LayerOutOfTheMask",
                                         [](Car& car) {
                                             Plate(nullptr, {0, 0.25f, 0}, 8);
                                             // Clears bit 8, the plate's layer, and leaves every
                                             // other layer in the mask, so the ground can still be
                                             // hit.
                                             for (WheelCollider* w : car.wheels) w->groundMask = ~(1 << 8);
                                         }}),
                         [](const ::testing::TestParamInfo<RayObstacle>& info) { return info.param.name; });

struct SetChange {
    std::string name;
    std::function<void(Car&)> change;
    std::function<void(Car&)> undo;  // null: none
    // A range rather than one number, because the tipping car may settle with two or three wheels
    // down. Cases of 0, 0 and 4, 4 allow a single outcome.
    int minGrounded, maxGrounded;    // on three wheels it may tip onto a corner and lift a fourth
    bool sleeps;
    bool onSprings = false;  // resting on all four at the height of a whole car
};

void PrintTo(const SetChange& c, std::ostream* os) {
    *os << c.name;
}

class WheelSetTest : public WheelColliderTest, public ::testing::WithParamInterface<SetChange> {};

TEST_P(WheelSetTest, ChangedSetRebuildsTheVehicle) {
    const SetChange& c = GetParam();
    Car car = MakeCar();
    StepSeconds(2.0f);
    ASSERT_EQ(car.Grounded(), 4);
    c.change(car);
    StepSeconds(5.0f);
    EXPECT_GE(car.Grounded(), c.minGrounded);
    EXPECT_LE(car.Grounded(), c.maxGrounded);
    // A range below four means wheel 0 itself was taken out of use, so it must report no ground.
    // The null check covers the case that destroyed it.
    if (car.wheels[0] != nullptr && c.maxGrounded < 4) {
        EXPECT_FALSE(car.wheels[0]->isGrounded());
    }
    // Working wheels keep the body awake, so sleep is expected only where all wheels are off and
    // the car lies still on its chassis.
    EXPECT_EQ(car.body->IsSleeping(), c.sleeps);
    if (c.sleeps) {
        // The chassis bottom is 0.4 above the origin, so lying on the ground puts the origin at
        // -0.4.
        EXPECT_NEAR(car.body->transform().position().y, -0.4f, 0.05f) << "it rests on its chassis";
    }
    if (c.onSprings) {
        EXPECT_NEAR(car.body->transform().position().y, RestHeight(), 0.03f);
    }
    // An empty std::function converts to false, which ends the test for changes that have no way
    // back.
    if (!c.undo) return;
    // After all wheels were off, the car lies asleep with its wheel tops only 0.05 m above the
    // ground. Turning them on again must wake the body and lift it from there.
    c.undo(car);
    StepSeconds(3.0f);
    EXPECT_EQ(car.Grounded(), 4);
    EXPECT_NEAR(car.body->transform().position().y, RestHeight(), 0.03f) << "back on its springs";
}

INSTANTIATE_TEST_SUITE_P(
    Wheels, WheelSetTest,
    ::testing::Values(SetChange{"WheelDisabled", [](Car& car) { car.wheels[0]->SetEnabled(false); },
                                [](Car& car) { car.wheels[0]->SetEnabled(true); }, 2, 3, false},
                      SetChange{"WheelDestroyed",
                                [](Car& car) {
                                    Object::DestroyImmediate(car.wheels[0]);
                                    // The wheel is gone at once, so the pointer is cleared;
                                    // Grounded() and the checks in the test skip null.
                                    car.wheels[0] = nullptr;
                                },
                                nullptr, 2, 3, false},
                      SetChange{"WheelsDeactivated", [](Car& car) { car.wheelsRoot->SetActive(false); },
                                [](Car& car) { car.wheelsRoot->SetActive(true); }, 0, 0, true},
                      SetChange{"BodyRebuilt",
                                [](Car& car) {
                                    // The taller box reaches 5 cm further down but still clears
                                    // the ground, and the mass is unchanged, so the expected ride
                                    // height stays the same.
                                    car.chassis->SetSize({1.8f, 0.8f, 4.2f});
                                },
                                nullptr, 4, 4, false, true},
                      SetChange{"CentreOfMassMoved",
                                [](Car& car) {
                                    // The centre of mass moves in height only. It stays midway
                                    // between the wheels, so each still carries a quarter of the
                                    // weight and RestHeight applies.
                                    car.body->SetCenterOfMass({0, 0.2f, 0});
                                },
                                nullptr, 4, 4, false, true},
                      SetChange{"BodyMadeKinematic", [](Car& car) { car.body->SetIsKinematic(true); },
                                nullptr, 0, 0, false}),
    [](const ::testing::TestParamInfo<SetChange>& info) { return info.param.name; });

struct BadSetting {
    std::string name;
    std::function<void(WheelCollider&)> spoil;
};

void PrintTo(const BadSetting& c, std::ostream* os) {
    *os << c.name;
}

class WheelBadSettingTest : public WheelColliderTest, public ::testing::WithParamInterface<BadSetting> {};

TEST_P(WheelBadSettingTest, IsLoggedOnceAndNeverReachesBullet) {
    Car car = MakeCar();
    StepSeconds(2.0f);
    // Capturing starts after the car has settled, so the count covers only the time from the bad
    // setting on.
    LogCapture log;
    // Must come before spoil: Drive writes motorTorque on all wheels and would overwrite the
    // infinite torque of one case.
    car.Drive(200.0f);
    GetParam().spoil(*car.wheels[0]);
    StepSeconds(3.0f);
    // The bad value stays set for 3 s, about 150 physics steps, so a count of one shows the
    // message is not repeated at each step.
    EXPECT_EQ(log.Count("keeps its last good values"), 1);
    const Vector3 p = car.body->transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    // The bound leaves room for wheel 0 giving no torque: the other three alone accelerate the car
    // at 1.43 m/s^2, about 6.4 m in 3 s.
    EXPECT_GT(p.z, 2.0f) << "it drives on";
    EXPECT_EQ(car.Grounded(), 4);
    Vector3 pos;
    Quaternion rot;
    car.wheels[0]->GetWorldPose(pos, rot);
    EXPECT_TRUE(std::isfinite(pos.y) && std::isfinite(rot.w));
}

// Each case spoils a single field of wheel 0 and leaves its other settings finite. A zero radius
// is refused just like NaN or infinity.
INSTANTIATE_TEST_SUITE_P(
    Wheels, WheelBadSettingTest,
    ::testing::Values(BadSetting{"RadiusNaN", [](WheelCollider& w) { w.radius = kNaN; }},
                      BadSetting{"RadiusZero", [](WheelCollider& w) { w.radius = 0.0f; }},
                      BadSetting{"MotorInfinite", [](WheelCollider& w) { w.motorTorque = kInf; }},
                      BadSetting{"BrakeNaN", [](WheelCollider& w) { w.brakeTorque = kNaN; }},
                      BadSetting{"SteerNaN", [](WheelCollider& w) { w.steerAngle = kNaN; }},
                      BadSetting{"SuspensionNaN", [](WheelCollider& w) { w.suspensionDistance = kNaN; }},
                      BadSetting{"SpringInfinite", [](WheelCollider& w) { w.spring = kInf; }},
                      BadSetting{"DamperNaN", [](WheelCollider& w) { w.damper = kNaN; }},
                      BadSetting{"GripNaN", [](WheelCollider& w) { w.grip = kNaN; }},
                      BadSetting{"CenterNaN",
                                 [](WheelCollider& w) {
                                     w.center = {0, kNaN, 0};
                                 }}),
    [](const ::testing::TestParamInfo<BadSetting>& info) { return info.param.name; });

// Zero travel, unlike a zero radius, is a valid setting. The car starts lower than usual, with the
// wheels' lowest points 0.1 m above the ground.
TEST_F(WheelColliderTest, NoSuspensionTravelStillCarriesTheCar) {
    Car car = MakeCar({0, 0.0f, 0});
    for (WheelCollider* w : car.wheels) w->suspensionDistance = 0.0f;
    StepSeconds(3.0f);
    const Vector3 p = car.body->transform().position();
    EXPECT_EQ(car.Grounded(), 4);
    // The spring still gives way by 0.084 m under the weight, so the origin settles at 0.35 -
    // 0.084 - 0.45, about -0.18 m.
    EXPECT_NEAR(p.y, RestHeight(0.0f), 0.03f);
    Vector3 pos;
    Quaternion rot;
    car.wheels[0]->GetWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, p.y + kTop, 0.01f) << "no travel: the wheel stays at its top";
    EXPECT_TRUE(std::isfinite(rot.w));
}

}  // namespace
