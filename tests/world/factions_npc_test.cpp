// Factions and the NPC services the characters call: relations (a faction is friendly to itself, the
// player's live standing changes for the run), the game's tables deciding whom an alarmed NPC turns
// on, and the loot markers a death drops.
#include <gtest/gtest.h>

#include "characters/damage/hit_entity.h"
#include "content/faction_tables.h"
#include "engine/core/game_object.h"
#include "npc_world.h"
#include "support/headless_world.h"
#include "world/factions/factions_manager.h"
#include "world/pick_up_manager.h"
#include "world/npc/simple_humanoid_controller.h"
#include "world/npc/smart_humanoid_controller.h"

namespace vc {
namespace {

// The base SetUp runs first, then a FactionsManager is put into the new world. The test doesn't
// keep the pointer but reaches the manager through FactionsManager::Instance().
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

    // One call must show in both directions of the pair, player to police and police to player,
    // while the police and gang pair stays Neutral. A change that leaked into the general
    // relations would fail on that last check.
    FactionsManager::Instance()->ChangePlayerRelations(Faction::Police, Relations::Hostile);
    EXPECT_EQ(FactionsManager::Instance()->GetRelations(Faction::Player, Faction::Police),
              Relations::Hostile);
    EXPECT_EQ(FactionsManager::Instance()->GetRelations(Faction::Police, Faction::Player),
              Relations::Hostile);
    EXPECT_EQ(FactionsManager::Instance()->GetRelations(Faction::Police, Faction::Gang), Relations::Neutral);
    // Setting Neutral again shows that a standing can be taken back and that Hostile doesn't
    // stick.
    FactionsManager::Instance()->ChangePlayerRelations(Faction::Police, Relations::Neutral);
    EXPECT_EQ(FactionsManager::Instance()->GetRelations(Faction::Player, Faction::Police),
              Relations::Neutral);
}

class FactionsNpc : public NpcWorld {};

TEST_F(FactionsNpc, TheGameTablesDecideWhomAnAlarmedNpcTurnsOn) {
    FactionsManager* factions = AddFactionsManager(GameObject::Create("Managers"));
    struct Case {
        const char* name;
        Faction npc;
        Faction disturber;
        Relations policeStanding;
        bool turns;
    };
    // The two player rows differ only in policeStanding and both expect a turn, so a good standing
    // doesn't keep the police off a player who alarms them. The first two rows are the opposite
    // case: police and civilians leave each other alone.
    const Case cases[] = {
        {"police by a civilian", Faction::Police, Faction::Civilian, Relations::Neutral, false},
        {"civilian by the police", Faction::Civilian, Faction::Police, Relations::Neutral, false},
        {"police by the player in good standing", Faction::Police, Faction::Player, Relations::Neutral, true},
        {"police by a wanted player", Faction::Police, Faction::Player, Relations::Hostile, true},
        {"gang by the police", Faction::Gang, Faction::Police, Relations::Neutral, true},
    };
    for (const Case& c : cases) {
        // One manager serves all the rows, so the standing is written on every pass. Otherwise the
        // Hostile of the fourth row would carry over into the fifth.
        factions->ChangePlayerRelations(Faction::Police, c.policeStanding);
        GameObject* npcTemplate = NpcTemplate(c.npc, ActionType::Agressive, c.name);
        AddController<SimpleHumanoidController>(npcTemplate, NPCControllerType::Simple);
        AddController<SmartHumanoidController>(npcTemplate, NPCControllerType::Smart);
        HumanoidNPC* npc = Spawn(npcTemplate, Vector3(3, 0, 3));
        auto* disturber = GameObject::Create("Disturber")->AddComponent<HitEntity>();
        // The faction has to be set before OnAlarm, because the controller is checked right after
        // that call with no Step between.
        disturber->Faction = c.disturber;
        npc->OnAlarm(disturber);
        // Being on the Smart controller is what counts as having turned on the disturber.
        // Comparing two bools also catches an NPC that turns when it should stay quiet.
        EXPECT_EQ(npc->CurrentControllerType() == NPCControllerType::Smart, c.turns) << c.name;
    }
}

class DriverSeat : public HeadlessWorld {};

TEST_F(DriverSeat, PickupsAreDroppedAsMarkers) {
    auto* pickups = GameObject::Create("PickUps")->AddComponent<PickUpManager>();
    GameObject* money = pickups->GenerateMoneyOnPoint(Vector3(1, 0, 2));
    GameObject* pack =
        pickups->GenerateHealthPackOnPoint(Vector3(0, 0, 0), PickUpManager::HealthPackType::Large);
    GameObject* any =
        pickups->GenerateHealthPackOnPoint(Vector3(0, 0, 0), PickUpManager::HealthPackType::Random);
    EXPECT_EQ(money->transform().position(), Vector3(1, 0, 2));
    EXPECT_EQ(pack->name(), "HealthPackLarge");
    // A Random pack may come in any size, so just the start of its name is fixed. With position 0,
    // rfind returns 0 if the name begins with HealthPack and npos otherwise.
    EXPECT_EQ(any->name().rfind("HealthPack", 0), 0u);
    // Money and health packs share one count: one money marker and two packs make 3.
    EXPECT_EQ(pickups->DroppedCount(), 3);
}

}  // namespace
}  // namespace vc
