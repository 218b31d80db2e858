// The vehicle kinds and the car-robot: each kind's type and animation flags, entry at rest and at
// speed and a bound controller with its seat rig; the helicopter's water rule and extra obstacles;
// the transformer's forms; and the scene singletons the player's vehicle code reads.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "characters/character_props_controller.h"
#include "characters/damage/hit_entity.h"
#include "characters/player_interactions_manager.h"
#include "characters/player_manager.h"
#include "engine/core/log.h"
#include "framework/sound/radio_manager.h"
#include "shop_ui/mini_map.h"
#include "support/headless_world.h"
#include "support/vehicle_kinds.h"
#include "vehicles/transformer.h"
#include "weapons/flank_hit.h"
#include "world/metro_manager.h"

namespace vc {
namespace {

// One row per vehicle kind. The row holds a function pointer rather than a vehicle because the
// rows are built when the suite is registered, before a test has set up its world; the test calls
// make itself.
struct KindCase {
    const char* name;
    DrivableVehicle* (*make)();
    VehicleType type;
    bool enterAnimation, exitAnimation, controlsPlayerAnimations;
};

// Found by argument-dependent lookup, so it has to stay in the namespace of KindCase. Without it a
// failing case is printed as raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

// Gives each kind the same plain signature for the table: MakeTestVehicle also takes options, and
// its result is converted here to the base pointer.
template <class T>
DrivableVehicle* Make() {
    return MakeTestVehicle<T>();
}

class VehicleKind : public HeadlessWorld, public ::testing::WithParamInterface<KindCase> {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        ground = GameObject::Create("Ground");
        // The box is 1 m high and centred at -0.5, so its top face lies at y = 0, the height the
        // vehicles are parked at.
        ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});
    }
    GameObject* ground = nullptr;
};

TEST_P(VehicleKind, TellsItsTypeAndAnimationsAndBindsAControllerOfItsKind) {
    const KindCase& c = GetParam();
    DrivableVehicle* vehicle = c.make();
    ASSERT_NE(vehicle, nullptr);
    // Parked on the ground it comes to rest upright.
    StepSeconds(1.5f);
    EXPECT_LT(vehicle->MainRigidbody()->velocity().Magnitude(), 0.2f);
    // A dot product of 0.99 allows a tilt of about 8 degrees from vertical.
    EXPECT_GT(Vector3::Dot(vehicle->transform().up(), Vector3::up()), 0.99f);
    EXPECT_EQ(vehicle->GetVehicleType(), c.type);
    EXPECT_EQ(vehicle->HasEnterAnimation(), c.enterAnimation);
    EXPECT_EQ(vehicle->HasExitAnimation(), c.exitAnimation);
    EXPECT_EQ(vehicle->IsControlsPlayerAnimations(), c.controlsPlayerAnimations);

    // The base rule: at rest it can be entered, at 20 m/s no more.
    EXPECT_TRUE(vehicle->IsAbleToEnter());
    // No step runs between the velocity change and the question, so the answer has to come from
    // the body's present velocity. It is zeroed again before Drive, so that the binding starts
    // from a vehicle at rest.
    vehicle->MainRigidbody()->SetVelocity({0.0f, 0.0f, 20.0f});
    EXPECT_FALSE(vehicle->IsAbleToEnter());
    vehicle->MainRigidbody()->SetVelocity(Vector3::zero());

    // Binding needs no driver, and the controller has to be there as soon as the call returns. The
    // checks that follow are ASSERTs wherever the next line dereferences what they test.
    vehicle->Drive(nullptr);
    const VehicleController* controller = vehicle->controller.get();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetVehicleType(), c.type);
    const VehicleSpecific* specific = controller->VehicleSpecific.get();
    ASSERT_NE(specific, nullptr);
    const Transform* skeleton = specific->PlayerSkeleton();
    ASSERT_NE(skeleton, nullptr);
    // The hips have to be found by both paths, under metarig and directly under the skeleton; one
    // does not make up for the other.
    EXPECT_NE(skeleton->Find("metarig/mixamorig:Hips"), nullptr);
    EXPECT_NE(skeleton->Find("mixamorig:Hips"), nullptr);
}

// The lambda turns the row's name into part of the test name, so names have to be unique and made
// of letters and digits. The bicycle is the one kind here that controls the player's animations,
// while the tank and the mech have no enter or exit animation.
INSTANTIATE_TEST_SUITE_P(
    Vehicles, VehicleKind,
    ::testing::Values(KindCase{"Car", &Make<DrivableCar>, VehicleType::Car, true, true, false},
                      KindCase{"Motorbike", &Make<DrivableMotorcycle>, VehicleType::Motorbike, true, true,
                               false},
                      KindCase{"Bicycle", &Make<DrivableBike>, VehicleType::Bicycle, true, true, true},
                      KindCase{"Tank", &Make<DrivableTank>, VehicleType::Tank, false, false, false},
                      KindCase{"Copter", &Make<DrivableHelicopter>, VehicleType::Copter, true, true, false},
                      KindCase{"Mech", &Make<DrivableMech>, VehicleType::Mech, false, false, false}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// The same ground as VehicleKind without the parameter, for rules that concern a single kind or a
// pair of them. It registers the physics layers before it creates an object.
class VehicleKinds : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterPhysicsLayers();
        GameObject* ground = GameObject::Create("Ground");
        ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});
    }

    // Returns one flag per extra obstacle in list order, so comparing it with a two-element vector
    // checks their number as well as their state.
    static std::vector<bool> Shown(const DrivableHelicopter& copter) {
        std::vector<bool> shown;
        for (const Ref<GameObject>& extra : copter.AdditionalObstacles) shown.push_back(extra->activeSelf());
        return shown;
    }
};

