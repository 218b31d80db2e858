// A vehicle's status: the smoke bands by rounded health, the fire at the critical band and its end by
// any repair, who the player's hits turn against him, and the death: the driver's, the wreck whose
// wheels fly off and come back, the blast, and the vehicle back in its pool.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "camera/collision/ignore_collision.h"
#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "characters/player_manager.h"
#include "content/camera_rig.h"
#include "content/faction_tables.h"
#include "content/physics_layers.h"
#include "content/player_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/particle_system.h"
#include "framework/pool/pool_manager.h"
#include "support/headless_world.h"
#include "vehicles/car_fixture.h"
#include "vehicles/destroyed_car.h"
#include "vehicles/drivable_vehicle.h"
#include "vehicles/vehicle_controller.h"
#include "vehicles/vehicle_status.h"
#include "weapons/explosion.h"
#include "world/factions/factions_manager.h"
#include "world/status/driver_status.h"

namespace vc {
namespace {

using Band = VehicleStatus::SmokeState;

// Builds a pooled van from templates and keeps its status at hand. Hits are dealt straight to the
// status, so most effects can be read without a step; time is stepped where fire, wreck or engine
// need it.
class VehicleHealth : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterPhysicsLayers();
        pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        facade = GameObject::Create("PlayerInteractionsManager")->AddComponent<PlayerInteractionsManager>();
        factions = AddFactionsManager(GameObject::Create("Managers"));
        shooter = GameObject::Create("Shooter")->AddComponent<HitEntity>();
        shooter->Faction = Faction::Player;
        vehicleTemplate = BuildVehicleTemplate();
        // The managers get one step before the first van is taken from the pool.
        Step();
        vehicle = Spawn({0, 0, 0});
    }

    static GameObject* SmokeTemplate(const std::string& name) {
        GameObject* smoke = GameObject::CreateTemplate(name);
        // Off, so that a smoke found playing in the band test must have been started by the
        // status.
        smoke->AddComponent<ParticleSystem>()->playOnAwake = false;
        return smoke;
    }

    // A wreck with a wheel on each side, 0.9 m out.
    static GameObject* WreckTemplate() {
        GameObject* wreck = GameObject::CreateTemplate("Wreck");
        wreck->AddComponent<BoxCollider>()->SetSize({2, 1, 4});
        wreck->AddComponent<Rigidbody>()->SetMass(800.0f);
        auto* car = wreck->AddComponent<DestroyedCar>();
        // The sign of side picks the wheel's name and the list it goes into, so the left wheel
        // sits at x = -0.9 and belongs to LeftWheels.
        for (const float side : {-0.9f, 0.9f}) {
            GameObject* wheel = GameObject::Create(side < 0 ? "WheelL" : "WheelR", wreck);
            wheel->transform().SetLocalPosition({side, -0.3f, 1.2f});
            wheel->AddComponent<SphereCollider>()->SetRadius(0.3f);
            auto* body = wheel->AddComponent<Rigidbody>();
            body->SetMass(20.0f);
            (side < 0 ? car->LeftWheels : car->RightWheels).emplace_back(body);
        }
        return wreck;
    }

    GameObject* BuildVehicleTemplate() {
        GameObject* root = GameObject::CreateTemplate("Van");
        root->AddComponent<DrivableVehicle>();
        auto* body = root->AddComponent<Rigidbody>();
        body->SetMass(1200.0f);
        // This fixture has no ground, so without gravity the van stays at its spawn point and the
        // distances in the death tests hold.
        body->SetUseGravity(false);
        GameObject* hull = GameObject::Create("Body", root);
        hull->AddComponent<BoxCollider>()->SetSize({2, 1.5f, 4});
        // The status sits on the hull child beside its collider, not on the root; Spawn reaches it
        // through GetVehicleStatus.
        auto* status = hull->AddComponent<VehicleStatus>();
        // With a maximum of 100, health values in the tests read as percentages.
        status->Health.Max = 100.0f;
        status->SmokePoint = GameObject::Create("SmokePoint", root);
        // Each smoke template is named after its band's number, which is how the tests tell the
        // pools apart: Smoke1 is Low and Smoke2 is Medium.
        for (const Band band : {Band::Low, Band::Medium, Band::Critical})
            status->CarSmokes.push_back(
                {band, SmokeTemplate("Smoke" + std::to_string(static_cast<int>(band)))});
        status->DestroyReplace = WreckTemplate();
        GameObject* blast = GameObject::CreateTemplate("VanBlast");
        blast->AddComponent<Explosion>();
        status->Explosion = blast;
        return root;
    }

