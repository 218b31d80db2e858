// The car templates: each model has the parts the vehicle code looks for (the body's status with its
// smoke, wreck and blast, the source box, the substrate, four wheels that never see people or
// small props, the door points and the paints); a parked car stands as high on its substrate as on
// its wheels; and a wall hit at 30 km/h costs little while a few at 100 km/h wreck the car.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/physics_layers.h"
#include "content/vehicles/car_builder.h"
#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/material.h"
#include "framework/pool/pool_manager.h"
#include "support/headless_world.h"
#include "vehicles/car_controller.h"
#include "vehicles/car_specific.h"
#include "vehicles/destroyed_car.h"
#include "vehicles/drivable_car.h"
#include "vehicles/steering_wheels.h"
#include "vehicles/vehicle_source.h"
#include "vehicles/vehicle_status.h"
#include "vehicles/vehicle_types.h"
#include "weapons/explosion.h"
#include "weapons/explosion_sfx.h"

namespace vc {
namespace {

struct Model {
    const char* name;
    VehicleList list;
    float mass;
};
constexpr Model kModels[] = {{"Universal", VehicleList::Universal, 1200.0f},
                             {"Jeep", VehicleList::Jeep, 1800.0f}};

class CarTemplatesTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterPhysicsLayers();
        root = GameObject::Create("Root");
        GameObject::Create("PoolManager", root)->AddComponent<PoolManager>();
        cars = BuildCarTemplates(root);
    }

    DrivableCar* Template(const Model& m) const {
        return m.list == VehicleList::Universal ? cars.universal : cars.jeep;
    }

    // A static box of the given layer, its top face at 'top'.
    static GameObject* Slab(const char* name, int layer, Vector3 centre, Vector3 size) {
        GameObject* slab = GameObject::Create(name);
        slab->set_layer(layer);
        slab->transform().SetPosition(centre);
        slab->AddComponent<BoxCollider>()->SetSize(size);
        return slab;
    }

    GameObject* root = nullptr;
    CarTemplates cars;
};

