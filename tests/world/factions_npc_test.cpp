// Factions and the NPC services the characters call: relations (a faction is friendly to itself, the
// player's live standing changes for the run), the driver status that stands for the player at the
// wheel, and the loot markers a death drops.
#include <gtest/gtest.h>

#include "characters/player_interactions_manager.h"
#include "characters/player_manager.h"
#include "engine/core/game_object.h"
#include "support/headless_world.h"
#include "world/driver_status.h"
#include "world/factions_manager.h"
#include "world/pick_up_manager.h"

namespace vc {
namespace {

class Factions : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        GameObject::Create("FactionsManager")->AddComponent<FactionsManager>();
    }
};

TEST_F(Factions, RelationsAndThePlayersStanding) {
    struct Case {
        Faction a;
        Faction b;
        Relations expected;
    };
    for (const Case& c : {Case{Faction::Police, Faction::Police, Relations::Friendly},
                          Case{Faction::Player, Faction::Player, Relations::Friendly},
                          Case{Faction::Police, Faction::Gang, Relations::Neutral},
                          Case{Faction::Player, Faction::Police, Relations::Neutral}})
        EXPECT_EQ(FactionsManager::Instance()->GetRelations(c.a, c.b), c.expected)
            << kFactionMembers.Name(c.a) << " to " << kFactionMembers.Name(c.b);

    FactionsManager::Instance()->ChangePlayerRelations(Faction::Police, Relations::Hostile);
    EXPECT_EQ(FactionsManager::Instance()->GetRelations(Faction::Player, Faction::Police),
              Relations::Hostile);
    EXPECT_EQ(FactionsManager::Instance()->GetRelations(Faction::Police, Faction::Player),
              Relations::Hostile);
    EXPECT_EQ(FactionsManager::Instance()->GetRelations(Faction::Police, Faction::Gang), Relations::Neutral);
    FactionsManager::Instance()->ChangePlayerRelations(Faction::Police, Relations::Neutral);
    EXPECT_EQ(FactionsManager::Instance()->GetRelations(Faction::Player, Faction::Police),
              Relations::Neutral);
}

class DriverSeat : public HeadlessWorld {};

TEST_F(DriverSeat, TakesThePlayersHealthAndItsDeathIsTheDeathAtTheWheel) {
    GameObject* playerObject = GameObject::Create("Player");
    HitEntity* player = playerObject->AddComponent<HitEntity>();
    player->Initialization(true);
    player->Health.Setup(35.0f, 140.0f);
    player->Defence.SetValue(DamageType::Bullet, 0.5f);
    GameObject::Create("PlayerManager")->AddComponent<PlayerManager>()->SetPlayer(player);
    auto* interactions = GameObject::Create("Interactions")->AddComponent<PlayerInteractionsManager>();
    int diedInCar = 0;
    interactions->DiedInCar.Add([&] { ++diedInCar; });

    DriverStatus* seat = GameObject::Create("Seat")->AddComponent<DriverStatus>();
    seat->Init(playerObject, true);
    EXPECT_FLOAT_EQ(seat->Health.Current, 35.0f);
    EXPECT_FLOAT_EQ(seat->Health.Max, 140.0f);
    seat->OnHit(DamageType::Bullet, nullptr, 40.0f, Vector3::zero(), Vector3::zero(), 0.0f);
    EXPECT_FLOAT_EQ(seat->Health.Current, 15.0f);
    EXPECT_EQ(diedInCar, 0);
    seat->Die();
    seat->Die();
    EXPECT_EQ(diedInCar, 1);

    // Another driver's seat dies quietly.
    DriverStatus* other = GameObject::Create("OtherSeat")->AddComponent<DriverStatus>();
    other->Init(GameObject::Create("Driver"), true);
    other->Die();
    EXPECT_EQ(diedInCar, 1);
}

TEST_F(DriverSeat, PickupsAreDroppedAsMarkers) {
    auto* pickups = GameObject::Create("PickUps")->AddComponent<PickUpManager>();
    GameObject* money = pickups->GenerateMoneyOnPoint(Vector3(1, 0, 2));
    GameObject* pack =
        pickups->GenerateHealthPackOnPoint(Vector3(0, 0, 0), PickUpManager::HealthPackType::Large);
    GameObject* any =
        pickups->GenerateHealthPackOnPoint(Vector3(0, 0, 0), PickUpManager::HealthPackType::Random);
    EXPECT_EQ(money->transform().position(), Vector3(1, 0, 2));
    EXPECT_EQ(pack->name(), "HealthPackLarge");
    EXPECT_EQ(any->name().rfind("HealthPack", 0), 0u);
    EXPECT_EQ(pickups->DroppedCount(), 3);
}

}  // namespace
}  // namespace vc
