// The player's quest sensors follow his seat: his proximity sensor (built on a layer of its own that
// NPCs' obstacle boxes never meet) is off while he drives and on again when he is out, and the seat
// marker rides in the driven car's seat only while he drives it.
#include <gtest/gtest.h>

#include "characters/character_source.h"
#include "characters/player_interactions_world.h"
#include "content/physics_layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "vehicles/drivable_car.h"

namespace vc {
namespace {

class QuestSensors : public PlayerInteractionsWorld {};

TEST_F(QuestSensors, TheBuiltSensorIsATriggerOnTheQuestSensorLayer) {
    ASSERT_NE(player->CharacterSensor.get(), nullptr);
    GameObject* sensor = player->CharacterSensor->gameObject();
    EXPECT_NE(sensor, player->gameObject());
    EXPECT_EQ(sensor->layer(), Layers::PlayerSensor);
    const auto* volume = sensor->GetComponent<SphereCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger());
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::PlayerSensor, Layers::NPCSensor));
    for (int layer : {Layers::Default, Layers::IgnoreRaycast, Layers::Character, Layers::BigDynamic})
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layers::PlayerSensor, layer)) << layer;
}

TEST_F(QuestSensors, TheSensorRestsAndTheSeatMarkerRidesWhileHeDrives) {
    DrivableCar* car = MakeTestVehicle<DrivableCar>({.position = {2.5f, 0.0f, 0.0f}});
    GameObject* sensor = player->CharacterSensor->gameObject();
    Step(2);
    EXPECT_EQ(interactions->SeatSource.get(), nullptr) << "made at the first drive";

    for (int drive = 0; drive < 2; ++drive) {
        GetIn(car);
        ASSERT_TRUE(interactions->IsDrivingAVehicle());
        EXPECT_FALSE(sensor->activeSelf());
        GameObject* source = interactions->SeatSource.get();
        ASSERT_NE(source, nullptr);
        EXPECT_TRUE(source->activeInHierarchy());
        EXPECT_EQ(source->transform().parent(), car->VehiclePoints.DriverPosition.get());
        EXPECT_NE(source->GetComponent<CharacterSource>(), nullptr);
        EXPECT_EQ(source->layer(), Layers::PlayerSensor);
        ASSERT_NE(source->GetComponent<SphereCollider>(), nullptr);
        EXPECT_TRUE(source->GetComponent<SphereCollider>()->isTrigger());

        interactions->GetOutFromVehicle(false);
        StepSeconds(2.0f);
        ASSERT_FALSE(interactions->inVehicle);
        EXPECT_TRUE(sensor->activeSelf());
        EXPECT_FALSE(source->activeSelf());
        EXPECT_EQ(source->transform().parent(), &interactions->transform()) << "not taken along with the car";
        EXPECT_EQ(interactions->SeatSource.get(), source) << "one marker, reused";
        StepSeconds(6.0f);
    }
}

}  // namespace
}  // namespace vc