TEST_F(CarTemplatesTest, EachModelHasThePartsTheVehicleCodeLooksFor) {
    EXPECT_EQ(Object::FindObjectsOfType<ExplosionSFX>(true).size(), 1u);
    for (const Model& m : kModels) {
        SCOPED_TRACE(m.name);
        DrivableCar* car = Template(m);
        ASSERT_NE(car, nullptr);
        GameObject* object = car->gameObject();
        EXPECT_EQ(object->name(), m.name);
        EXPECT_EQ(object->layer(), Layers::BigDynamic);
        const auto* body = object->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FLOAT_EQ(body->mass(), m.mass);
        EXPECT_EQ(body->interpolation(), RigidbodyInterpolation::Interpolate);
        ASSERT_NE(car->VehicleControllerPrefab.get(), nullptr);
        EXPECT_NE(car->VehicleControllerPrefab->GetComponent<CarController>(), nullptr);
        auto* specific = dynamic_cast<CarSpecific*>(car->VehicleSpecificPrefab.get());
        ASSERT_NE(specific, nullptr);
        EXPECT_EQ(specific->Name, m.list);
        EXPECT_EQ(specific->EngineSounds.size(), 3u);
        EXPECT_NE(specific->GearShiftSound, nullptr);
        EXPECT_NE(specific->BrakeSound, nullptr);
        EXPECT_FALSE(specific->Taillights.empty());
        EXPECT_NE(specific->CarAnimator.get(), nullptr);

        // The status sits on "Body" with the hull's box, three smoke bands, the wreck and the blast.
        VehicleStatus* status = object->GetComponentInChildren<VehicleStatus>(true);
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->gameObject()->name(), "Body");
        EXPECT_NE(status->gameObject()->GetComponent<BoxCollider>(), nullptr);
        EXPECT_EQ(status->CarSmokes.size(), 3u);
        EXPECT_NE(status->SmokePoint.get(), nullptr);
        ASSERT_NE(status->DestroyReplace.get(), nullptr);
        const auto* wreck = status->DestroyReplace->GetComponent<DestroyedCar>();
        ASSERT_NE(wreck, nullptr);
        EXPECT_EQ(wreck->LeftWheels.size(), 2u);
        EXPECT_EQ(wreck->RightWheels.size(), 2u);
        EXPECT_EQ(status->Explosion.get(), cars.explosion);

        auto* vehicleSource = object->GetComponentInChildren<VehicleSource>(true);
        ASSERT_NE(vehicleSource, nullptr);
        const BoxCollider* source = vehicleSource->SourceCollider();
        ASSERT_NE(source, nullptr);
        EXPECT_TRUE(source->isTrigger());

        // Four wheels, the two front ones steering, none seeing people or small props.
        const std::vector<WheelCollider*> wheels = object->GetComponentsInChildren<WheelCollider>(true);
        ASSERT_EQ(wheels.size(), 4u);
        for (const WheelCollider* wheel : wheels) {
            EXPECT_EQ(wheel->groundMask & (1 << Layers::Character), 0);
            EXPECT_EQ(wheel->groundMask & (1 << Layers::SmallDynamic), 0);
            EXPECT_NE(wheel->groundMask & (1 << Layers::Terrain), 0);
        }
        const auto* steering = object->GetComponent<SteeringWheels>();
        ASSERT_NE(steering, nullptr);
        ASSERT_EQ(steering->Wheels.size(), 2u);
        for (const Ref<WheelCollider>& wheel : steering->Wheels)
            EXPECT_GT(wheel->transform().localPosition().z, 0.0f) << "a steering wheel at the back";

        ASSERT_EQ(car->VehiclePoints.EnterFromPositions.size(), 4u);
        EXPECT_LT(car->VehiclePoints.EnterFromPositions[0]->localPosition().x, 0.0f)
            << "door 0 on the -right side";
        EXPECT_GT(car->VehiclePoints.EnterFromPositions[1]->localPosition().x, 0.0f);
        EXPECT_NE(car->SimpleModel.get(), nullptr);
        ASSERT_FALSE(car->BodyMaterials.empty());
        for (const auto& paint : car->BodyMaterials)
            EXPECT_NE(paint->name.find("#colored"), std::string::npos);
        EXPECT_FALSE(car->BodyRenderers.empty());
    }
    const auto* blast = cars.explosion->GetComponent<Explosion>();
    ASSERT_NE(blast, nullptr);
    EXPECT_FLOAT_EQ(blast->ExplosionRange, 10.0f);
    EXPECT_FLOAT_EQ(blast->MaxDamage, 100.0f);
    EXPECT_FLOAT_EQ(blast->MaxForce, 1000.0f);
    EXPECT_TRUE(blast->ChangeHumanOnRagdoll);
    EXPECT_NE(blast->ExplosionBlockerLayerMask & (1 << Layers::SimpleStaticObject), 0);
    EXPECT_EQ(blast->ExplosionBlockerLayerMask & (1 << Layers::Terrain), 0) << "the ground shields nothing";
}

// Parked on its substrate and driven on its wheels, the car stands at the same height, so taking it
// neither drops nor lifts it.
TEST_F(CarTemplatesTest, ACarStandsAsHighOnItsWheelsAsOnItsSubstrate) {
    Slab("Ground", Layers::Terrain, {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f});
    for (const Model& m : kModels) {
        SCOPED_TRACE(m.name);
        GameObject* taken =
            PoolManager::Instance()->GetFromPool(Template(m)->gameObject(), Vector3{0.0f, 0.02f, 0.0f});
        ASSERT_NE(taken, nullptr);
        auto* car = taken->GetComponent<DrivableCar>();
        StepSeconds(2.0f);
        const float parked = car->MainRigidbody()->position().y;
        EXPECT_NEAR(parked, 0.0f, 0.03f);
        car->ChangeSubstrate(false);
        StepSeconds(2.0f);
        EXPECT_NEAR(car->MainRigidbody()->position().y, parked, 0.05f) << "on its wheels";
        EXPECT_EQ(car->GetComponentsInChildren<WheelCollider>().size(), 4u);
        for (WheelCollider* wheel : car->GetComponentsInChildren<WheelCollider>())
            EXPECT_TRUE(wheel->isGrounded());
        PoolManager::Instance()->ReturnToPool(taken);
        Step();
    }
}