TEST_F(VehicleKinds, AHelicopterCarvesItsExtraObstaclesOnlyWhileItsObstacleStands) {
    auto* copter = MakeTestVehicle<DrivableHelicopter>({.additionalObstacles = 2});
    Step(1);
    EXPECT_EQ(Shown(*copter), (std::vector<bool>{false, false}));

    // The obstacle and its extras have to be up when the call returns: no step runs before they
    // are read. The return value tells whether an obstacle was added.
    ASSERT_TRUE(copter->AddObstacle());
    EXPECT_NE(copter->obstacle.get(), nullptr);
    EXPECT_EQ(Shown(*copter), (std::vector<bool>{true, true}));
    // A second call while the obstacle stands adds nothing.
    EXPECT_FALSE(copter->AddObstacle());

    copter->RemoveObstacle();
    // The removal is read one step later, so these checks say nothing about the moment right after
    // the call.
    Step(1);
    EXPECT_EQ(copter->obstacle.get(), nullptr);
    EXPECT_EQ(Shown(*copter), (std::vector<bool>{false, false}));
}

TEST_F(VehicleKinds, AHelicopterFloatingInWaterCannotBeEnteredWhileAMotorbikeThereCan) {
    auto* copter = MakeTestVehicle<DrivableHelicopter>({.position = {0.0f, 0.0f, 0.0f}});
    auto* bike = MakeTestVehicle<DrivableMotorcycle>({.position = {20.0f, 0.0f, 0.0f}});
    StepSeconds(0.2f);
    // Asked on dry ground first, so that the later refusal can be put down to the water.
    EXPECT_TRUE(copter->IsAbleToEnter());

    // Centred at x = 10 and 40 m long, the water spans x from -10 to 30 and takes in both the
    // helicopter at 0 and the motorbike at 20.
    MakeTestWater({10.0f, 0.5f, 0.0f}, {40.0f, 2.0f, 20.0f});
    StepSeconds(0.2f);
    // Both sensors have to report water first; otherwise the motorbike could pass simply by being
    // dry.
    ASSERT_TRUE(copter->WaterSensor->InWater());
    ASSERT_TRUE(bike->WaterSensor->InWater());
    EXPECT_FALSE(copter->IsAbleToEnter());
    EXPECT_TRUE(bike->IsAbleToEnter());
}

TEST_F(VehicleKinds, APulledOutDriverLeavesTheSeatEmpty) {
    // Forced or not, the pull has to end with an empty seat. HaveDriver is asserted beforehand so
    // that the false afterwards is a real change, and the message names the pass that failed.
    for (const bool force : {false, true}) {
        auto* car = MakeTestVehicle<DrivableCar>({.dummyDriver = true});
        Step(1);
        DummyDriver* driver = car->DummyDriver.get();
        ASSERT_NE(driver, nullptr);
        ASSERT_TRUE(driver->HaveDriver);
        driver->InitOutOfVehicle(force, nullptr, false);
        EXPECT_FALSE(driver->HaveDriver) << "force " << force;
    }
}

// start goes to Init, and resetAfter adds a ResetToRobotForm call after it. The remaining fields
// are the form and the visible model expected at the end.
struct FormCase {
    const char* name;
    TransformerForm start;
    bool resetAfter;
    TransformerForm form;
    bool robotShown, carShown;
};

void PrintTo(const FormCase& c, std::ostream* os) {
    *os << c.name;
}

class TransformerForms : public HeadlessWorld, public ::testing::WithParamInterface<FormCase> {};

TEST_P(TransformerForms, ShowOnlyTheModelOfTheFormItIsIn) {
    const FormCase& c = GetParam();
    GameObject* root = GameObject::Create("CarRobot");
    auto* transformer = root->AddComponent<Transformer>();
    // Both models have to be assigned before Init, which switches between them.
    transformer->robotModel = GameObject::Create("Robot", root);
    transformer->transformationModel = GameObject::Create("CarForm", root);
    // Raised by hand so that the final check proves Init clears it. It is raised again before the
    // reset for the same reason; otherwise Init's clearing would hide a reset that leaves it set.
    transformer->transformating = true;

    transformer->Init(c.start);
    if (c.resetAfter) {
        transformer->transformating = true;
        transformer->ResetToRobotForm();
    }
    EXPECT_EQ(transformer->currentForm, c.form);
    EXPECT_EQ(transformer->robotModel->activeSelf(), c.robotShown);
    EXPECT_EQ(transformer->transformationModel->activeSelf(), c.carShown);
    EXPECT_FALSE(transformer->transformating);
}

