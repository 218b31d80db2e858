// The player's proximity sensor: vehicles in it become get-in candidates, or carve obstacles while he
// walks to a door; a metro station in it offers the metro button unless he flies.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "characters/player_interactions_world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "world/metro.h"
#include "world/metro_manager.h"

namespace vc {
namespace {

enum class Near { Car, Metro };

// One meeting of the sensor with a collider: the first three fields after the name set the scene,
// the last three give what must have come of it. A car is either listed or carves obstacles, not
// both, and walkingToADoor decides which.
struct SensorCase {
    std::string name;
    Near near;
    bool walkingToADoor;
    bool flying;
    // The count after two identical calls, so 1 means that the repeat was recognised and 0 that
    // the collider was passed over.
    std::size_t listed;
    std::size_t obstacles;
    bool metroButton;
};

void PrintTo(const SensorCase& c, std::ostream* os) {
    *os << c.name;
}

// The sensor's step for one collider, as the physics calls it.
class SteppedSensor : public CharacterSensor {
public:
    using CharacterSensor::OnTriggerStay;
};

class Sensor : public PlayerInteractionsWorld, public testing::WithParamInterface<SensorCase> {
protected:
    // Adds the metro side to the shared world. The button starts hidden, so a shown button can
    // only be the sensor's doing.
    void SetUp() override {
        PlayerInteractionsWorld::SetUp();
        metroButton = GameObject::Create("GetInMetroButton");
        metroButton->SetActive(false);
        interactions->GetInMetroButton = metroButton;
        metros = GameObject::Create("MetroManager")->AddComponent<MetroManager>();
    }
    GameObject* metroButton = nullptr;
    MetroManager* metros = nullptr;
};

// Builds the neighbour, puts the player into the wanted state and feeds the collider to the sensor
// by hand. No frame runs, so the counts come from these two calls and not from physics.
TEST_P(Sensor, FeedsWhatIsNear) {
    const SensorCase& c = GetParam();
    Metro* station = nullptr;
    Collider* near = nullptr;
    if (c.near == Near::Car) {
        near = MakeTestVehicle<DrivableCar>({.position = {2.5f, 0.0f, 0.0f}})->boxSource.get();
    } else {
        GameObject* stationObject = GameObject::Create("Station");
        stationObject->transform().SetPosition({2.0f, 0.5f, 0.0f});
        // The collider sits on a child while Metro sits on its parent, so the sensor has to look
        // up the hierarchy from what it touched to find the station.
        GameObject* platform = GameObject::Create("Platform", stationObject);
        near = platform->AddComponent<BoxCollider>();
        station = stationObject->AddComponent<Metro>();
    }
    auto* sensor = GameObject::Create("Sensor", player->gameObject())->AddComponent<SteppedSensor>();
    // Both states are set directly, without a real walk or flight; the sensor only has to read
    // them.
    player->MoveToCar = c.walkingToADoor;
    if (c.flying) player->defMoveState = Player::MoveState::Fly;
    // Physics reports a collider that stays inside on step after step. The second call stands for
    // such a repeat and must add neither a second entry nor a second set of obstacles.
    sensor->OnTriggerStay(near);
    sensor->OnTriggerStay(near);
    EXPECT_EQ(interactions->nearestVehicles.size(), c.listed);
    EXPECT_EQ(interactions->vehiclesWithObstacles.size(), c.obstacles);
    EXPECT_EQ(metroButton->activeSelf(), c.metroButton);
    // The button and the remembered station must agree: a button without a station would lead
    // nowhere, and a flying player must get neither.
    EXPECT_EQ(metros->CurrentMetro.get(), c.metroButton ? station : nullptr);
}

// Each pair of rows changes one state: the walk turns a listed car into an obstacle, and flight
// takes the metro offer away.
INSTANTIATE_TEST_SUITE_P(
    Nearby, Sensor,
    testing::Values(SensorCase{"ACarIsListedOnce", Near::Car, false, false, 1, 0, false},
                    SensorCase{"ACarMetOnTheWayToADoorCarves", Near::Car, true, false, 0, 1, false},
                    SensorCase{"AMetroStationOffersTheButton", Near::Metro, false, false, 0, 0, true},
                    SensorCase{"NoMetroWhileFlying", Near::Metro, false, true, 0, 0, false}),
    [](const testing::TestParamInfo<SensorCase>& info) { return info.param.name; });

// The trigger volume on his body brings the car in reach to the list, and the button follows.
TEST_F(PlayerInteractionsWorld, TheSensorsVolumeListsACarInReach) {
    // Gives a volume to the sensor that the fixture left without one, so here physics makes the
    // calls that the table test made by hand.
    auto* volume =
        player->GetComponentInChildren<CharacterSensor>()->gameObject()->AddComponent<SphereCollider>();
    volume->SetRadius(3.0f);
    // It must be a trigger: a solid sphere would raise no trigger callbacks and would push the car
    // away.
    volume->SetIsTrigger(true);
    // The car's centre is 2.5 m from the player, inside the 3 m radius.
    DrivableCar* car = MakeTestVehicle<DrivableCar>({.position = {2.5f, 0.0f, 0.0f}});
    StepSeconds(0.3f);
    ASSERT_EQ(interactions->nearestVehicles.size(), 1u);
    EXPECT_EQ(interactions->nearestVehicles.front().get(), car);
    // The test does not set this, so the manager must have picked the car from its list before it
    // showed the button.
    EXPECT_EQ(interactions->LastDrivableVehicle.get(), car);
    EXPECT_TRUE(getIn->activeSelf());
}

}  // namespace
}  // namespace vc