    // Also points status at the new van, so HitTo and the checks follow the latest spawn. The
    // caller has to store the returned vehicle itself.
    DrivableVehicle* Spawn(Vector3 at) {
        auto* spawned = pool->GetFromPool(vehicleTemplate, at)->GetComponent<DrivableVehicle>();
        status = spawned->GetVehicleStatus();
        return spawned;
    }

    // Deals the difference between the present health and the target: 40 and then 4 means hits of
    // 60 and 36. If the hit starts a fire, the fire's own first hit comes on top, so HitTo(25)
    // ends at 15.
    void HitTo(float health, HitEntity* owner = nullptr) {
        status->OnHit(DamageType::Instant, owner, status->Health.Current - health, {}, {}, 0.0f);
    }

    // Seats a civilian by setting CurrentDriver directly, without a controller. Initialization has
    // to run before the hits so that he starts alive.
    HitEntity* Driver() {
        auto* driver = GameObject::Create("Driver", vehicle->gameObject())->AddComponent<DriverStatus>();
        driver->Faction = Faction::Civilian;
        driver->Initialization(true);
        vehicle->CurrentDriver = driver;
        return driver;
    }

    // Returns 0 both for a pool that was never made and for one with everything returned. Tests
    // that need the difference ask FindPool for null.
    int InUse(const char* poolName) const {
        const PoolManager::PoolConfig* config = pool->FindPool(poolName);
        return config != nullptr ? config->ItemsInUse() : 0;
    }

    PoolManager* pool = nullptr;
    PlayerInteractionsManager* facade = nullptr;
    FactionsManager* factions = nullptr;
    HitEntity* shooter = nullptr;
    GameObject* vehicleTemplate = nullptr;
    // Both pointers stay usable after the van dies, because the pool deactivates the object and
    // keeps it.
    DrivableVehicle* vehicle = nullptr;
    VehicleStatus* status = nullptr;
};

// Health is a list of steps because the band can depend on the one before it, not just on the
// final value.
struct BandCase {
    const char* name;
    std::vector<float> healthSteps;  // of 100, hit down to each in turn
    Band band;
    bool burning;
};
void PrintTo(const BandCase& c, std::ostream* os) {
    *os << c.name;
}

class VehicleBands : public VehicleHealth, public ::testing::WithParamInterface<BandCase> {};

