// The hit box on a seated driver: whose values it takes (the player, an NPC driver's template, or
// nobody), what an armoured vehicle lets through, and that the player's hits are his own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "content/player_builder.h"
#include "framework/pool/pool_manager.h"
#include "support/headless_world.h"
#include "vehicles/dummy_driver.h"
#include "world/status/base_status_npc.h"
#include "world/status/driver_status.h"

namespace vc {
namespace {

// Puts one reused DriverStatus under different drivers and checks what it takes from each. SetUp
// creates the pool manager and the interactions manager before the seat, and counts DiedInCar
// events in diedInCar. A test calls Init with a driver object and a flag that is false for an
// armoured vehicle, then sends damage through Hit or calls Die, and reads the health, faction and
// defence left on the seat.
class DriverHitBox : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        interactions = GameObject::Create("Interactions")->AddComponent<PlayerInteractionsManager>();
        interactions->DiedInCar.Add([this] { ++diedInCar; });
        seat = GameObject::Create("Seat")->AddComponent<DriverStatus>();
    }
    // An NPC driver whose template's status has these values.
    GameObject* NpcDriver(float health, float maxHealth, Faction faction) {
        // The values sit on the template, and the driver object merely points to it through
        // DummyDriver::DriverNPC, so the seat has to follow that pointer to find them.
        GameObject* npcTemplate = GameObject::CreateTemplate("DriverNpc");
        auto* status = npcTemplate->AddComponent<BaseStatusNPC>();
        status->Health.Setup(health, maxHealth);
        status->Defence.SetValue(DamageType::Bullet, 0.25f);
        status->Faction = faction;
        GameObject* driver = GameObject::Create("Driver");
        driver->AddComponent<DummyDriver>()->DriverNPC = npcTemplate;
        return driver;
    }
    void Hit(DamageType type, float damage) {
        seat->OnHit(type, nullptr, damage, Vector3::zero(), Vector3::zero(), 0.0f);
    }

    PlayerInteractionsManager* interactions = nullptr;
    DriverStatus* seat = nullptr;
    int diedInCar = 0;
};

TEST_F(DriverHitBox, TakesThePlayersValuesAndPassesHisHitsToHim) {
    Player* player = BuildPlayer({});
    player->Health.Setup(35.0f, 140.0f);
    player->Defence.SetValue(DamageType::Bullet, 0.5f);
    seat->Init(player->gameObject(), true);
    EXPECT_TRUE(seat->IsPlayer());
    EXPECT_EQ(seat->playerScript.get(), player);
    EXPECT_FLOAT_EQ(seat->Health.Current, 35.0f);
    EXPECT_FLOAT_EQ(seat->Health.Max, 140.0f);
    EXPECT_EQ(seat->Faction, player->Faction);

    // Defence 0.5 halves the hit: 40 * (1 - 0.5) = 20, and 35 - 20 = 15. The player loses the
    // health and the seat shows the same figure, so the two stay in step. He survives, so
    // DiedInCar isn't raised.
    Hit(DamageType::Bullet, 40.0f);
    EXPECT_FLOAT_EQ(player->Health.Current, 15.0f);
    EXPECT_FLOAT_EQ(seat->Health.Current, 15.0f);
    EXPECT_EQ(diedInCar, 0);
}

TEST_F(DriverHitBox, TakesAnNpcDriversValuesFromItsTemplateAndDiesWithIt) {
    seat->Init(NpcDriver(60.0f, 80.0f, Faction::Gang), true);
    EXPECT_FALSE(seat->IsPlayer());
    EXPECT_NE(seat->dummyDriver.get(), nullptr);
    EXPECT_FLOAT_EQ(seat->Health.Current, 60.0f);
    EXPECT_FLOAT_EQ(seat->Health.Max, 80.0f);
    EXPECT_FLOAT_EQ(seat->Defence.GetValue(DamageType::Bullet), 0.25f);
    EXPECT_EQ(seat->Faction, Faction::Gang);

    // The template's 0.25 defence leaves 75 of the 100 damage, more than the 60 health, and health
    // stops at 0. DiedInCar stays silent because this death isn't the player's.
    Hit(DamageType::Bullet, 100.0f);
    EXPECT_FLOAT_EQ(seat->Health.Current, 0.0f);
    EXPECT_TRUE(seat->Dead);
    EXPECT_EQ(diedInCar, 0);
}

TEST_F(DriverHitBox, EachDriverStartsFromTheBoxsOwnValues) {
    seat->Faction = Faction::Civilian;
    // The seat's own values, set before its first Init. They come back under a driver with none to
    // give, where health is refilled to the maximum, 100, and not to this current 20.
    seat->Health.Setup(20.0f, 100.0f);
    Player* player = BuildPlayer({});
    // Explosion is used because NpcDriver sets Bullet defence alone, so the 0 read under the next
    // driver shows that the player's 0.8 was cleared.
    player->Defence.SetValue(DamageType::Explosion, 0.8f);
    seat->Init(player->gameObject(), true);
    EXPECT_FLOAT_EQ(seat->Defence.GetValue(DamageType::Explosion), 0.8f);

    // The pooled box, next under an NPC driver: nothing of the player's stays.
    seat->Init(NpcDriver(60.0f, 80.0f, Faction::Gang), true);
    EXPECT_FALSE(seat->IsPlayer());
    EXPECT_EQ(seat->playerScript.get(), nullptr);
    EXPECT_FLOAT_EQ(seat->Defence.GetValue(DamageType::Explosion), 0.0f);

    GameObject* stranger = GameObject::Create("Stranger");
    // Neither a player nor a DummyDriver, so the seat must ignore this entity's 5 of 10 health.
    stranger->AddComponent<HitEntity>()->Health.Setup(5.0f, 10.0f);
    seat->Init(stranger, true);
    EXPECT_FALSE(seat->IsPlayer());
    EXPECT_FLOAT_EQ(seat->Health.Current, 100.0f);
    EXPECT_EQ(seat->Faction, Faction::Civilian);
    EXPECT_FLOAT_EQ(seat->Defence.GetValue(DamageType::Bullet), 0.0f);
    seat->Die();
    EXPECT_TRUE(seat->Dead);
    EXPECT_EQ(diedInCar, 0);
}

TEST_F(DriverHitBox, AnArmouredVehicleLetsOnlyInstantHitsThrough) {
    struct Case {
        DamageType type;
        bool vulnerable;
        float healthAfter;
    };
    const std::vector<Case> cases = {
        {DamageType::Bullet, false, 100.0f},   {DamageType::Explosion, false, 100.0f},
        {DamageType::MeleeHit, false, 100.0f}, {DamageType::Instant, false, 70.0f},
        {DamageType::Bullet, true, 70.0f},     {DamageType::Explosion, true, 70.0f},
    };
    for (const Case& c : cases) {
        seat->Init(NpcDriver(100.0f, 100.0f, Faction::Civilian), c.vulnerable);
        // Init has just copied the template's 0.25 bullet defence. Without this reset the
        // vulnerable bullet case would lose 22.5 and end at 77.5, not 70. The Init in each pass
        // also puts health back to 100.
        seat->Defence = vc::Defence();
        EXPECT_EQ(seat->InArmoredVehicle(), !c.vulnerable);
        Hit(c.type, 30.0f);
        EXPECT_FLOAT_EQ(seat->Health.Current, c.healthAfter)
            << kDamageTypeMembers.Name(c.type) << (c.vulnerable ? " vulnerable" : " armoured");
    }
}

}  // namespace
}  // namespace vc
