// The player at the wheel of a test seat: the driver status taken from the pool stands for him (its
// hits are his and the vehicle hears of them), it comes back to the pool clean, its death is his
// death in the car, and a jump-out puts him at the jump-out point and, when asked, in a ragdoll that
// gets up.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "characters/death/player_die_manager.h"
#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "characters/player_manager.h"
#include "content/camera_rig.h"
#include "content/player_builder.h"
#include "engine/physics/physics.h"
#include "framework/pool/pool_manager.h"
#include "support/death_screen.h"
#include "support/headless_world.h"
#include "vehicles/drivable_vehicle.h"
#include "vehicles/test_seat.h"
#include "vehicles/vehicle_specific.h"
#include "world/status/driver_status.h"

namespace vc {
namespace {

// Hears what its driver status takes.
class TestSeat : public SeatVehicle {
public:
    void OnDriverStatusDamageEvent(float damage, HitEntity* owner) override {
        (void)owner;
        driverDamage.push_back(damage);
    }
    std::vector<float> driverDamage;
};

class PlayerAtTheWheel : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        interactions = BuildSeatGround(200.0f);
        GiveDeathScreen(*GameObject::Create("PlayerDieManager")->AddComponent<PlayerDieManager>(), 5.0f);
        GameObject::Create(PlayerDieManager::kHospitalPointName)->transform().SetPosition(kHospital);
        GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        player = BuildPlayer({.position = Vector3::zero(), .yaw = 0.0f});
        BuildCameraRig({.target = &player->transform()});
        GameObject* statusTemplate = GameObject::CreateTemplate("PlayerDriverStatus");
        statusTemplate->AddComponent<DriverStatus>();
        player->DriverStatusPrefab = statusTemplate;

        vehicle = BuildTestSeat<TestSeat>({0.0f, 0.0f, 5.0f});
        vehicle->VehicleSpecificPrefab = GameObject::CreateTemplate("SeatSpecific")->AddComponent<VehicleSpecific>();
        vehicle->VehicleSpecificPrefab->PlayerDriverStatusPosition = kStatusPosition;
        Step(30);
    }

    // What the facade's instant entry does for the player.
    DriverStatus* GetIn(float delayedActivateTime = 0.0f) {
        interactions->LastDrivableVehicle = vehicle;
        player->GetInOutVehicle(true, false, vehicle, false);
        player->ProceedDriverStatus(vehicle, true, delayedActivateTime);
        interactions->inVehicle = true;
        return player->InitiatedDriverStatus.get();
    }
    void Hit(DriverStatus* status, float damage) {
        status->OnHit(DamageType::MeleeHit, nullptr, damage, Vector3::zero(), Vector3::zero(), 0.0f);
    }

    static constexpr Vector3 kHospital{40.0f, 0.0f, -30.0f};
    static constexpr Vector3 kStatusPosition{-0.4f, 0.8f, 0.1f};
    PlayerInteractionsManager* interactions = nullptr;
    Player* player = nullptr;
    TestSeat* vehicle = nullptr;
};

TEST_F(PlayerAtTheWheel, TheDriverStatusCarriesThePlayersHealthAndComesBackCleanFromThePool) {
    player->Health.Change(-20.0f);
    DriverStatus* status = GetIn();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(vehicle->CurrentDriver.get(), status);
    EXPECT_EQ(status->transform().parent(), &vehicle->transform());
    EXPECT_LT(Vector3::Distance(status->transform().localPosition(), kStatusPosition), 1e-4f);
    EXPECT_FLOAT_EQ(status->Health.Current, 80.0f);

    Hit(status, 30.0f);
    EXPECT_FLOAT_EQ(status->Health.Current, 50.0f);
    EXPECT_FLOAT_EQ(player->Health.Current, 50.0f);
    EXPECT_EQ(vehicle->driverDamage, (std::vector<float>{30.0f}));
    player->AddHealth(10.0f);
    EXPECT_FLOAT_EQ(status->Health.Current, 60.0f);
    EXPECT_FLOAT_EQ(player->Health.Current, 60.0f);

    player->GetInOutVehicle(false, false, vehicle, false);
    player->ProceedDriverStatus(vehicle, false, 0.0f);
    EXPECT_FALSE(status->gameObject()->activeSelf());
    EXPECT_EQ(player->InitiatedDriverStatus.get(), nullptr);
    EXPECT_EQ(player->initiatedDriverStatusGO.get(), nullptr);
    // Healing on foot leaves the pooled status alone.
    player->AddHealth(10.0f);
    EXPECT_FLOAT_EQ(status->Health.Current, 60.0f);

    // The same pooled status again: one report per hit, and the player's health follows once.
    DriverStatus* again = GetIn();
    ASSERT_EQ(again, status);
    EXPECT_FLOAT_EQ(again->Health.Current, 70.0f);
    Hit(again, 5.0f);
    EXPECT_EQ(vehicle->driverDamage, (std::vector<float>{30.0f, 5.0f}));
    EXPECT_FLOAT_EQ(player->Health.Current, 65.0f);
}