// The rounded fraction picks the band: 0.75 rounds to 0.8, 0.25 to 0.2, and 0.04 to 0, which keeps
// the band there was.
TEST_P(VehicleBands, SmokeFollowsTheRoundedHealth) {
    const BandCase& c = GetParam();
    for (const float health : c.healthSteps) HitTo(health);
    EXPECT_EQ(status->CurrentSmokeState(), c.band);
    EXPECT_EQ(status->IsBurning(), c.burning);
    GameObject* smoke = status->CurrentSmoke();
    // No band means no smoke object at all, so the checks on its parent and prefab do not apply.
    if (c.band == Band::None) {
        EXPECT_EQ(smoke, nullptr);
        return;
    }
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->transform().parent(), &status->SmokePoint->transform());
    // The pooled copy is traced back to its template, so the check does not depend on how copies
    // are named.
    EXPECT_EQ(pool->PrefabOf(smoke)->name(), "Smoke" + std::to_string(static_cast<int>(c.band)));
    EXPECT_TRUE(smoke->GetComponent<ParticleSystem>()->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Health, VehicleBands,
                         ::testing::Values(BandCase{"SeventyFive", {75}, Band::None, false},
                                           BandCase{"SeventyFour", {74}, Band::Low, false},
                                           BandCase{"TwentyFive", {25}, Band::Critical, true},
                                           BandCase{"FourAfterForty", {40, 4}, Band::Medium, false},
                                           BandCase{"FourFromFull", {4}, Band::None, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// 70 and 62 round to 0.7 and 0.6, both Low, so the very same object has to stay. 45 falls into
// Medium, and the old smoke has to be back in its pool within the same hit.
TEST_F(VehicleHealth, OnlyTheBandChangeSwapsTheSmoke) {
    HitTo(70);
    GameObject* low = status->CurrentSmoke();
    HitTo(62);
    EXPECT_EQ(status->CurrentSmoke(), low);
    HitTo(45);
    EXPECT_NE(status->CurrentSmoke(), low);
    EXPECT_EQ(InUse("Smoke1"), 0) << "the low smoke went back";
    EXPECT_EQ(InUse("Smoke2"), 1);
}

// The fire hits at once and every second, owned by nobody, until a repair of any size.
TEST_F(VehicleHealth, AFireBurnsTenASecondUntilAnyRepair) {
    HitTo(25, shooter);
    ASSERT_TRUE(status->IsBurning());
    // The hit leaves 25, which rounds to 0.2 and lights the fire; its first 10 come off at once
    // and leave 15. That burn is now the last hit, so the shooter is no longer recorded as its
    // owner.
    EXPECT_FLOAT_EQ(status->Health.Current, 15.0f);
    EXPECT_EQ(status->LastHitOwner.get(), nullptr);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(status->Health.Current, 15.0f);
    // At 1.5 s in all, one more burn has fallen, at 1 s, and the next is not due until 2 s. The
    // repairs therefore start from exactly 5.
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(status->Health.Current, 5.0f);

    status->Repair(-20.0f);
    EXPECT_TRUE(status->IsBurning()) << "a negative repair is ignored";
    EXPECT_FLOAT_EQ(status->Health.Current, 5.0f);
    // One point brings 5 to 6, still far down the scale, so it is the repair itself and not the
    // regained health that ends the fire. Three more seconds without loss show that no burn is
    // left pending.
    status->Repair(1.0f);
    EXPECT_FALSE(status->IsBurning());
    StepSeconds(3.0f);
    EXPECT_FLOAT_EQ(status->Health.Current, 6.0f);
}

// The bound controller's own step restarts an engine out of deep water, but never a burning one.
TEST_F(VehicleHealth, ABurningEngineStaysOffUntilTheRepair) {
    auto* controller =
        GameObject::Create("Controller", vehicle->gameObject())->AddComponent<VehicleController>();
    // Bound by hand instead of through Drive, so the test holds the controller directly.
    controller->DrivableVehicle = vehicle;
    HitTo(25);
    EXPECT_FALSE(controller->engineEnabled);
    // Thirty steps give the controller's own update time to restart the engine, which it must not
    // do while the fire lasts.
    Step(30);
    EXPECT_FALSE(controller->engineEnabled);
    // The repair has to switch the engine on within the call; the steps after it check that it
    // stays on.
    status->Repair(50.0f);
    EXPECT_TRUE(controller->engineEnabled);
    Step(30);
    EXPECT_TRUE(controller->engineEnabled);
}

struct RelationCase {
    const char* name;
    bool playersOwn;
    bool driven;
    bool worsens;
};
void PrintTo(const RelationCase& c, std::ostream* os) {
    *os << c.name;
}

class VehicleRelations : public VehicleHealth, public ::testing::WithParamInterface<RelationCase> {};

TEST_P(VehicleRelations, ThePlayersHitsOnAnotherDrivenVehicleTurnItsDriverAgainstHim) {
    const RelationCase& c = GetParam();
    if (c.driven) Driver();
    // The vehicle counts as the player's own when the facade says he is in one and names this one
    // as the last he drove; both are set.
    if (c.playersOwn) {
        facade->inVehicle = true;
        facade->LastDrivableVehicle = vehicle;
    }
    const float police = factions->GetPlayerRelationsValue(Faction::Police);
    // 90 rounds to 0.9, above the smoke bands, so neither smoke nor fire plays a part. The check
    // asks for a drop in relations, not for its size.
    HitTo(90, shooter);
    EXPECT_EQ(factions->GetPlayerRelationsValue(Faction::Police) < police, c.worsens);
}

// Own has a driver too, so a driver alone does not worsen relations, and Parked shows that a hit
// without a driver does not either.
INSTANTIATE_TEST_SUITE_P(Vehicles, VehicleRelations,
                         ::testing::Values(RelationCase{"Own", true, true, false},
                                           RelationCase{"Traffic", false, true, true},
                                           RelationCase{"Parked", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehicleHealth, DeathKillsTheDriverLeavesAWreckAndGivesTheVehicleBack) {
    HitEntity* driver = Driver();
    GameObject* vehicleObject = vehicle->gameObject();
    HitEntity* bystander = GameObject::Create("Bystander")->AddComponent<HitEntity>();
    // The box reaches half a metre back towards the van, which puts its near face at x = 4, the
    // distance named in the damage check.
    bystander->transform().SetPosition({4.5f, 0, 0});
    bystander->gameObject()->AddComponent<BoxCollider>();
    bystander->Initialization(true);
    const float police = factions->GetPlayerRelationsValue(Faction::Police);
    Step();

    // Everything down to the wheels' velocities is read without a step, so the driver's death, the
    // blast, the wreck and the return to the pool all have to happen inside this one hit.
    HitTo(0, shooter);
    EXPECT_TRUE(driver->IsDead());
    EXPECT_EQ(driver->LastHitOwner.get(), shooter);
    EXPECT_LT(factions->GetPlayerRelationsValue(Faction::Police), police) << "the driver's death is a crime";
    EXPECT_FALSE(vehicleObject->activeInHierarchy()) << "back in its pool";
    EXPECT_EQ(InUse("Van"), 0);
    // The return resets the status, so a dead van reads as alive with full health here; death has
    // to be judged by the driver, the wreck and the pool instead.
    EXPECT_FALSE(status->IsDead()) << "ready for its next life";
    EXPECT_FLOAT_EQ(status->Health.Current, 100.0f);
    EXPECT_EQ(InUse("VanBlast"), 0) << "the blast went off and back";
    EXPECT_NEAR(bystander->Health.Current, 40.0f, 1e-3f) << "60 damage 4 m from the blast";

    GameObject* wreck = status->DestroyedObject();
    ASSERT_NE(wreck, nullptr);
    EXPECT_TRUE(wreck->activeInHierarchy());
    auto* car = wreck->GetComponent<DestroyedCar>();
    ASSERT_EQ(car->startedTranforms.size(), 2u);
    // The wheels are separate objects once they fly, so hiding the wreck alone would not bring
    // them back. startedTranforms keeps each one with its local position for that.
    for (const DestroyedCar::StartedTranform& wheel : car->startedTranforms)
        EXPECT_EQ(wheel.Object->transform().parent(), nullptr) << "off the wreck";
    // Pushed off to their own sides: the wreck's right is +x.
    EXPECT_LT(car->LeftWheels[0]->velocity().x, 0.0f);
    EXPECT_GT(car->RightWheels[0]->velocity().x, 0.0f);

    // The wreck lasts 5 s: still there at 4.9, gone at 5.1.
    StepSeconds(4.9f);
    EXPECT_TRUE(wreck->activeInHierarchy());
    StepSeconds(0.2f);
    EXPECT_FALSE(wreck->activeInHierarchy());
    EXPECT_EQ(InUse("Wreck"), 0);
    for (const DestroyedCar::StartedTranform& wheel : car->startedTranforms) {
        EXPECT_EQ(wheel.Object->transform().parent(), &wreck->transform())
            << "wheels back for the next wreck";
        // Compared exactly, since the position is put back from the stored value and not reached
        // by physics. Otherwise the next wreck from the pool would come out with its wheels
        // astray.
        EXPECT_EQ(wheel.Object->transform().localPosition(), wheel.LocalPosition);
    }
}

// The driving player dies with the vehicle, put down 1 m to its left.
TEST_F(VehicleHealth, ThePlayerAtTheWheelDiesOneMetreToTheLeft) {
    RegisterPhysicsLayers();
    GameObject* ground = GameObject::Create("Ground");
    // The top of this ground is at y = -1, just below the van's hull, whose underside is at -0.75,
    // so the two do not touch.
    ground->transform().SetPosition({0, -1.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
    GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
    Player* player = BuildPlayer({.position = {0, 0, -5}, .yaw = 0.0f});
    BuildCameraRig({.target = &player->transform()});
    GameObject* seat = GameObject::Create("Seat", vehicle->gameObject());
    seat->transform().SetLocalPosition({-0.4f, 0.5f, 0});
    vehicle->VehiclePoints.DriverPosition = &seat->transform();
    Step(30);
    // The binding rides him in the vehicle first.
    player->transform().SetParent(&vehicle->transform());
    player->GetInOutVehicle(true, false, vehicle, false);
    auto* seatStatus =
        GameObject::Create("DriverStatus", vehicle->gameObject())->AddComponent<DriverStatus>();
    // Ties the seat's status to the player object, so that killing the vehicle's CurrentDriver
    // reaches the player himself.
    seatStatus->Init(player->gameObject(), true);
    vehicle->CurrentDriver = seatStatus;
    facade->inVehicle = true;
    facade->LastDrivableVehicle = vehicle;
    // Taken after he has boarded, since the metre to the left is measured from here.
    const Vector3 seated = player->transform().position();

    HitTo(0, shooter);
    // He has to be detached before the van goes back to its pool, or he would be deactivated along
    // with it.
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_TRUE(player->IsDead());
    const Vector3 put = player->transform().position();
    // The van is not turned, so its left is -x: x drops by 1 and z stays the same.
    EXPECT_NEAR(put.x, seated.x - 1.0f, 1e-3f);
    EXPECT_NEAR(put.z, seated.z, 1e-3f);
    EXPECT_FALSE(vehicle->gameObject()->activeInHierarchy());
    EXPECT_FALSE(facade->inVehicle);
    StepSeconds(2.0f);
    EXPECT_EQ(player->transform().parent(), nullptr) << "the body stays out of the pooled vehicle";
    // The tolerance is wider here because the body has had two seconds to move.
    EXPECT_NEAR(player->transform().position().x, seated.x - 1.0f, 0.5f);
}

// Without a replacement the van is neither returned nor blown up. The pools are checked for null,
// not for zero in use, so nothing may have been taken from them at all.
TEST_F(VehicleHealth, AVehicleWithoutAWreckDiesWhereItStands) {
    status->DestroyReplace = nullptr;
    HitTo(0, shooter);
    EXPECT_TRUE(status->IsDead());
    EXPECT_TRUE(vehicle->gameObject()->activeInHierarchy());
    EXPECT_EQ(pool->FindPool("Wreck"), nullptr);
    EXPECT_EQ(pool->FindPool("VanBlast"), nullptr);
}

// The fire's hits have no owner: a vehicle the player set burning dies without his crime.
TEST_F(VehicleHealth, AVehicleBurntOutKillsItsDriverWithoutAKiller) {
    HitEntity* driver = Driver();
    HitTo(25, shooter);
    // Read after the shot, because the player's hit on a driven vehicle lowers relations by
    // itself. What is compared is the effect of the fire alone.
    const float police = factions->GetPlayerRelationsValue(Faction::Police);
    // From 15 the burns at 1 s and 2 s leave 5 and then 0, so three seconds are enough for the van
    // to die.
    StepSeconds(3.0f);
    EXPECT_TRUE(driver->IsDead());
    EXPECT_EQ(driver->LastHitOwner.get(), nullptr);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Police), police);
}

TEST_F(VehicleHealth, TheCameraLooksThroughTheVehicleWhileDrivenAndNotAfterItsReturn) {
    GameObject* extra = GameObject::Create("Bumper", vehicle->gameObject());
    status->AdditionalColliders.emplace_back(extra->AddComponent<BoxCollider>());
    status->SetCameraIgnoreCollision();
    // Two, for the hull's own collider and the added bumper. Both markers have to be gone once the
    // van is returned, or its next life would start with the camera ignoring it.
    EXPECT_EQ(status->CameraIgnoreCount(), 2);
    EXPECT_NE(extra->GetComponent<IgnoreCollision>(), nullptr);
    pool->ReturnToPool(vehicle->gameObject());
    EXPECT_EQ(status->CameraIgnoreCount(), 0);
    EXPECT_EQ(extra->GetComponent<IgnoreCollision>(), nullptr);
    EXPECT_EQ(status->GetComponent<IgnoreCollision>(), nullptr);
}

// A driven car that blows up: its controller and the controller's detailed part are back in their
// pools at once, however long the controller's release would have waited, and nothing comes late.
class CarDeath : public CarWorld {};

TEST_F(CarDeath, ADrivenCarThatBlowsUpLeavesNoControllerOrPartOut) {
    DrivableCar* car = BuildCar({0, 0, 0});
    VehicleStatus* status = car->GetVehicleStatus();
    // The wreck and blast are set on this one car, and Initialization then readies the status
    // again before the car is driven.
    status->DestroyReplace = GameObject::CreateTemplate("CarWreck");
    status->Explosion = GameObject::CreateTemplate("CarBlast");
    status->Explosion->AddComponent<Explosion>();
    status->Initialization(true);
    Settle();
    ASSERT_NE(DriveCar(car), nullptr);
    // One part has to be out first, so that the zeros after the blast mean a return and not a pool
    // that was never used.
    ASSERT_EQ(pool->FindPool("TestCarSpecific")->ItemsInUse(), 1);

    status->OnHit(DamageType::Instant, nullptr, status->Health.Current, {}, {}, 0.0f);
    // This car still reads as dead after the blast, unlike the pooled van, whose status is reset
    // on its return.
    ASSERT_TRUE(status->IsDead());
    EXPECT_EQ(car->controller.get(), nullptr);
    // A controller waiting for its release would be held here, so both slots have to be empty, not
    // just the current one.
    EXPECT_EQ(car->oldController.get(), nullptr);
    EXPECT_EQ(pool->FindPool("TestCarController")->ItemsInUse(), 0);
    EXPECT_EQ(pool->FindPool("TestCarSpecific")->ItemsInUse(), 0);
    // Four more seconds would bring out a late release or a second spawn, and the counts must
    // still be zero.
    StepSeconds(4.0f);
    EXPECT_EQ(pool->FindPool("TestCarController")->ItemsInUse(), 0);
    EXPECT_EQ(pool->FindPool("TestCarSpecific")->ItemsInUse(), 0);
}

}  // namespace
}  // namespace vc