INSTANTIATE_TEST_SUITE_P(
    Vehicles, TransformerForms,
    ::testing::Values(
        FormCase{"StartsAsRobot", TransformerForm::Robot, false, TransformerForm::Robot, true, false},
        FormCase{"StartsAsCar", TransformerForm::Car, false, TransformerForm::Car, false, true},
        FormCase{"CarResetToRobot", TransformerForm::Car, true, TransformerForm::Robot, true, false},
        FormCase{"RobotResetStaysRobot", TransformerForm::Robot, true, TransformerForm::Robot, true, false}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

TEST_F(VehicleKinds, TheMiniMapCentresOnThePlayerAgainAfterTheVehicle) {
    auto* interactions =
        GameObject::Create("PlayerInteractionsManager")->AddComponent<PlayerInteractionsManager>();
    auto* players = GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
    auto* map = GameObject::Create("MiniMap")->AddComponent<MiniMap>();
    // The instances are registered as soon as the components are added, without a step, and
    // ResetTarget is called on that footing.
    ASSERT_EQ(MiniMap::Instance(), map);
    ASSERT_EQ(PlayerInteractionsManager::Instance(), interactions);

    // No player yet: nothing to centre on.
    map->ResetTarget();
    EXPECT_EQ(map->Target.get(), nullptr);

    auto* player = GameObject::Create("Player")->AddComponent<HitEntity>();
    players->SetPlayer(player);
    auto* car = MakeTestVehicle<DrivableCar>();
    // The target is moved to the car first, so that finding the player afterwards proves the reset
    // replaced it.
    map->Target = &car->transform();
    map->ResetTarget();
    EXPECT_EQ(map->Target.get(), &player->transform());
}

// The scene singletons keep the first one awake; a destroyed one reads as none.
template <class T>
class FirstInstanceKept : public HeadlessWorld {};

// The props controller spells its accessor in lower case. With if constexpr the branch not taken
// is discarded for each T, so a type needs just the spelling it has.
template <class T>
T* InstanceOf() {
    if constexpr (std::is_same_v<T, CharacterPropsController>)
        return T::instance();
    else
        return T::Instance();
}

// The test framework calls GetName for each type in the list to name its suite. A type added to
// Singletons needs a line here too, or it is reported as Other.
struct SingletonNames {
    template <class T>
    static std::string GetName(int) {
        if constexpr (std::is_same_v<T, FlankHit>) return "FlankHit";
        if constexpr (std::is_same_v<T, MetroManager>) return "MetroManager";
        if constexpr (std::is_same_v<T, MiniMap>) return "MiniMap";
        if constexpr (std::is_same_v<T, RadioManager>) return "RadioManager";
        if constexpr (std::is_same_v<T, CharacterPropsController>) return "CharacterPropsController";
        return "Other";
    }
};

using Singletons = ::testing::Types<FlankHit, MetroManager, MiniMap, RadioManager, CharacterPropsController>;
TYPED_TEST_SUITE(FirstInstanceKept, Singletons, SingletonNames);

// Destroying the second instance must not clear the slot the first one holds; destroying the first
// must. DestroyImmediate is used because the slot is read on the next line with no step between.
TYPED_TEST(FirstInstanceKept, EvenWhenALaterOneWakes) {
    EXPECT_EQ(InstanceOf<TypeParam>(), nullptr);
    auto* first = GameObject::Create("First")->AddComponent<TypeParam>();
    auto* second = GameObject::Create("Second")->AddComponent<TypeParam>();
    EXPECT_EQ(InstanceOf<TypeParam>(), first);
    Object::DestroyImmediate(second->gameObject());
    EXPECT_EQ(InstanceOf<TypeParam>(), first);
    Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(InstanceOf<TypeParam>(), nullptr);
}

TEST_F(VehicleKinds, TheSilentRadioFollowsItsSwitchAndSaysSoOnce) {
    int silentLines = 0;
    // Added before the radio exists, so lines logged while it wakes are counted as well. The
    // lambda holds a reference to the local counter, so the sink has to be removed before the test
    // returns; no ASSERT stands in between that could leave early.
    const int sink = Log::AddSink([&](const LogLine& line) {
        if (line.text.find("RadioManager") != std::string::npos) ++silentLines;
    });
    auto* radio = GameObject::Create("Radio")->AddComponent<RadioManager>();
    std::vector<bool> states;
    // Two enables in a row check that a repeated call keeps the radio on. Three enables and two
    // disables together may log a single line.
    for (const bool on : {true, false, true, true, false}) {
        on ? radio->EnableRadio() : radio->DisableRadio();
        states.push_back(radio->RadioEnabled());
    }
    Log::RemoveSink(sink);
    EXPECT_EQ(states, (std::vector<bool>{true, false, true, true, false}));
    EXPECT_EQ(silentLines, 1);
}

}  // namespace
}  // namespace vc