// The detailed part's body animator swings the door it is told to open out from the body and shut
// again; the other door stays.
TEST_F(CarTemplatesTest, TheOpenTriggersSwingTheirDoorOutAndShut) {
    const struct {
        const char* trigger;
        const char* door;
        const char* other;
        float outward;  // the side the door opens to
    } kCases[] = {{"LeftOpen", "LeftDoor", "RightDoor", -1.0f}, {"RightOpen", "RightDoor", "LeftDoor", 1.0f}};
    auto* prefab = dynamic_cast<CarSpecific*>(cars.universal->VehicleSpecificPrefab.get());
    ASSERT_NE(prefab, nullptr);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.trigger);
        GameObject* part = PoolManager::Instance()->GetFromPool(prefab->gameObject());
        auto* specific = part->GetComponent<CarSpecific>();
        Transform* door = part->transform().Find(std::string("Doors/") + c.door);
        Transform* other = part->transform().Find(std::string("Doors/") + c.other);
        ASSERT_NE(door, nullptr);
        ASSERT_NE(other, nullptr);
        // Where the middle of the panel points from its hinge: back along the body when shut.
        const auto panel = [](const Transform* hinge) { return hinge->localRotation() * Vector3::back(); };
        specific->CarAnimator->SetTrigger(c.trigger);
        StepSeconds(0.5f);
        EXPECT_GT(panel(door).x * c.outward, 0.5f) << "open";
        EXPECT_NEAR(panel(other).x, 0.0f, 1e-3f) << "the other door";
        StepSeconds(1.5f);
        EXPECT_NEAR(panel(door).x, 0.0f, 1e-3f) << "shut again";
        PoolManager::Instance()->ReturnToPool(part);
        Step();
    }
}

// Head-on into a wall in free flight, so the impact speed is the speed the row names.
TEST_F(CarTemplatesTest, AWallHitAtThirtyCostsLittleAndAFewAtAHundredWreckTheCar) {
    Physics::SetGravity(Vector3::zero());
    Slab("Wall", Layers::SimpleStaticObject, {0.0f, 1.0f, 4.5f}, {20.0f, 6.0f, 1.0f});
    const struct {
        const char* name;
        float kmh;
        int hits;
        float leastLeft, mostLeft;  // health fraction after the hits
    } kCases[] = {
        {"one hit at 30 km/h", 30.0f, 1, 0.85f, 0.95f},
        {"one hit at 100 km/h", 100.0f, 1, 0.5f, 0.85f},
        {"three hits at 100 km/h", 100.0f, 3, 0.0f, 0.3f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GameObject* taken =
            PoolManager::Instance()->GetFromPool(cars.universal->gameObject(), Vector3{0.0f, 0.0f, 0.0f});
        ASSERT_NE(taken, nullptr);
        auto* car = taken->GetComponent<DrivableCar>();
        VehicleStatus* status = car->GetVehicleStatus();
        for (int hit = 0; hit < c.hits; ++hit) {
            Rigidbody* body = car->MainRigidbody();
            taken->transform().SetPosition({0.0f, 0.0f, 0.0f});
            taken->transform().SetRotation(Quaternion::identity());
            body->SetAngularVelocity(Vector3::zero());
            body->SetVelocity({0.0f, 0.0f, c.kmh / 3.6f});
            StepSeconds(0.6f);
        }
        const float left = status->Health.Current / status->Health.Max;
        EXPECT_GE(left, c.leastLeft);
        EXPECT_LE(left, c.mostLeft);
        EXPECT_FALSE(status->IsDead());
        PoolManager::Instance()->ReturnToPool(taken);
        Step();
    }
    // The fourth at 100 km/h blows it up.
    GameObject* taken = PoolManager::Instance()->GetFromPool(cars.universal->gameObject(), Vector3::zero());
    auto* car = taken->GetComponent<DrivableCar>();
    for (int hit = 0; hit < 4 && taken->activeInHierarchy(); ++hit) {
        taken->transform().SetPosition(Vector3::zero());
        taken->transform().SetRotation(Quaternion::identity());
        car->MainRigidbody()->SetAngularVelocity(Vector3::zero());
        car->MainRigidbody()->SetVelocity({0.0f, 0.0f, 100.0f / 3.6f});
        StepSeconds(0.6f);
    }
    EXPECT_FALSE(taken->activeInHierarchy()) << "back in the pool as a wreck took its place";
}

}  // namespace
}  // namespace vc