TEST_F(PlayerAtTheWheel, ADelayedDriverStatusWakesAfterItsDelay) {
    DriverStatus* status = GetIn(2.0f);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(vehicle->CurrentDriver.get(), status);
    EXPECT_FALSE(status->gameObject()->activeSelf());
    StepSeconds(1.8f);
    EXPECT_FALSE(status->gameObject()->activeSelf());
    StepSeconds(0.4f);
    EXPECT_TRUE(status->gameObject()->activeSelf());
}

TEST_F(PlayerAtTheWheel, TheDriverStatusDyingKillsThePlayerInTheCar) {
    DriverStatus* status = GetIn();
    ASSERT_NE(status, nullptr);
    Hit(status, 150.0f);
    EXPECT_TRUE(player->Dead);
    EXPECT_FLOAT_EQ(player->Health.Current, 0.0f);
    EXPECT_TRUE(PlayerDieManager::Instance()->DeadEventTriggered());
    EXPECT_TRUE(PlayerDieManager::Instance()->dieInCar);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(vehicle->CurrentDriver.get(), nullptr);
    EXPECT_EQ(player->InitiatedDriverStatus.get(), nullptr);

    // The body falls out of the car and stays down until the hospital.
    StepSeconds(0.5f);
    EXPECT_EQ(player->transform().parent(), nullptr);
    ASSERT_NE(player->CurrentRagdoll(), nullptr);
    StepSeconds(3.0f);
    EXPECT_NE(player->CurrentRagdoll(), nullptr);
    StepSeconds(2.0f);
    EXPECT_FALSE(player->Dead);
    EXPECT_FLOAT_EQ(player->Health.Current, player->Health.Max);
    EXPECT_LT(Vector3::Distance(player->transform().position(), kHospital), 1.5f);
}

// A death of the player's own (the health gone while he sits in the car, such as drowning with it)
// goes the same way as his driver status dying: out of the car, down until the hospital.
TEST_F(PlayerAtTheWheel, ThePlayersOwnDeathAtTheWheelTakesHimOutOfTheCar) {
    ASSERT_NE(GetIn(), nullptr);
    player->OnHit(DamageType::Instant, nullptr, 500.0f, Vector3::zero(), Vector3::zero(), 0.0f);
    EXPECT_TRUE(player->Dead);
    EXPECT_TRUE(PlayerDieManager::Instance()->DeadEventTriggered());
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(vehicle->CurrentDriver.get(), nullptr);
    StepSeconds(0.5f);
    EXPECT_EQ(player->transform().parent(), nullptr);
    StepSeconds(5.0f);
    EXPECT_FALSE(player->Dead);
    EXPECT_LT(Vector3::Distance(player->transform().position(), kHospital), 1.5f);
}

struct JumpOutCase {
    std::string name;
    bool isReplaceOnRagdoll;
};

void PrintTo(const JumpOutCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerJumpsOut : public PlayerAtTheWheel, public testing::WithParamInterface<JumpOutCase> {};

TEST_P(PlayerJumpsOut, AtTheJumpOutPointThenOnHisFeet) {
    GetIn();
    const Vector3 jumpOutPoint = vehicle->VehiclePoints.JumpOutPosition->position();
    player->JumpOutFromVehicle(true, 1.05f, GetParam().isReplaceOnRagdoll, true, false, false, vehicle);
    EXPECT_EQ(vehicle->CurrentDriver.get(), nullptr);
    Step(2);
    EXPECT_LT(Vector3::Distance(player->transform().position(), jumpOutPoint), 0.05f);
    EXPECT_FALSE(player->enabled());

    StepSeconds(1.1f);
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_FALSE(player->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(player->CurrentRagdoll() != nullptr, GetParam().isReplaceOnRagdoll);

    StepSeconds(8.0f);
    EXPECT_EQ(player->CurrentRagdoll(), nullptr);
    EXPECT_TRUE(player->gameObject()->activeSelf());
    EXPECT_TRUE(player->enabled());
    EXPECT_LT(Vector3::Distance(player->transform().position(), jumpOutPoint), 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Ragdoll, PlayerJumpsOut,
                         testing::Values(JumpOutCase{"OnHisFeet", false}, JumpOutCase{"InARagdoll", true}),
                         [](const testing::TestParamInfo<JumpOutCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vc
