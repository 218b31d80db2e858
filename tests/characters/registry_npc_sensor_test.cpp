// The smart NPC's sensor: a hit entity entering it becomes a target and leaves the sight list when it
// goes; a vehicle brings its vulnerable driver to the secondary list, or its status; nothing is
// noticed before the controller is set up.
#include <gtest/gtest.h>

#include "characters/damage/hit_entity.h"
#include "characters/registry/npc_sensor.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "support/headless_world.h"
#include "world/npc/base_npc.h"
#include "world/status/base_status_npc.h"
#include "world/npc/smart_humanoid_controller.h"

namespace vc {
namespace {

// Places an NPC at the origin with a child holding the smart controller, the sensor and a trigger
// box. The box is 6 wide and so reaches 3 units each way: a visitor at the origin is inside, one
// at 50 is far out.
class Sensor : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        GameObject* npc = GameObject::Create("NPC");
        npc->AddComponent<BaseStatusNPC>()->Faction = Faction::Gang;
        BaseNPC* root = npc->AddComponent<BaseNPC>();
        GameObject* brain = GameObject::Create("Smart", npc);
        controller = brain->AddComponent<SmartHumanoidController>();
        controller->Init(root);
        auto* zone = brain->AddComponent<BoxCollider>();
        zone->SetSize({6, 6, 6});
        zone->SetIsTrigger(true);
        brain->AddComponent<NPCSensor>()->SmartNpcController = controller;
    }
    void TearDown() override {
        // The hook is static, so a lambda left in it would answer for the next test's colliders
        // too.
        NPCSensor::FindVehicle = nullptr;
        HeadlessWorld::TearDown();
    }
    // A floating body with a hit entity on its root and its collider on a child.
    HitEntity* Visitor(Vector3 at) {
        GameObject* root = GameObject::Create("Visitor");
        root->transform().SetPosition(at);
        // Without gravity the visitor stays where the test puts it and leaves the zone only when
        // moved.
        root->AddComponent<Rigidbody>()->SetUseGravity(false);
        GameObject* body = GameObject::Create("Body", root);
        // The collider sits below the entity, so the sensor has to find its way from the collider
        // up to the root.
        body->AddComponent<SphereCollider>();
        return root->AddComponent<HitEntity>();
    }

    SmartHumanoidController* controller = nullptr;
};

TEST_F(Sensor, EntitiesComeAndGo) {
    HitEntity* visitor = Visitor(Vector3::zero());
    Step(2);
    ASSERT_EQ(controller->targetInSightSensor.size(), 1u);
    EXPECT_EQ(controller->targetInSightSensor[0].get(), visitor);
    visitor->transform().SetPosition(Vector3(50, 0, 0));
    Step(2);
    EXPECT_TRUE(controller->targetInSightSensor.empty());
}

// The controller is shut down before the visitor appears, so the entry itself must go unnoticed.
TEST_F(Sensor, AControllerNotSetUpNoticesNothing) {
    controller->DeInit();
    Visitor(Vector3::zero());
    Step(2);
    EXPECT_TRUE(controller->targetInSightSensor.empty());
}

TEST_F(Sensor, VehiclesBringTheirDriverOrStatus) {
    // Static, so that the lambda can read them without a capture and a later change to vulnerable
    // reaches it.
    static HitEntity* driver = nullptr;
    static HitEntity* status = nullptr;
    static bool vulnerable = true;
    driver = GameObject::Create("Driver")->AddComponent<HitEntity>();
    status = GameObject::Create("Status")->AddComponent<HitEntity>();
    NPCSensor::FindVehicle = [](Collider*) {
        return NPCSensor::VehicleOnCollider{true, driver, vulnerable, status};
    };
    HitEntity* car = Visitor(Vector3::zero());
    Step(2);
    EXPECT_EQ(controller->secondaryTargetInSightSensor, (std::vector<Ref<HitEntity>>{driver}));
    EXPECT_EQ(controller->targetInSightSensor, (std::vector<Ref<HitEntity>>{car}));

    vulnerable = false;
    controller->VehiclesAsTargets = true;
    // Targets are picked up on entry, so the car has to leave and come back for the new settings
    // to count.
    car->transform().SetPosition(Vector3(50, 0, 0));
    Step(2);
    car->transform().SetPosition(Vector3::zero());
    Step(2);
    EXPECT_EQ(controller->targetInSightSensor, (std::vector<Ref<HitEntity>>{car, status}));
    // The driver from the first visit is still here although the car left in between. Leaving
    // clears the sight list only, and the status now stands in both.
    EXPECT_EQ(controller->secondaryTargetInSightSensor, (std::vector<Ref<HitEntity>>{driver, status}));
}

}  // namespace
}  // namespace vc
