// A wheel's visuals: the model follows its collider's pose, and an airborne wheel grows to 1.5 times
// its radius, shrinking back at twice that rate once it touches the ground, never below its start.
#include <gtest/gtest.h>

#include <cmath>

#include "content/physics_layers.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "support/headless_world.h"
#include "vehicles/simple_wheel_controller.h"

namespace vc {
namespace {

class WheelVisuals : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterPhysicsLayers();
        GameObject* ground = GameObject::Create("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
        GameObject* car = GameObject::Create("Car");
        car->transform().SetPosition({0, 20, 0});
        body = car->AddComponent<Rigidbody>();
        body->SetMass(100.0f);
        body->SetUseGravity(false);
        car->AddComponent<BoxCollider>()->SetSize({1, 0.2f, 1});
        GameObject* wheelObject = GameObject::Create("Wheel", car);
        wheelObject->transform().SetLocalPosition({0, -0.2f, 0});
        wheel = wheelObject->AddComponent<WheelCollider>();
        wheel->radius = kRadius;
        model = &GameObject::Create("Model", wheelObject)->transform();
        visuals = wheelObject->AddComponent<SimpleWheelController>();
    }

    static constexpr float kRadius = 0.4f;
    Rigidbody* body = nullptr;
    WheelCollider* wheel = nullptr;
    Transform* model = nullptr;
    SimpleWheelController* visuals = nullptr;
};

TEST_F(WheelVisuals, TheModelFollowsTheColliderAndAnAirborneWheelGrowsThenShrinks) {
    EXPECT_EQ(visuals->WheelModel.get(), model);
    EXPECT_FLOAT_EQ(visuals->startWheelRadius, kRadius);
    EXPECT_FLOAT_EQ(visuals->maxWheelRadius, 1.5f * kRadius);

    // One physics step's growth per 0.1 s tick.
    const float perTick = Time::fixedDeltaTime();
    StepSeconds(0.55f);
    EXPECT_FALSE(wheel->isGrounded());
    EXPECT_NEAR(wheel->radius, kRadius + 5.0f * perTick, perTick + 1e-4f);
    StepSeconds(3.0f);
    EXPECT_FLOAT_EQ(wheel->radius, 1.5f * kRadius);
    Vector3 pose;
    Quaternion rotation;
    wheel->GetWorldPose(pose, rotation);
    EXPECT_NEAR(Vector3::Distance(model->position(), pose), 0.0f, 1e-3f);

    body->transform().SetPosition({0, 0.9f, 0});
    body->SetUseGravity(true);
    StepSeconds(0.35f);
    ASSERT_TRUE(wheel->isGrounded());
    EXPECT_LT(wheel->radius, 1.5f * kRadius - 4.0f * perTick);
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(wheel->radius, kRadius);

    wheel->radius = 0.9f;
    visuals->ResetWheelCollider();
    EXPECT_FLOAT_EQ(wheel->radius, kRadius);
}

// A motorbike's wheels are reset before the rider gets on: whatever the last steps left (a spinning
// wheel, a contact, a grown radius or a changed travel) starts over, and the next step finds the
// ground again.
TEST_F(WheelVisuals, AResetWheelStartsOverFromItsSettings) {
    body->transform().SetPosition({0, 0.9f, 0});
    body->SetUseGravity(true);
    StepSeconds(0.35f);
    wheel->motorTorque = 50.0f;
    Step(3);
    ASSERT_TRUE(wheel->isGrounded());
    ASSERT_GT(std::fabs(wheel->rpm()), 1.0f);
    WheelHit hit;
    ASSERT_TRUE(wheel->GetGroundHit(hit));

    wheel->motorTorque = 0.0f;
    wheel->radius = 0.55f;
    wheel->suspensionDistance = 0.05f;
    visuals->ResetWheelCollider();
    EXPECT_FLOAT_EQ(wheel->radius, kRadius);
    EXPECT_FLOAT_EQ(wheel->suspensionDistance, visuals->startSuspensionDistance);
    EXPECT_FLOAT_EQ(wheel->rpm(), 0.0f);
    EXPECT_FALSE(wheel->isGrounded());
    EXPECT_FALSE(wheel->GetGroundHit(hit));
    // Hanging at full travel under its transform until the next step.
    Vector3 pose;
    Quaternion rotation;
    wheel->GetWorldPose(pose, rotation);
    const Transform& t = wheel->transform();
    const Vector3 hanging = t.position() + t.rotation() * Vector3::down() * visuals->startSuspensionDistance;
    EXPECT_NEAR(Vector3::Distance(pose, hanging), 0.0f, 1e-3f);

    StepSeconds(0.1f);
    EXPECT_TRUE(wheel->isGrounded());
}

}  // namespace
}  // namespace vc
